#pragma once
#include "app/AutoList.h"

// A conveyor belt's run as the collision world reads it: whoever stands on row `row`
// between the anchor `column` and `column` + `length` is pushed along `direction`
// (1 right, 0 left). Stamping the belt's cells and its animations come with the level
// content proper.
class cConveyor : public cAutoList<cConveyor> {
public:
    cConveyor(float newColumn, float newRow, int newLength, int newDirection)
        : direction(newDirection)
        , column(newColumn)
        , row(newRow)
        , length(newLength)
    {
    }

    int direction;
    float column;
    float row;
    int length;
};
