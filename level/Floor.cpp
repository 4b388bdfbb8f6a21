/*
 * Breakable floor runs, plus the shared routine that writes any run of cells into the tile grid.
 * Each cFloor makes three one-frame animations from the sheet's top-left cell, so its first,
 * middle and last cells look alike. stampFloors walks the auto list and stamps each run as
 * TILE_TYPE_BREAKABLE.
 */
#include "level/Floor.h"

#include "actors/Contact.h"
#include "engine/AnimationManager.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"

cFloor::cFloor(float newColumn, float newRow, int newLength)
    : column(newColumn)
    , row(newRow)
    , length(newLength)
{
    if (!gGraphics)
        return;
    const int sheet = gGraphics->getTextureManager()->loadTexture("breakable_blocks.png");
    cAnimationManager* store = gGraphics->getAnimationManager();
    animFirst = store->createFromSheet(sheet, 1, 1, TILE_SIZE, TILE_SIZE, 0, 0);
    animMiddle = store->createFromSheet(sheet, 1, 1, TILE_SIZE, TILE_SIZE, 0, 0);
    animLast = store->createFromSheet(sheet, 1, 1, TILE_SIZE, TILE_SIZE, 0, 0);
}

cFloor::~cFloor() = default;

void stampRun(
    cTileGrid& grid, float column, float row, int length, int type, int animFirst, int animMiddle, int animLast)
{
    const int c0 = truncToInt(column);
    const int r = truncToInt(row);
    // A negative row stamps nothing at all.
    if (r < 0)
        return;
    // For a whole-number anchor this is i < length; a fractional anchor gains a cell.
    for (int i = 0; float(c0) + float(length) - column > float(i); ++i) {
        // Cells start one column past the anchor, so an anchor at column 4 with length 3 fills
        // columns 5, 6 and 7.
        const int c = c0 + i + 1;
        // Only columns below zero are skipped here; the row was checked once above.
        if (c < 0)
            continue;
        cTile& cell = grid.cellAt(uint32_t(c), uint32_t(r));
        cell.setAnimated(true);
        cell.visible = true;
        cell.solid = true;
        cell.foreground = false;
        cell.setTileType(type);
        // A one-cell run uses the middle image. Otherwise the ends get the first and last images
        // and every other cell gets the middle image.
        if (length == 1)
            cell.setImage(animMiddle);
        else if (i == 0)
            cell.setImage(animFirst);
        else if (i == length - 1)
            cell.setImage(animLast);
        else
            cell.setImage(animMiddle);
        // The image id names an animation, not a region, so the cell keeps the grid's size.
        cell.width = TILE_SIZE;
        cell.height = TILE_SIZE;
    }
}

void stampFloors()
{
    // Without graphics there is no grid, so nothing is stamped.
    if (!gGraphics)
        return;
    cTileGrid& grid = *gGraphics->getTileGrid();
    for (cFloor* f = cAutoList<cFloor>::first(); f; f = cAutoList<cFloor>::next())
        stampRun(grid, f->column, f->row, f->length, TILE_TYPE_BREAKABLE, f->animFirst, f->animMiddle, f->animLast);
}
