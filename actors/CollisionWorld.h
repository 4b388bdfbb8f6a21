#pragma once

// Gravity, jumping, tile collision and the contact passes of a level.
class cCollisionWorld {
public:
    cCollisionWorld();
    ~cCollisionWorld();
};
