#pragma once
#include "base/AutoList.h"

inline constexpr int TILE_TYPE_CONVEYOR = 70;
inline constexpr int CONVEYOR_LEFT = 0;
inline constexpr int CONVEYOR_RIGHT = 1;

// A conveyor belt laid over the level's grid. Its cells are stamped one column right of the
// anchor `column`, but whoever stands on row `row` from the anchor itself up to
// `column` + `length` is pushed along `direction` (1 right, 0 left) by the collision world.
class cConveyor : public cAutoList<cConveyor> {
public:
    cConveyor(float newColumn, float newRow, int newLength, int newDirection);
    ~cConveyor() override;

    int direction;
    float column;
    float row;
    int length;
    int animFirst = 0;
    int animMiddle = 0;
    int animLast = 0;
};

// Writes every live conveyor's belt cells into the tile grid; the level setups call it
// once after making their conveyors.
void stampConveyors();
