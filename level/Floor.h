#pragma once
#include "base/AutoList.h"

class cTileGrid;

#include "actors/TileDrawer.h"

// A run of breakable blocks laid over the level's grid, one column right of its anchor.
// The player digs them away with the brown power-up.
class cFloor : public cAutoList<cFloor> {
public:
    cFloor(float newColumn, float newRow, int newLength);
    ~cFloor() override;

    float column;
    float row;
    int length;
    int animFirst = 0;
    int animMiddle = 0;
    int animLast = 0;
};

// Writes every live floor's cells into the tile grid; the level setups call it once
// after making their floors.
void stampFloors();

// A run's cells: solid, animated, of `type`, starting one column right of the anchor.
// Floors and conveyors are stamped alike.
void stampRun(
    cTileGrid& grid, float column, float row, int length, int type, int animFirst, int animMiddle, int animLast);
