// One frame of the level's heaviest fixed load in the software renderer: a full screen of
// tile-grid cells (both batches) and 60 lines of HUD-sized text, cleared and presented.
#include "bench/BenchScene.h"
#include "engine/FontManager.h"
#include "engine/TileGrid.h"

#include <benchmark/benchmark.h>

namespace {

cBenchStage& stage()
{
    static cBenchStage theStage;
    return theStage;
}

int hudFont()
{
    static int font
        = stage().graphics().getFontManager()->loadFont("LiberationSans-Regular.ttf", false, 24, true, false);
    return font;
}

void drawTiles(cGraphics& graphics)
{
    cTileGrid& grid = *graphics.getTileGrid();
    grid.render();
    grid.renderForeground(true);
}

void drawHudText(cGraphics& graphics)
{
    cFontManager& fonts = *graphics.getFontManager();
    for (int line = 0; line < 60; ++line)
        fonts.drawText(
            hudFont(), "Score: 004500   Time: 123   Bebos: 3/7", 10 + (line % 3) * 260, line * 10, 0xFFFFD040);
}

void BM_TileGridFrame(benchmark::State& state)
{
    cGraphics& graphics = stage().graphics();
    stage().fillLevel(60, 40);
    graphics.camera = cCamera { 45, 37 }; // off the cell grid, so 26 × 20 cells are in view
    for (auto _ : state) {
        graphics.beginFrame(COLOUR_WHITE);
        drawTiles(graphics);
        graphics.endFrame();
    }
}
BENCHMARK(BM_TileGridFrame)->Unit(benchmark::kMillisecond);

void BM_HudTextFrame(benchmark::State& state)
{
    cGraphics& graphics = stage().graphics();
    for (auto _ : state) {
        graphics.beginFrame(COLOUR_WHITE);
        drawHudText(graphics);
        graphics.endFrame();
    }
}
BENCHMARK(BM_HudTextFrame)->Unit(benchmark::kMillisecond);

// Arg 0: an opaque tile sheet; 1: a sheet with transparent parts, which must be blended.
void BM_FullFrame(benchmark::State& state)
{
    cGraphics& graphics = stage().graphics();
    stage().fillLevel(60, 40, state.range(0) ? "bench_tiles_keyed.png" : "bench_tiles.png");
    graphics.camera = cCamera { 45, 37 };
    for (auto _ : state) {
        graphics.beginFrame(COLOUR_WHITE);
        drawTiles(graphics);
        drawHudText(graphics);
        graphics.endFrame();
    }
    state.counters["quads"]
        = double(graphics.getTileGrid()->backgroundQuads() + graphics.getTileGrid()->foregroundQuads());
}
BENCHMARK(BM_FullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
