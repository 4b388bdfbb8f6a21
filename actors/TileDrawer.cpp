#include "actors/TileDrawer.h"

#include <cstdint>

#include "actors/CollisionWorld.h"
#include "actors/Input.h"
#include "actors/PlaySession.h"
#include "actors/Player.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/TileGrid.h"

cTileDrawer::cTileDrawer(int startCapacity)
    : capacity(startCapacity)
{
}

void cTileDrawer::reset(int newCapacity)
{
    used = 0;
    if (newCapacity != KEEP_CAPACITY)
        capacity = newCapacity;
}

void cTileDrawer::recharge()
{
    if (used > 0)
        --used;
}

bool cTileDrawer::tryDraw()
{
    cPlayer* player = playSession()->player;
    if (!player || player->isDead() || !gInput->isButtonDown(0))
        return false;
    // Drawing is not standing still, even when nothing gets drawn.
    player->standTimer.reset();
    if (used >= capacity)
        return false;

    const auto x = static_cast<int16_t>(gInput->cursorXPosition() + gGraphics->camera.x);
    const auto y = static_cast<int16_t>(gInput->cursorYPosition() + gGraphics->camera.y);
    const int column = x / TILE_SIZE;
    const int row = y / TILE_SIZE;
    // Around a level smaller than the screen the mouse can point past the grid.
    if (x < 0 || y < 0 || column >= int(GRID_CELLS) || row >= int(GRID_CELLS))
        return false;

    cTile& cell = gGraphics->getTileGrid()->cellAt(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
    const bool empty = !cell.isVisible() && !cell.isAnimated();
    const bool faded = cell.tileType == CRAYON_CELL && cell.isAnimated() && !cell.isVisible();
    if (!empty && !faded && cell.tileType != CRAYON_REFUSED)
        return false;
    drawCell(cell);
    return true;
}

void cTileDrawer::drawCell(cTile& cell)
{
    if (gCollisionWorld->isEntityInRect(cell.pixelX, cell.pixelY, TILE_SIZE, TILE_SIZE)) {
        cell.solid = false;
        cell.setTileType(CRAYON_REFUSED);
        cell.setVisible(false);
        return;
    }
    const cTile& look = playSession()->fadingBlockTile;
    cell.solid = true;
    cell.setTileType(CRAYON_CELL);
    cell.setImage(look.getImage());
    // The image id names an animation, not a region: measuring it as one would give the
    // cell the loading picture's padded size, which collision would then read.
    cell.width = TILE_SIZE;
    cell.height = TILE_SIZE;
    cell.setColour(look.getColour());
    cell.setVisible(true);
    cell.setAnimated(true);
    cell.restartAnimation();
    ++used;
    --playSession()->drawAllowance;
    if (gAudio)
        gAudio->playCue("crayon_draw.wav");
}
