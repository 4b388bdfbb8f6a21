#pragma once

class cEntity;
class cPlayer;

// What the level lays into the actors' world: Bebos, triggers and belts are level content,
// so the collision world and the player reach them only through this. The level folder
// implements it and sets gLevelHooks (level/LevelHooks.cpp); the calls keep their places
// in the frame.
class cLevelHooks {
public:
    virtual ~cLevelHooks() = default;

    // The player frees the Bebos it touches; after the enemy contacts of the physics pass.
    virtual void touchCollectibles(cPlayer& player) = 0;
    // Every trigger the player overlaps fires; in the player's own update.
    virtual void touchTriggers(const cEntity& player) = 0;
    // The push of the belt under an entity standing on (column, row): +1 right, -1 left,
    // 0 when no belt reaches there. The last belt made wins where two overlap.
    virtual int beltPush(int column, int row) const = 0;
};

extern cLevelHooks* gLevelHooks;
