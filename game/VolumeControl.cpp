/*
 * Adds delta to the value, clamps it to 0 to 1, and mirrors it in the fill's width.
 */
#include "game/VolumeControl.h"

void cVolumeControl::adjust(float delta)
{
    float result = value + delta;
    if (result >= 1.0f)
        result = 1.0f;
    else if (result < 0.0f)
        result = 0.0f;
    value = result;
    fill.scaleX = value;
}
