#pragma once
#include "engine/Sprite.h"
#include "engine/Tile.h"

class cTileDrawer;

// The HUD's crayon meter: a bar whose width shows the part of the meter left.
class cCrayonGauge {
public:
    explicit cCrayonGauge(cTileDrawer* shown);

    void setPosition(float x, float y);
    void update();

    cTileDrawer* drawer;
    cTile frame;
    cSprite fill;
    cSprite icon;
};
