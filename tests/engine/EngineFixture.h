#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Graphics.h"
#include "engine/platform/Image.h"

namespace platform {
struct Window;
}

// A headless graphics object drawing into the off-screen 800 × 600 frame, a scratch asset
// tree for fixture images (the real fonts linked in), and the virtual clock.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG under the scratch tree's textures folder.
    void writeTexture(const std::string& name, const platform::Image& image);
    platform::Image frame();
    // Advances the virtual clock by a whole number of milliseconds.
    static void advanceMs(int milliseconds);

    cGraphics& graphics() { return *gfx; }
    cTextureManager& textures();
    cAnimationManager& animations();
    cTileGrid& grid();
    cFontManager& fonts();
    cParticleManager& particles();
    cSpriteManager& sprites();

    std::string dataDir;
    std::unique_ptr<cGraphics> gfx;
    platform::Window* window = nullptr;
};

inline uint8_t redOf(uint32_t c)
{
    return uint8_t(c >> 16);
}
inline uint8_t greenOf(uint32_t c)
{
    return uint8_t(c >> 8);
}
inline uint8_t blueOf(uint32_t c)
{
    return uint8_t(c);
}

// Every channel within tolerance (blending rounds differently from one path to another).
::testing::AssertionResult coloursNear(uint32_t actual, uint32_t expected, int tolerance = 2);

// The smallest rectangle holding every pixel that differs from the background, as
// (left, top, right, bottom) with right and bottom one past; all zero when none does.
cScreenRect inkBounds(const platform::Image& frame, uint32_t background, const cScreenRect& within);

inline void PrintTo(const cScreenRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
