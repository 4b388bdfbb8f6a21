#pragma once

class cCollisionWorld;
class cPlayer;
class cTileGrid;

// The keyboard turned into the players' walking, jumping, digging and crayon recharge.
// The collision world runs them each frame before gravity and tile collision.
void singlePlayerControls(cCollisionWorld& world, cPlayer& player);
void twoPlayerControls(cCollisionWorld& world, cPlayer& first, cPlayer& second);

// Digs a breakable cell away (the brown power-up's dig); false, with nothing changed, for
// any other cell and for a cell off the grid.
bool digBreakable(cTileGrid& grid, int column, int row);
