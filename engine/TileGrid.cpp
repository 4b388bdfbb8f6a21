/*
 * Holds up to 500 × 500 tile cells in 32 × 32 chunks that are allocated on the first writable
 * cellAt and freed by clear. A per-chunk flag limits updateAll to chunks whose cells may have been
 * made animated. Each render walks the camera window row by row. It queues static background cells
 * and foreground cells as quads in two vertex batches that share one index list. Animated
 * background cells are drawn on their own at once, and the foreground batch waits for
 * renderForeground.
 */
#include "engine/TileGrid.h"

#include "engine/Graphics.h"
#include "engine/TextureManager.h"

#include <algorithm>
#include <cmath>

cTileGrid::cTileGrid(cGraphics* graphics)
    : owner(graphics)
{
    // Every cell is a copy of one blank: constructing each would read the clock for its
    // animation timer.
    cTile blank(0, 0);
    blank.visible = false;
    blank.imageId = 0;
    blank.width = TILE_SIZE;
    blank.height = TILE_SIZE;
    blankCell = blank;
    outsideCell = blank;
    // 500 cells split into 32-cell chunks rounds up to 16 per side, so there are 256 chunk slots,
    // all null at first.
    chunks.resize(size_t(CHUNKS_PER_SIDE) * CHUNKS_PER_SIDE);
    mayAnimate.assign(chunks.size(), 0);
    resize(1, 1);
}

cTileGrid::~cTileGrid() = default;

void cTileGrid::clear()
{
    for (auto& chunk : chunks)
        chunk.reset();
    std::fill(mayAnimate.begin(), mayAnimate.end(), uint8_t(0));
}

void cTileGrid::resize(uint32_t newWidth, uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    // Every chunk is flagged so that the next updateAll rechecks cells a larger size brings into
    // range.
    std::fill(mayAnimate.begin(), mayAnimate.end(), uint8_t(1));
    for (Batch* batch : { &background, &foreground }) {
        batch->vertices.assign(size_t(4) * BATCH_QUADS, platform::ScreenVertex {});
        batch->quads = 0;
    }
    indices.clear();
    // Each quad becomes two triangles, 0-1-2 and 0-2-3, over its four vertices. The highest index
    // is 4 × 519 + 3 = 2079, which fits in uint16_t.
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
    // Type t takes column t % 8 and row t / 8, each 0.125 of the sheet wide. For example, type 10
    // gives u 0.25–0.375 and v 0.125–0.25. Cells already in the grid keep their old imageId; only
    // tiles built or retyped later read the new table.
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
        outsideCell = blankCell;
        return outsideCell;
    }
    // Chunks are stored column-major. For example, column 70, row 5 falls in chunk 2 × 16 + 0 =
    // 32, at index 6 × 32 + 5 = 197.
    const size_t chunkIndex = size_t(column / CHUNK_CELLS) * CHUNKS_PER_SIDE + row / CHUNK_CELLS;
    // This is flagged before any write, because the caller may set animated through the returned
    // reference.
    mayAnimate[chunkIndex] = 1;
    std::unique_ptr<cTile[]>& chunk = chunks[chunkIndex];
    if (!chunk) {
        chunk = std::make_unique<cTile[]>(size_t(CHUNK_CELLS) * CHUNK_CELLS);
        // New chunks are filled by copying the blank rather than constructing each cell.
        std::fill(chunk.get(), chunk.get() + size_t(CHUNK_CELLS) * CHUNK_CELLS, blankCell);
    }
    return chunk[indexInChunk(column, row)];
}

const cTile& cTileGrid::cellAt(uint32_t column, uint32_t row) const
{
    if (column >= GRID_CELLS || row >= GRID_CELLS)
        return blankCell;
    const cTile* chunk = chunkOf(column, row);
    return chunk ? chunk[indexInChunk(column, row)] : blankCell;
}

int cTileGrid::regionForType(int type) const
{
    // An empty table (before setTileSheet) or an out-of-range type gives region 0, the built-in
    // plain rectangle.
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
    // Chunk by chunk, in memory order; chunks never reached hold only blank cells. Only
    // an animated cell has anything to update, and each cell's update touches that cell
    // alone, so the order does not matter.
    int vanished = 0;
    for (uint32_t chunkColumn = 0; chunkColumn * CHUNK_CELLS < columns; ++chunkColumn)
        for (uint32_t chunkRow = 0; chunkRow * CHUNK_CELLS < rows; ++chunkRow) {
            const size_t chunkIndex = size_t(chunkColumn) * CHUNKS_PER_SIDE + chunkRow;
            cTile* chunk = chunks[chunkIndex].get();
            if (!chunk || !mayAnimate[chunkIndex])
                continue;
            const uint32_t left = chunkColumn * CHUNK_CELLS, top = chunkRow * CHUNK_CELLS;
            const uint32_t right = std::min(columns, left + CHUNK_CELLS);
            const uint32_t bottom = std::min(rows, top + CHUNK_CELLS);
            bool anyAnimated = false;
            for (uint32_t column = left; column < right; ++column)
                for (uint32_t row = top; row < bottom; ++row) {
                    cTile& cell = chunk[indexInChunk(column, row)];
                    if (!cell.animated)
                        continue;
                    anyAnimated = true;
                    const bool wasVisible = cell.isVisible();
                    cell.update();
                    // A cell is counted only on the update that hides it, so a cell that is
                    // already hidden is never counted twice.
                    if (wasVisible && !cell.isVisible() && cell.tileType == watchedType)
                        ++vanished;
                }
            // Cells beyond the level's size are not updated; resize() flags every chunk
            // again in case it brings some of them in.
            if (!anyAnimated)
                mayAnimate[chunkIndex] = 0;
        }
    return vanished;
}

void cTileGrid::windowOrigin(int& firstColumn, int& firstRow) const
{
    const int cameraX = owner ? owner->camera.x : 0;
    const int cameraY = owner ? owner->camera.y : 0;
    // 0.03125 is 1/32. floor keeps negative camera positions correct: x = -10 gives column -1, not
    // 0.
    firstColumn = int(std::floor(float(cameraX) * 0.03125f));
    firstRow = int(std::floor(float(cameraY) * 0.03125f));
}

void cTileGrid::forEachInWindow(void (*visit)(cTileGrid&, cTile&))
{
    int firstColumn = 0, firstRow = 0;
    windowOrigin(firstColumn, firstRow);
    // At most 26 × 20 = 520 cells are visited, which is exactly BATCH_QUADS, so one batch holds
    // the whole window.
    const int lastColumn = std::min(firstColumn + WINDOW_COLUMNS - 1, int(GRID_CELLS) - 1);
    const int lastRow = std::min(firstRow + WINDOW_ROWS - 1, int(GRID_CELLS) - 1);
    for (int row = std::max(firstRow, 0); row <= lastRow; ++row)
        for (int column = std::max(firstColumn, 0); column <= lastColumn; ++column)
            if (cTile* chunk = chunkOf(uint32_t(column), uint32_t(row)))
                visit(*this, chunk[indexInChunk(uint32_t(column), uint32_t(row))]);
}

void cTileGrid::appendQuad(Batch& batch, const cTile& cell)
{
    if (batch.quads >= BATCH_QUADS)
        return;
    const cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    if (!textures)
        return;
    const cTextureRegion& region = textures->findRegion(cell.imageId);
    // The quad is sized by the region's pixel size, not by the cell's width and height.
    const int left = cell.pixelX - owner->camera.x;
    const int top = cell.pixelY - owner->camera.y;
    const int right = left + int(region.pixelWidth);
    const int bottom = top + int(region.pixelHeight);
    const uint32_t c = cell.colour;
    platform::ScreenVertex* quad = &batch.vertices[size_t(4) * size_t(batch.quads)];
    // Corners go top-left, top-right, bottom-right, bottom-left, matching the index pattern built
    // in resize.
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
    // Every quad is drawn with the sheet's texture, whatever texture the cell's region names.
    owner->drawBatch(sheetTexture, batch.vertices.data(), 4 * batch.quads, indices.data(), 6 * batch.quads);
}

void cTileGrid::render()
{
    // The foreground batch is refilled here, so renderForeground(true) draws what this call
    // gathered.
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
        // Draws the cells gathered by the last render, with the camera position of that moment.
        drawBatch(foreground);
        return;
    }
    forEachInWindow([](cTileGrid&, cTile& cell) {
        if (cell.foreground)
            cell.draw();
    });
}
