/*
 * Draws and steps the level objects kept in the hint and collectible auto-lists, each walked with
 * first() and next(). drawLevelContent draws every hint and then every collectible.
 * drawCrayonOverSigns then redraws the visible crayon cells that a sign's picture covers, so those
 * blocks show in front of the sign. updateCollectibles steps each collectible once.
 */
#include "level/LevelContent.h"

#include "actors/TileDrawer.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "level/Collectible.h"
#include "level/Hint.h"

#include <algorithm>
#include <utility>

void drawLevelContent()
{
    for (cHint* hint = cAutoList<cHint>::first(); hint; hint = cAutoList<cHint>::next())
        hint->renderHint();
    for (cCollectible* k = cAutoList<cCollectible>::first(); k; k = cAutoList<cCollectible>::next())
        k->draw();
}

void drawCrayonOverSigns()
{
    // Without the graphics service there is no grid to read, so nothing is drawn.
    if (!gGraphics)
        return;
    cTileGrid& grid = *gGraphics->getTileGrid();
    const cTextureManager& textures = *gGraphics->getTextureManager();
    // The highest valid column or row index, used to clamp the loops below.
    const int last = int(GRID_CELLS) - 1;
    for (cHint* hint = cAutoList<cHint>::first(); hint; hint = cAutoList<cHint>::next()) {
        const int image = hint->signTile.getImage();
        const int left = int(hint->x);
        const int top = int(hint->y);
        const int right = left + int(textures.regionWidth(image));
        const int bottom = top + int(textures.regionHeight(image));
        // Skips a sign that lies wholly left of or above the grid. Without this, right = 0 would
        // still give (right - 1) / TILE_SIZE = 0, because integer division truncates toward zero,
        // and column 0 would be redrawn wrongly.
        if (right <= 0 || bottom <= 0)
            continue;
        // right and bottom are one past the picture, hence the - 1. A sign from x = 0 to x =
        // TILE_SIZE covers column 0 only.
        for (int row = std::max(0, top / TILE_SIZE); row <= std::min(last, (bottom - 1) / TILE_SIZE); ++row)
            for (int column = std::max(0, left / TILE_SIZE); column <= std::min(last, (right - 1) / TILE_SIZE);
                 ++column) {
                // The cell is read through the const overload, and the mutable cell is taken only
                // for one that is drawn.
                const cTile& seen = std::as_const(grid).cellAt(uint32_t(column), uint32_t(row));
                if (seen.tileType == CRAYON_CELL && seen.isVisible())
                    grid.cellAt(uint32_t(column), uint32_t(row)).draw();
            }
    }
}

void updateCollectibles()
{
    for (cCollectible* k = cAutoList<cCollectible>::first(); k; k = cAutoList<cCollectible>::next())
        k->update();
}
