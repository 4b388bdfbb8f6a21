#pragma once
#include "engine/Sprite.h"
#include "engine/Tile.h"

// A volume slider: its bar, the fill sprite whose horizontal scale shows the value, and the
// value, 0 to 1. The caller hands the new value to the bound sound group.
class cVolumeControl {
public:
    void adjust(float delta);

    cTile bar { 0, EMPTY_TILE };
    cSprite fill { 0, 0 };
    float value = 1.0f;
};
