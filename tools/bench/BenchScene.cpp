/*
 * Prepares a headless stage for benchmarks. The constructor draws test textures in code, saves
 * them as PNGs into a fresh temporary data folder with the fonts linked in from the source tree,
 * switches the harness to headless mode with a virtual clock, and opens a window and graphics.
 * fillLevel then fills the tile grid with a fixed pattern of tiles. The destructor releases the
 * graphics before the window and deletes the folder.
 */
#include "bench/BenchScene.h"

#include "engine/TileGrid.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

uint32_t tileColour(int type)
{
    // Each channel follows from the tile type; type 9 gives r 66, g 82, b 80, so 0xFF425250. Over
    // types 0–63 every channel stays within 40–222.
    const uint32_t r = uint32_t(40 + (type % 8) * 26);
    const uint32_t g = uint32_t(60 + (type / 8) * 22);
    const uint32_t b = uint32_t(200 - (type % 5) * 30);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

platform::Image tileSheet(bool keyed)
{
    platform::Image sheet(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The 256 × 256 sheet is an 8 × 8 grid of 32-pixel tiles numbered row by row: pixel
            // (70, 40) lies in tile 1 * 8 + 2 = 10.
            const int type = y / 32 * 8 + x / 32;
            const int cx = x % 32, cy = y % 32;
            const bool edge = cx == 0 || cy == 0 || cx == 31 || cy == 31;
            // A dot per type in the tile's top-left shows which tile is drawn where.
            const bool dot = cy >= 3 && cy < 6 && cx >= 3 && cx < 3 + 3 * (type % 8 + 1);
            // The dot is 3 * (type % 8 + 1) pixels wide, so type 2 gets a 9-pixel dot.
            sheet.at(x, y) = edge ? 0xFF202020 : dot ? 0xFFFFFFFF : tileColour(type);
            // The keyed sheet paints a small magenta triangle into each tile's top-left corner,
            // where cx + cy < 8.
            if (keyed && cx + cy < 8)
                sheet.at(x, y) = 0xFFFF00FF;
        }
    return sheet;
}

// An arrow pointing right on magenta, so rotation, mirroring and keying all show.
platform::Image arrow()
{
    platform::Image image(48, 24, 0xFFFF00FF);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool shaft = x < 30 && y >= 9 && y < 15;
            // The head narrows from a half-height of 12 at x = 30 to 0 at x = 47.
            const bool head = x >= 30 && std::abs(y - 12) <= (47 - x) * 12 / 17;
            if (shaft || head)
                image.at(x, y) = x < 8 ? 0xFFD02020 : 0xFF204080;
        }
    return image;
}

// Four 32 × 32 frames of a bouncing ball.
platform::Image walker()
{
    platform::Image image(128, 32, 0xFFFF00FF);
    for (int frame = 0; frame < 4; ++frame) {
        // The ball's centre drops 4 pixels per frame, and 81 makes a radius of 9.
        const int cy = 10 + frame * 4, cx = frame * 32 + 16;
        for (int y = 0; y < 32; ++y)
            for (int x = frame * 32; x < frame * 32 + 32; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 81)
                    image.at(x, y) = 0xFF30A030;
    }
    return image;
}

} // namespace

cBenchStage::cBenchStage()
{
    std::string pattern = (fs::temp_directory_path() / "tobrin-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern then holds the folder's path.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    dataDir = pattern;
    const fs::path textures = fs::path(dataDir) / "assets" / "textures";
    fs::create_directories(textures);
    // Fonts are linked rather than copied, so text renders from the source tree's files.
    fs::create_directory_symlink(
        fs::path(TOBRIN_SOURCE_DIR) / "assets" / "fonts", fs::path(dataDir) / "assets" / "fonts");
    platform::savePng((textures / "bench_tiles.png").string(), tileSheet(false));
    platform::savePng((textures / "bench_tiles_keyed.png").string(), tileSheet(true));
    platform::savePng((textures / "arrow.png").string(), arrow());
    platform::savePng((textures / "walker.png").string(), walker());

    // These are set before the window and the graphics are created.
    platform::harness().headless = true;
    platform::harness().dataDir = dataDir;
    platform::useVirtualClock();
    window = platform::createWindow("Tobrin", SCREEN_WIDTH, SCREEN_HEIGHT);
    gfx = std::make_unique<cGraphics>();
    if (gfx->init(window) < 0) {
        std::fprintf(stderr, "graphics did not start\n");
        std::exit(1);
    }
}

cBenchStage::~cBenchStage()
{
    // The graphics were started on this window, so they are released first.
    gfx.reset();
    platform::destroyWindow(window);
    std::error_code ignored;
    // The error_code form keeps a failed deletion from throwing out of the destructor.
    fs::remove_all(dataDir, ignored);
}

void cBenchStage::fillLevel(unsigned columns, unsigned rows, const char* sheet)
{
    cTileGrid& grid = *gfx->getTileGrid();
    grid.clear();
    grid.setTileSheet(sheet);
    grid.resize(columns, rows);
    for (unsigned column = 0; column < columns; ++column)
        for (unsigned row = 0; row < rows; ++row) {
            cTile& cell = grid.cellAt(column, row);
            // The formula covers all 64 sheet tiles; column 10, row 2 gives (70 + 6) % 64 = 12.
            const int type = int((column * 7 + row * 3) % 64);
            cell.setTileType(type);
            // Every cell on every eleventh diagonal goes to the foreground.
            cell.foreground = (column + row) % 11 == 0;
            cell.visible = true;
            cell.setPosition(float(TILE_SIZE * int(column)), float(TILE_SIZE * int(row)));
        }
}
