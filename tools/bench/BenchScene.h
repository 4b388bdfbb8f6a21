#pragma once
#include <memory>
#include <string>

#include "engine/Graphics.h"

namespace platform {
struct Window;
}

// A headless graphics object over a scratch asset tree that holds a generated 8 × 8 tile
// sheet ("bench_tiles.png", and "bench_tiles_keyed.png" with magenta, so transparent,
// corners in every tile), a sprite picture with a magenta background ("arrow.png"), a
// four-frame sprite sheet ("walker.png") and the shipped fonts.
class cBenchStage {
public:
    cBenchStage();
    ~cBenchStage();

    cGraphics& graphics() { return *gfx; }
    // Fills the level's cells with sheet tiles, a few of them foreground.
    void fillLevel(unsigned columns, unsigned rows, const char* sheet = "bench_tiles.png");

private:
    std::string dataDir;
    platform::Window* window = nullptr;
    std::unique_ptr<cGraphics> gfx;
};
