/*
 * Drives the HUD crayon meter from its tile drawer: update scales the fill to the share of
 * capacity left, so 25 used out of 100 gives a scale of 0.75.
 */
#include "level/CrayonGauge.h"

#include "actors/TileDrawer.h"

cCrayonGauge::cCrayonGauge(cTileDrawer* shown)
    : drawer(shown)
    , fill(0, 0)
    , icon(0, 0)
{
    frame.setAnimated(false);
    fill.setAnimated(false);
    icon.setAnimated(false);
}

void cCrayonGauge::setPosition(float x, float y)
{
    frame.setPosition(x, y);
    fill.setPosition(x, y);
    // The icon sits 30 pixels left of the bar and 4 pixels above it.
    icon.setPosition(x - 30.0f, y - 4.0f);
}

void cCrayonGauge::update()
{
    frame.update();
    fill.update();
    fill.scaleX = float(drawer->capacity - drawer->used) / float(drawer->capacity);
    icon.update();
}
