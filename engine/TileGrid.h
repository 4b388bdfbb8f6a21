#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Tile.h"
#include "engine/platform/Renderer.h"

class cGraphics;

// Cells per column and per row: levels are at most 500 × 500 cells.
inline constexpr uint32_t GRID_CELLS = 500;
// The cells the 800 × 600 screen can show: 25 columns and 19 rows, plus one partly shown.
inline constexpr int WINDOW_COLUMNS = 26;
inline constexpr int WINDOW_ROWS = 20;
inline constexpr int BATCH_QUADS = WINDOW_COLUMNS * WINDOW_ROWS;

// The level's static scenery: a fixed grid of 32 × 32 cells reused by every level. Each
// frame the static cells in view are gathered into one batch drawn with a single call and
// the tile sheet's texture; foreground cells go to a second batch drawn after the actors.
class cTileGrid {
public:
    explicit cTileGrid(cGraphics* owner);
    ~cTileGrid();

    cTileGrid(const cTileGrid&) = delete;
    cTileGrid& operator=(const cTileGrid&) = delete;

    // Every cell becomes the blank (invisible) cell; size, types and sheet stay.
    void clear();
    // The level's size in cells; the batches are rebuilt, the cells are not touched.
    void resize(uint32_t newWidth, uint32_t newHeight);
    // Loads the 8 × 8 tile sheet; tile type t is the sheet's tile at column t % 8, row t / 8.
    void setTileSheet(const std::string& name);

    // Outside the grid this is a scratch cell, blank again at every such call, so a stray
    // write lands nowhere. Make a cell animated through a reference taken since the last
    // updateAll, not one kept from before it.
    cTile& cellAt(uint32_t column, uint32_t row);
    // For reading only: the blank outside the grid and wherever no cell was handed out. The
    // collision tests read cells around every actor each frame, and this leaves their
    // chunks unflagged for updateAll.
    const cTile& cellAt(uint32_t column, uint32_t row) const;
    int regionForType(int type) const;
    void setRegionForType(int region, int type);

    // Returns how many cells of tile type `watchedType` played out their animation and
    // vanished in this update.
    int updateAll(int watchedType = -1);
    void render();
    // true: the foreground batch the last render built; false: each foreground cell in view
    // drawn on its own.
    void renderForeground(bool batched);

    // The device is being remade: the sheet's texture is gone until the next setTileSheet.
    void forgetSheet() { sheetTexture = nullptr; }

    uint32_t getWidth() const { return width; }
    uint32_t getHeight() const { return height; }
    int backgroundQuads() const { return background.quads; }
    int foregroundQuads() const { return foreground.quads; }
    // First column and row of the camera window.
    void windowOrigin(int& firstColumn, int& firstRow) const;

private:
    struct Batch {
        std::vector<platform::ScreenVertex> vertices;
        int quads = 0;
    };

    void forEachInWindow(void (*visit)(cTileGrid&, cTile&));
    void appendQuad(Batch& batch, const cTile& cell);
    void drawBatch(const Batch& batch);

    // The grid is kept in square chunks made on first use and dropped by clear(), so a
    // level holds the cells of its own size, not all 250,000.
    static constexpr uint32_t CHUNK_CELLS = 32;
    static constexpr uint32_t CHUNKS_PER_SIDE = (GRID_CELLS + CHUNK_CELLS - 1) / CHUNK_CELLS;
    // Null where no cell of the chunk was reached: every cell there is the blank.
    cTile* chunkOf(uint32_t column, uint32_t row) const
    {
        return chunks[size_t(column / CHUNK_CELLS) * CHUNKS_PER_SIDE + row / CHUNK_CELLS].get();
    }
    static size_t indexInChunk(uint32_t column, uint32_t row)
    {
        return size_t(column % CHUNK_CELLS) * CHUNK_CELLS + row % CHUNK_CELLS;
    }
    std::vector<std::unique_ptr<cTile[]>> chunks;
    // Per chunk: a cell of it was handed out by cellAt (and so may have been made animated)
    // since updateAll last found none of its cells animated. A level's animated cells are
    // its drawn blocks and moving floors, few and close together, and updateAll walks only
    // these chunks.
    std::vector<uint8_t> mayAnimate;
    // What every cell is until written, and what clear() makes it again.
    cTile blankCell;
    cTile outsideCell;
    cGraphics* owner;
    std::vector<int> typeTable;
    uint32_t width = 1;
    uint32_t height = 1;
    platform::Texture* sheetTexture = nullptr;
    Batch background;
    Batch foreground;
    std::vector<uint16_t> indices;
};
