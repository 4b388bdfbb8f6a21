/*
 * Tests the hint signs: the image, coloured text and level thumbnail each kind and theme draws,
 * where the text box lands relative to the camera, and that hints come from a pool allocator.
 * SetUp links only the needed textures into the test's data folder and loads the sign font.
 * TearDown destroys every hint still in the auto list before clearing the global graphics pointer.
 */
#include "level/Hint.h"
#include "base/PoolAllocator.h"
#include "engine/EngineFixture.h"
#include "engine/FontManager.h"
#include "engine/Services.h"
#include "engine/TextureManager.h"
#include "engine/platform/Image.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class HintTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        // Hint code reaches graphics through gGraphics, so it must point at this test's graphics
        // until TearDown clears it.
        gGraphics = gfx.get();
        // Only the hint_ images and the background_mini2 ones are linked in, not the whole texture
        // folder.
        for (const auto& entry : fs::directory_iterator(fs::path(TOBRIN_SOURCE_DIR) / "assets" / "textures")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("hint_", 0) == 0 || name.find("background_mini2") != std::string::npos)
                fs::create_symlink(entry.path(), fs::path(dataDir) / "assets" / "textures" / name);
        }
        // The pause menu's sign font; font ids count up from 0 as fonts are made.
        int id = 0;
        while (id < 7 && (id = fonts().loadFont("Seriffic Grunge.ttf", false, 24, false, false)) > 0) { }
    }
    void TearDown() override
    {
        cAutoList<cHint>::destroyAll();
        gGraphics = nullptr;
        EngineTest::TearDown();
    }
    platform::Image drawn(cHint& hint)
    {
        graphics().beginFrame(COLOUR_WHITE);
        hint.renderHint();
        return frame();
    }
    static int countNear(const platform::Image& shot, uint32_t colour, const cScreenRect& r)
    {
        // Counts the pixels in the rectangle that lie within 40 of the colour.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += coloursNear(shot.at(x, y), colour, 40) ? 1 : 0;
        return n;
    }
};

TEST_F(HintTest, SignsDrawTheirImageTextAndThumbnailByKindAndTheme)
{
    struct Case {
        const char* what;
        int kind, theme;
        bool image;
        uint32_t textColour; // 0: no text
        bool thumbnail;
    };
    // Themes 1 to 3 colour the text and add a thumbnail. Theme 0 gives black text with no
    // thumbnail, theme 5 gives neither, and kind 19 gets no image.
    const Case cases[] = {
        { "question mark", HINT_QUESTION, 0, true, 0, false },
        { "level sign, no theme", HINT_LEVEL_SIGN, 0, true, 0xFF000000, false },
        { "grassy", HINT_LEVEL_SIGN, 1, true, 0xFF00B900, true },
        { "desert", HINT_DESERT_SIGN, 2, true, 0xFFFF8000, true },
        { "snowy", HINT_LEVEL_SIGN_BEATEN, 3, true, 0xFF0000FF, true },
        { "unknown theme", HINT_BONUS_SIGN_BEATEN, 5, true, 0, false },
        { "kind past the table", 19, 0, false, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* hint = new cHint(c.kind, 200.0f, 200.0f, 2, 3, c.theme);
        EXPECT_EQ(hint->signTile.getImage() != 0, c.image);
        const platform::Image shot = drawn(*hint);
        // For a sign at (200, 200), text is expected below and to the right of it, and the
        // thumbnail in the band above.
        const cScreenRect text { 212, 210, 312, 320 };
        if (c.textColour != 0) {
            EXPECT_GT(countNear(shot, c.textColour, text), 20);
        }
        const cScreenRect above { 226, 140, 330, 200 };
        EXPECT_EQ(inkBounds(shot, COLOUR_WHITE, above) != cScreenRect {}, c.thumbnail);
        delete hint;
    }
}

TEST_F(HintTest, TheTextBoxFollowsTheCamera)
{
    auto* hint = new cHint(HINT_LEVEL_SIGN, 464.0f, 448.0f, 1, 1, SIGN_THEME_GRASSY);
    graphics().camera.x = 100;
    graphics().camera.y = 0;
    hint->renderHint();
    // The box sits 12 right of and 10 below the sign and is 100 by 110. With the camera at x 100:
    // left = 464 + 12 - 100 = 376, top = 448 + 10 = 458.
    EXPECT_EQ(hint->textRect.left, 376);
    EXPECT_EQ(hint->textRect.top, 458);
    EXPECT_EQ(hint->textRect.right, 476);
    EXPECT_EQ(hint->textRect.bottom, 568);
    graphics().camera.x = 0;
}

TEST_F(HintTest, HintsComeFromTheirPool)
{
    // Eleven hints are more than one pool block of ten holds, forcing a second chunk.
    for (int i = 0; i < 11; ++i)
        new cHint(i, 0.0f, 0.0f);
    EXPECT_GE(cPoolAllocator::chunkCount(sizeof(cHint)), 2) << "ten to a block";
    EXPECT_EQ(cAutoList<cHint>::count(), 11u);
    cAutoList<cHint>::destroyAll();
    EXPECT_EQ(cAutoList<cHint>::count(), 0u);
}

TEST_F(HintTest, LevelSignsScreenshot)
{
    new cHint(HINT_LEVEL_SIGN, 20.0f, 120.0f, 1, 1, SIGN_THEME_NONE);
    new cHint(HINT_LEVEL_SIGN, 220.0f, 120.0f, 1, 2, SIGN_THEME_GRASSY);
    new cHint(HINT_DESERT_SIGN, 420.0f, 120.0f, 2, 1, SIGN_THEME_DESERT);
    new cHint(HINT_LEVEL_SIGN_BEATEN, 620.0f, 120.0f, 3, 1, SIGN_THEME_SNOWY);
    new cHint(HINT_QUESTION, 20.0f, 380.0f);
    new cHint(HINT_EXIT, 220.0f, 380.0f);
    new cHint(7, 420.0f, 380.0f);
    graphics().beginFrame(COLOUR_WHITE);
    for (cHint* h = cAutoList<cHint>::first(); h; h = cAutoList<cHint>::next())
        h->renderHint();
    EXPECT_TRUE(platform::savePng("/tmp/tobrin-signs.png", frame()));
}

} // namespace
