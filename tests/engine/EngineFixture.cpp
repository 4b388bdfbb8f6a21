/*
 * Builds each test's world: a scratch data tree for fixture textures with the real fonts linked
 * in, a headless harness on the virtual clock, a window, and an initialised graphics object whose
 * frame starts cleared to white. TearDown undoes this and resets the harness, so tests outside the
 * fixture see defaults. The helpers read the current frame back, step the clock, reach the
 * graphics object's managers, and compare pixels channel by channel or by the box of pixels that
 * differ from a background.
 */
#include "engine/EngineFixture.h"

#include "engine/AnimationManager.h"
#include "engine/FontManager.h"
#include "engine/ParticleManager.h"
#include "engine/SpriteManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

void EngineTest::SetUp()
{
    // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the created
    // directory's name afterwards.
    std::string pattern = (fs::temp_directory_path() / "tobrin-engine-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    fs::create_directories(fs::path(dataDir) / "assets" / "textures");
    // Fonts come from the source tree through a link, while textures are written fresh by each
    // test.
    fs::create_directory_symlink(
        fs::path(TOBRIN_SOURCE_DIR) / "assets" / "fonts", fs::path(dataDir) / "assets" / "fonts");

    // Reset to defaults first so options set by an earlier test do not carry over.
    platform::harness() = platform::HarnessOptions {};
    platform::harness().headless = true;
    platform::harness().dataDir = dataDir;
    platform::useVirtualClock();
    window = platform::createWindow("Tobrin", SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_NE(window, nullptr);
    gfx = std::make_unique<cGraphics>();
    ASSERT_GE(gfx->init(window), 0);
    // Every test starts on a white frame, which the tests pass to inkBounds and compare against as
    // the background.
    gfx->beginFrame(COLOUR_WHITE);
}

void EngineTest::TearDown()
{
    // The graphics object goes before the window it was initialised with.
    gfx.reset();
    platform::destroyWindow(window);
    window = nullptr;
    platform::harness() = platform::HarnessOptions {};
    std::error_code ignored;
    // The error_code overload does not throw, so a failed removal cannot abort teardown.
    fs::remove_all(dataDir, ignored);
}

void EngineTest::writeTexture(const std::string& name, const platform::Image& image)
{
    ASSERT_TRUE(platform::savePng((fs::path(dataDir) / "assets" / "textures" / name).string(), image));
}

platform::Image EngineTest::frame()
{
    platform::Image image;
    EXPECT_TRUE(gfx->readFrame(image));
    return image;
}

void EngineTest::advanceMs(int milliseconds)
{
    // Ticks per millisecond are computed first by integer division, then multiplied: at a
    // frequency of 10,000,000, 16 ms is 10,000 × 16 = 160,000 ticks.
    platform::advanceVirtualClock(platform::counterFrequency() / 1000 * milliseconds);
}

cTextureManager& EngineTest::textures()
{
    return *gfx->getTextureManager();
}
cAnimationManager& EngineTest::animations()
{
    return *gfx->getAnimationManager();
}
cTileGrid& EngineTest::grid()
{
    return *gfx->getTileGrid();
}
cFontManager& EngineTest::fonts()
{
    return *gfx->getFontManager();
}
cParticleManager& EngineTest::particles()
{
    return *gfx->getParticleManager();
}
cSpriteManager& EngineTest::sprites()
{
    return *gfx->getSpriteManager();
}

::testing::AssertionResult coloursNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // Alpha is compared too; one channel out of tolerance fails the whole colour.
    for (int shift : { 24, 16, 8, 0 }) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X, expected 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

cScreenRect inkBounds(const platform::Image& frame, uint32_t background, const cScreenRect& within)
{
    // Starts inverted, with left at within.right and so on, so the first differing pixel sets
    // every side through min and max; one pixel at (100, 200) gives (100, 200, 101, 201).
    cScreenRect box { within.right, within.bottom, within.left, within.top };
    bool any = false;
    // Clamped to the frame, so within may reach past its edges.
    for (int y = std::max(within.top, 0); y < std::min(within.bottom, frame.height); ++y)
        for (int x = std::max(within.left, 0); x < std::min(within.right, frame.width); ++x)
            if (frame.at(x, y) != background) {
                any = true;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return any ? box : cScreenRect {};
}
