#include "engine/TileGrid.h"

#include "engine/Graphics.h"
#include "engine/TextureManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t CELL_COUNT = size_t(GRID_CELLS) * GRID_CELLS;

} // namespace

cTileGrid::cTileGrid(cGraphics* graphics)
    : owner(graphics)
{
    // Every cell is a copy of one blank: constructing each would read the clock 500,000
    // times for their animation timers.
    cTile blank(0, 0);
    blank.visible = false;
    blank.imageId = 0;
    blank.width = TILE_SIZE;
    blank.height = TILE_SIZE;
    block.assign(2 * CELL_COUNT, blank);
    cells = block.data();
    blankCells = block.data() + CELL_COUNT;
    outsideCell = blank;
    resize(1, 1);
}

cTileGrid::~cTileGrid() = default;

void cTileGrid::clear()
{
    std::copy(blankCells, blankCells + CELL_COUNT, cells);
}

void cTileGrid::resize(uint32_t newWidth, uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    for (Batch* batch : { &background, &foreground }) {
        batch->vertices.assign(size_t(4) * BATCH_QUADS, platform::ScreenVertex {});
        batch->quads = 0;
    }
    indices.clear();
    for (int k = 0; k < BATCH_QUADS; ++k) {
        auto base = uint16_t(4 * k);
        indices.insert(indices.end(),
            { base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3) });
    }
}

void cTileGrid::setTileSheet(const std::string& name)
{
    cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    if (!textures)
        return;
    const int texture = textures->loadTexture(name);
    sheetTexture = textures->getTexture(texture);
    typeTable.clear();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const float uLeft = float(column) / 8.0f;
            const float vTop = float(row) / 8.0f;
            typeTable.push_back(
                textures->createRegion(texture, cTexRect { uLeft, uLeft + 0.125f, vTop, vTop + 0.125f }));
        }
}

cTile& cTileGrid::cellAt(uint32_t column, uint32_t row)
{
    if (column >= GRID_CELLS || row >= GRID_CELLS) {
        outsideCell = blankCells[0];
        return outsideCell;
    }
    return cells[size_t(column) * GRID_CELLS + row];
}

int cTileGrid::regionForType(int type) const
{
    if (type < 0 || size_t(type) >= typeTable.size())
        return 0;
    return typeTable[size_t(type)];
}

void cTileGrid::setRegionForType(int region, int type)
{
    if (type >= 0 && size_t(type) < typeTable.size())
        typeTable[size_t(type)] = region;
}

int cTileGrid::updateAll(int watchedType)
{
    const uint32_t rows = std::min(height, GRID_CELLS);
    const uint32_t columns = std::min(width, GRID_CELLS);
    int vanished = 0;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column) {
            cTile& cell = cells[size_t(column) * GRID_CELLS + row];
            const bool wasVisible = cell.isVisible();
            cell.update();
            if (wasVisible && !cell.isVisible() && cell.tileType == watchedType)
                ++vanished;
        }
    return vanished;
}

void cTileGrid::windowOrigin(int& firstColumn, int& firstRow) const
{
    const int cameraX = owner ? owner->camera.x : 0;
    const int cameraY = owner ? owner->camera.y : 0;
    firstColumn = int(std::floor(float(cameraX) * 0.03125f));
    firstRow = int(std::floor(float(cameraY) * 0.03125f));
}

void cTileGrid::forEachInWindow(void (*visit)(cTileGrid&, cTile&))
{
    int firstColumn = 0, firstRow = 0;
    windowOrigin(firstColumn, firstRow);
    const int lastColumn = std::min(firstColumn + WINDOW_COLUMNS - 1, int(GRID_CELLS) - 1);
    const int lastRow = std::min(firstRow + WINDOW_ROWS - 1, int(GRID_CELLS) - 1);
    for (int row = std::max(firstRow, 0); row <= lastRow; ++row)
        for (int column = std::max(firstColumn, 0); column <= lastColumn; ++column)
            visit(*this, cells[size_t(column) * GRID_CELLS + size_t(row)]);
}

void cTileGrid::appendQuad(Batch& batch, const cTile& cell)
{
    if (batch.quads >= BATCH_QUADS)
        return;
    const cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    if (!textures)
        return;
    const cTextureRegion& region = textures->findRegion(cell.imageId);
    const int left = cell.pixelX - owner->camera.x;
    const int top = cell.pixelY - owner->camera.y;
    const int right = left + int(region.pixelWidth);
    const int bottom = top + int(region.pixelHeight);
    const uint32_t c = cell.colour;
    platform::ScreenVertex* quad = &batch.vertices[size_t(4) * size_t(batch.quads)];
    quad[0] = { float(left), float(top), c, region.uLeft, region.vTop };
    quad[1] = { float(right), float(top), c, region.uRight, region.vTop };
    quad[2] = { float(right), float(bottom), c, region.uRight, region.vBottom };
    quad[3] = { float(left), float(bottom), c, region.uLeft, region.vBottom };
    ++batch.quads;
}

void cTileGrid::drawBatch(const Batch& batch)
{
    if (batch.quads == 0 || !owner)
        return;
    owner->drawBatch(sheetTexture, batch.vertices.data(), 4 * batch.quads, indices.data(), 6 * batch.quads);
}

void cTileGrid::render()
{
    background.quads = 0;
    foreground.quads = 0;
    forEachInWindow([](cTileGrid& grid, cTile& cell) {
        if (!cell.visible)
            return;
        if (cell.foreground)
            grid.appendQuad(grid.foreground, cell);
        else if (cell.animated)
            cell.draw(); // at once, so beneath the batched static cells
        else
            grid.appendQuad(grid.background, cell);
    });
    drawBatch(background);
}

void cTileGrid::renderForeground(bool batched)
{
    if (batched) {
        drawBatch(foreground);
        return;
    }
    forEachInWindow([](cTileGrid&, cTile& cell) {
        if (cell.foreground)
            cell.draw();
    });
}
