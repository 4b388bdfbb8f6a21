/*
 * Builds each conveyor's three belt animations (first, inner and last cell) from one sheet, then
 * stamps all live conveyors into the tile grid with the same run routine that floors use. Only
 * CONVEYOR_RIGHT selects the right-running rows; any other direction uses the left-running rows.
 */
#include "level/Conveyor.h"

#include "engine/AnimationManager.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "level/Floor.h"

namespace {

constexpr uint32_t BELT_FRAMES = 8;
constexpr uint32_t BELT_MS = 5;

// Sheet rows of the first, inner and last cells, for belts running left (0) and right (1).
constexpr int16_t BELT_ROWS[2][3] = {
    { 96, 128, 160 },
    { 0, 32, 64 },
};

} // namespace

cConveyor::cConveyor(float newColumn, float newRow, int newLength, int newDirection)
    : direction(newDirection)
    , column(newColumn)
    , row(newRow)
    , length(newLength)
{
    // Without graphics the fields are still set, but all three animation ids stay 0.
    if (!gGraphics)
        return;
    const int sheet = gGraphics->getTextureManager()->loadTexture("conveyor_belt_tiles.png");
    cAnimationManager* store = gGraphics->getAnimationManager();
    const int16_t* rows = BELT_ROWS[direction == CONVEYOR_RIGHT ? 1 : 0];
    // Each belt has eight frames of TILE_SIZE squares at 5 ms each, read along its row from x 0.
    animFirst = store->createFromSheet(sheet, BELT_FRAMES, BELT_MS, TILE_SIZE, TILE_SIZE, 0, rows[0]);
    animMiddle = store->createFromSheet(sheet, BELT_FRAMES, BELT_MS, TILE_SIZE, TILE_SIZE, 0, rows[1]);
    animLast = store->createFromSheet(sheet, BELT_FRAMES, BELT_MS, TILE_SIZE, TILE_SIZE, 0, rows[2]);
}

cConveyor::~cConveyor() = default;

void stampConveyors()
{
    if (!gGraphics)
        return;
    cTileGrid& grid = *gGraphics->getTileGrid();
    // Cells are typed TILE_TYPE_CONVEYOR. Calling this again rewrites the same cells.
    for (cConveyor* c = cAutoList<cConveyor>::first(); c; c = cAutoList<cConveyor>::next())
        stampRun(grid, c->column, c->row, c->length, TILE_TYPE_CONVEYOR, c->animFirst, c->animMiddle, c->animLast);
}
