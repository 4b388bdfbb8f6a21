#pragma once

class cCollisionWorld;
class cPlayer;

// The keyboard turned into the players' walking, jumping, digging and crayon recharge.
// The collision world runs them each frame before gravity and tile collision.
void singlePlayerControls(cCollisionWorld& world, cPlayer& player);
void twoPlayerControls(cCollisionWorld& world, cPlayer& first, cPlayer& second);
