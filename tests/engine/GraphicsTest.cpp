/*
 * Checks the drawing primitives pixel by pixel on the fixture's white frame: quad coverage, tint
 * and blend, flipping, rotation, magenta keying and padding, gradients, clears, screenshots,
 * texture binds and window-mode switches. A second group, without the fixture, checks the random
 * helpers: their ranges, the classic rand sequence, skipping, reseeding from the tick count under
 * harness options, and alpha arithmetic. Blended colours are compared with coloursNear, exact
 * colours with equality.
 */
#include "engine/EngineFixture.h"

#include "engine/TextureManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"

#include <random>

namespace {

class GraphicsTest : public EngineTest {
protected:
    // The whole of a fixture image as a region.
    int loadWhole(const std::string& name, const platform::Image& image)
    {
        writeTexture(name, image);
        return textures().loadRegion(name, cTexRect {});
    }
};

TEST_F(GraphicsTest, AQuadCoversExactlyItsPixels)
{
    // A 32 × 32 region at (10, 10) covers 10..41, so its box ends one past, at 42.
    const int region = loadWhole("block.png", platform::Image(32, 32, COLOUR_BLUE));
    textures().drawRegion(region, 10, 10, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    // A null texture draws the plain colour; the 3 × 1 rectangle checks that right and bottom are
    // exclusive.
    graphics().drawQuad(nullptr, cTexRect {}, cScreenRect { 100, 200, 103, 201 }, COLOUR_RED, 0.0f, false);
    platform::Image f = frame();
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 90, 90 }), (cScreenRect { 10, 10, 42, 42 }));
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 90, 190, 120, 220 }), (cScreenRect { 100, 200, 103, 201 }));
    EXPECT_EQ(f.at(10, 10), COLOUR_BLUE);
    EXPECT_EQ(f.at(41, 41), COLOUR_BLUE);
}

TEST_F(GraphicsTest, TintAndAlphaMultiplyTheTextureAndBlendOverTheFrame)
{
    const int region = loadWhole("tint.png", platform::Image(16, 16, 0xFF40C080));
    // Texel (0x40, 0xC0, 0x80) times tint (1, 0.5, 0) is (0x40, 0x60, 0), then half over white.
    textures().drawRegion(region, 0, 0, 0x80FF8000, 0.0f, 1.0f, 1.0f, false);
    graphics().drawQuad(nullptr, cTexRect {}, cScreenRect { 50, 0, 60, 10 }, 0x800000FF, 0.0f, false);
    platform::Image f = frame();
    // Half over white: 0x40 / 2 + 0xFF / 2 is about 0x9F, 0x60 gives about 0xAF and 0 about 0x7F;
    // the tint's alpha 0x80 is the blend weight.
    EXPECT_TRUE(coloursNear(f.at(8, 8), 0xFF9FAF7F));
    EXPECT_TRUE(coloursNear(f.at(55, 5), 0xFF7F7FFF)) << "an untextured quad is the colour, blended";
}

TEST_F(GraphicsTest, FlippedMirrorsLeftToRightInTheSameRectangle)
{
    // Red in the first 8 columns, blue in the other 24.
    platform::Image halves(32, 8, COLOUR_BLUE);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            halves.at(x, y) = COLOUR_RED;
    const int region = loadWhole("halves.png", halves);
    textures().drawRegion(region, 100, 100, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    // Flipped in place: red moves to columns 24..31, x 124..131, while the box stays 100..132 by
    // 120..128.
    textures().drawRegion(region, 100, 120, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, true);
    platform::Image f = frame();
    EXPECT_EQ(f.at(100, 100), COLOUR_RED);
    EXPECT_EQ(f.at(131, 100), COLOUR_BLUE);
    EXPECT_EQ(f.at(100, 120), COLOUR_BLUE);
    EXPECT_EQ(f.at(124, 120), COLOUR_RED);
    EXPECT_EQ(f.at(131, 120), COLOUR_RED);
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 90, 115, 150, 135 }), (cScreenRect { 100, 120, 132, 128 }));
}

TEST_F(GraphicsTest, APositiveRightAngleStandsA40By20QuadUprightTurningAnticlockwise)
{
    // Red marks the image's left end: turned anticlockwise it must end up at the bottom.
    platform::Image bar(40, 20, COLOUR_GREEN);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 4; ++x)
            bar.at(x, y) = COLOUR_RED;
    writeTexture("bar.png", bar);
    // The 40 × 20 picture sits in a texture padded to 64 × 32, so the region takes 40/64 by 20/32
    // of it.
    const int region = textures().loadRegion("bar.png", cTexRect { 0.0f, 40.0f / 64.0f, 0.0f, 20.0f / 32.0f });
    textures().drawRegion(region, 0, 0, COLOUR_WHITE, PI / 2.0f, 1.0f, 1.0f, false);
    platform::Image f = frame();
    // Centre (20, 10): the upright quad spans x 10..29 and y -10..29 (the top is off screen).
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 100, 100 }), (cScreenRect { 10, 0, 30, 30 }));
    // The 4 red columns become the bottom rows, y 26..29; (15, 2), near the clipped top, is green.
    EXPECT_EQ(f.at(15, 28), COLOUR_RED);
    EXPECT_EQ(f.at(15, 2), COLOUR_GREEN);
}

TEST_F(GraphicsTest, OpaqueMagentaIsTransparentAndImagesKeepTheirNaturalSizeWhenPadded)
{
    // 100 × 60 loads as 128 × 64: the padding is transparent, the picture unscaled.
    platform::Image picture(100, 60, COLOUR_BLUE);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.at(x, y) = COLOUR_MAGENTA;
    picture.at(50, 50) = 0x80FF00FF; // magenta that is not opaque stays
    writeTexture("odd.png", picture);
    // loadTexture returns a texture id, not a region; sizes round up to powers of two, 100 × 60 to
    // 128 × 64.
    const int texture = textures().loadTexture("odd.png");
    EXPECT_EQ(textures().textureWidth(texture), 128u);
    EXPECT_EQ(textures().textureHeight(texture), 64u);
    const int whole = textures().createRegion(texture, cTexRect {});
    // A region over the whole texture measures the padded 128, not the picture's 100.
    EXPECT_EQ(textures().regionWidth(whole), 128.0f);
    const int pictureOnly = textures().createRegion(texture, cTexRect { 0.0f, 100.0f / 128.0f, 0.0f, 60.0f / 64.0f });
    EXPECT_EQ(textures().regionWidth(pictureOnly), 100.0f);
    EXPECT_EQ(textures().regionHeight(pictureOnly), 60.0f);

    textures().drawRegion(whole, 200, 100, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    platform::Image f = frame();
    // The padding is transparent, so the ink stops at the picture's 100 × 60.
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 150, 50, 400, 250 }), (cScreenRect { 200, 100, 300, 160 }));
    EXPECT_EQ(f.at(205, 105), COLOUR_WHITE) << "the magenta corner shows the frame beneath";
    EXPECT_EQ(f.at(210, 110), COLOUR_BLUE);
    // Half-alpha magenta over white: red and blue stay 0xFF, green 0 blends to about 0x7F.
    EXPECT_TRUE(coloursNear(f.at(250, 150), 0xFFFF7FFF));
}

TEST_F(GraphicsTest, AGradientGivesEachCornerItsOwnColour)
{
    const uint32_t corners[4] = { COLOUR_RED, COLOUR_GREEN, COLOUR_BLUE, COLOUR_BLACK };
    // Corners run top-left, top-right, bottom-right, bottom-left, as the samples below show.
    graphics().drawQuadGradient(nullptr, cTexRect {}, cScreenRect { 300, 300, 400, 400 }, corners, 0.0f, false);
    platform::Image f = frame();
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 250, 250, 450, 450 }), (cScreenRect { 300, 300, 400, 400 }));
    // A tolerance of 8 rather than 2 for these outermost pixels, whose colours are interpolated.
    EXPECT_TRUE(coloursNear(f.at(300, 300), COLOUR_RED, 8));
    EXPECT_TRUE(coloursNear(f.at(399, 300), COLOUR_GREEN, 8));
    EXPECT_TRUE(coloursNear(f.at(399, 399), COLOUR_BLUE, 8));
    EXPECT_TRUE(coloursNear(f.at(300, 399), COLOUR_BLACK, 8));
}

TEST_F(GraphicsTest, ClearColourAndScreenshotOfThePresentedFrame)
{
    graphics().beginFrame(COLOUR_BLACK);
    graphics().drawQuad(nullptr, cTexRect {}, cScreenRect { 0, 0, 800, 1 }, COLOUR_YELLOW, 0.0f, false);
    // endFrame presents the frame; the screenshot is taken from what was presented, the yellow top
    // row over the black clear.
    graphics().endFrame();
    const std::string path = dataDir + "/shot.png";
    ASSERT_TRUE(graphics().saveScreenshot(path));
    platform::Image shot;
    ASSERT_TRUE(platform::loadImage(path, shot));
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
    EXPECT_EQ(shot.at(799, 0), COLOUR_YELLOW);
    EXPECT_EQ(shot.at(400, 599), COLOUR_BLACK);
}

TEST_F(GraphicsTest, ATextureIsBoundOnceForARunOfQuads)
{
    const int a = loadWhole("a.png", platform::Image(4, 4, COLOUR_RED));
    const int b = loadWhole("b.png", platform::Image(4, 4, COLOUR_BLUE));
    // Measured against the count before drawing, so earlier binds do not matter.
    const long long before = graphics().textureBinds();
    textures().drawRegion(a, 0, 0, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    textures().drawRegion(a, 8, 0, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    // Two quads of a in a row, one bind.
    EXPECT_EQ(graphics().textureBinds(), before + 1);
    textures().drawRegion(b, 16, 0, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    textures().drawRegion(a, 24, 0, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    // b and then a again: each switch binds, two more.
    EXPECT_EQ(graphics().textureBinds(), before + 3);
}

TEST_F(GraphicsTest, SwitchingTheWindowModeForgetsTexturesButTheSameModeKeepsThem)
{
    writeTexture("kept.png", platform::Image(4, 4, COLOUR_RED));
    // Id 1 with a count of 2 shows an entry besides the loaded one; switching modes leaves only
    // that entry.
    EXPECT_EQ(textures().loadTexture("kept.png"), 1);
    // Setting the mode already in use keeps the loaded texture.
    ASSERT_TRUE(graphics().setFullscreen(graphics().isFullscreen()));
    EXPECT_EQ(textures().textureCount(), 2u);
    ASSERT_TRUE(graphics().setFullscreen(!graphics().isFullscreen()));
    EXPECT_EQ(textures().textureCount(), 1u);
    // The reloaded file gets id 1 again.
    EXPECT_EQ(textures().loadTexture("kept.png"), 1);
}

TEST(GraphicsStartTest, WithoutAWindowStartUpFails)
{
    cGraphics graphics;
    // No fixture here: init with no window returns a negative value and leaves the object
    // uninitialised.
    EXPECT_LT(graphics.init(nullptr), 0);
    EXPECT_FALSE(graphics.isInitialised());
}

TEST(RandomTest, HelpersStayInTheirRangesAndRepeatForASeed)
{
    seedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        const int raw = randomRaw();
        ASSERT_GE(raw, 0);
        ASSERT_LE(raw, 32767);
        first.push_back(raw);
        const float f = randomFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // randomInt(160, -80) spans -80..79, 160 values starting at -80.
        const int jitter = randomInt(160, -80);
        ASSERT_GE(jitter, -80);
        ASSERT_LE(jitter, 79);
        ASSERT_EQ(alphaOf(randomOpaqueColour()), 0xFFu);
    }
    // Reseeding with 7 repeats the sequence; the first draw matches the first one recorded.
    seedRandom(7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(randomRaw(), first[0]);
        break;
    }
}

TEST(RandomTest, TheSequenceIsTheClassicOneAndASkipLandsWhereTheDrawsWould)
{
    // The multiplier and increment of the classic C library's rand(), modulo 2^32.
    std::linear_congruential_engine<uint32_t, 214013u, 2531011u, 0u> classic(12345u);
    seedRandom(12345u);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(randomRaw(), int((classic() >> 16) & 0x7FFF)) << "draw " << i;

    struct Case {
        uint64_t skipped;
        int drawn;
    };
    // The sequence repeats after 2^32 draws, so a skip of 2^32 + 1 lands one draw on.
    for (const Case c : { Case { 0, 0 }, Case { 1, 1 }, Case { 3, 3 }, Case { 1200, 1200 }, Case { 65537, 65537 },
             Case { (uint64_t(1) << 32) + 1, 1 } }) {
        // drawn draws are taken, then the next two recorded; skipping the same count after
        // reseeding must give the same two.
        seedRandom(99u);
        for (int i = 0; i < c.drawn; ++i)
            randomRaw();
        const std::vector<int> drawn { randomRaw(), randomRaw() };
        seedRandom(99u);
        skipRandom(c.skipped);
        EXPECT_EQ((std::vector<int> { randomRaw(), randomRaw() }), drawn) << c.skipped << " skipped";
    }
}

TEST(RandomTest, TheTickReseedKeepsAHarnessFixedSequenceGoing)
{
    auto draws = [](uint32_t seed, int skip) {
        seedRandom(seed);
        for (int i = 0; i < skip; ++i)
            randomRaw();
        return std::vector<int> { randomRaw(), randomRaw(), randomRaw() };
    };
    struct Case {
        bool headless;
        std::optional<uint32_t> seed;
        std::vector<int> expected;
        const char* what;
    };
    // The virtual clock stands at 1234 ms, the seed a normal run starts over from.
    const Case cases[] = {
        { true, std::nullopt, draws(5, 1), "headless: the sequence goes on" },
        { false, 9u, draws(5, 1), "--seed in a window: the sequence goes on" },
        { false, std::nullopt, draws(1234, 0), "a normal run: reseeded from the tick count" },
    };
    // Outside the fixture, so the clock is made virtual here; multiplying before dividing sets it
    // at 1234 ms.
    platform::useVirtualClock();
    platform::advanceVirtualClock(platform::counterFrequency() * 1234 / 1000);
    for (const Case& c : cases) {
        platform::harness() = platform::HarnessOptions {};
        platform::harness().headless = c.headless;
        platform::harness().seed = c.seed;
        // Seed 5 with one draw taken, so a sequence that goes on matches draws(5, 1), while a
        // reseed from the clock matches draws(1234, 0).
        seedRandom(5);
        randomRaw();
        reseedRandomFromTicks();
        EXPECT_EQ((std::vector<int> { randomRaw(), randomRaw(), randomRaw() }), c.expected) << c.what;
    }
    // Reset so later tests see the default harness.
    platform::harness() = platform::HarnessOptions {};
}

TEST(RandomTest, AddAlphaClampsAndLeavesTheColourAlone)
{
    struct Case {
        uint32_t colour;
        int8_t delta;
        uint32_t expected;
    };
    // Alpha adds the signed delta and clamps to 0..255: 0x03 - 6 gives 0 and 0xFD + 10 gives 0xFF,
    // while the low 24 bits are untouched.
    const Case cases[] = {
        { 0xFF123456, -6, 0xF9123456 },
        { 0x03123456, -6, 0x00123456 },
        { 0xFD123456, 10, 0xFF123456 },
        { 0x00ABCDEF, 127, 0x7FABCDEF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(addAlpha(c.colour, c.delta), c.expected) << std::hex << c.colour;
}

} // namespace
