// The renderer leaves out, copies without blending, steers round or splits what it can
// prove changes no pixel. Every scene here is drawn with those shortcuts and without, over
// a noisy frame, and the two frames must be the same to the byte.
#include "engine/EngineFixture.h"

#include "engine/TextureManager.h"
#include "engine/platform/Renderer.h"

#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr uint32_t TRANSPARENT = 0x00000000;

class DrawShortcutsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::mt19937 random(7);
        platform::Image noise(1024, 1024);
        for (uint32_t& pixel : noise.pixels)
            pixel = 0xFF000000 | (random() & 0x00FEFEFE); // never the magenta that loads as transparent
        background = load("noise.png", noise);
    }

    void TearDown() override
    {
        platform::setDrawShortcuts(true);
        EngineTest::TearDown();
    }

    int load(const std::string& name, const platform::Image& image)
    {
        writeTexture(name, image);
        return textures().loadRegion(name, cTexRect {});
    }

    platform::Image drawn(bool shortcuts, const std::function<void()>& scene)
    {
        platform::setDrawShortcuts(shortcuts);
        graphics().beginFrame(0xFF204060);
        scene();
        platform::Image image = frame();
        platform::setDrawShortcuts(true);
        return image;
    }

    // Where the two frames differ, for the failure message.
    static std::string firstDifference(const platform::Image& a, const platform::Image& b)
    {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (a.at(x, y) != b.at(x, y)) {
                    char text[96];
                    std::snprintf(
                        text, sizeof text, "(%d, %d): %08X with shortcuts, %08X without", x, y, a.at(x, y), b.at(x, y));
                    return text;
                }
        return "none";
    }

    void expectSameEitherWay(const std::function<void()>& scene, const std::string& what)
    {
        const platform::Image with = drawn(true, scene);
        const platform::Image without = drawn(false, scene);
        EXPECT_TRUE(with.pixels == without.pixels)
            << what << ": first difference at " << firstDifference(with, without);
    }

    int background = 0;
};

// Mostly transparent, as the spider's thread is: a translucent strip, lone texels (a
// steered band must not miss one), an opaque blob and a soft edge.
platform::Image sparseImage(int width, int height)
{
    platform::Image image(width, height, TRANSPARENT);
    for (int y = height / 3; y < height; ++y)
        for (int x = width / 2 - 3; x < width / 2 + 3; ++x)
            image.at(x, y) = 0xC0D0B080;
    const int lone[][2]
        = { { 0, 0 }, { width - 1, 0 }, { 1, height - 1 }, { width - 1, height - 1 }, { 5, 40 }, { width - 9, 97 } };
    for (const auto& texel : lone)
        image.at(texel[0], texel[1]) = 0xFF10E010;
    for (int y = height - 20; y < height - 4; ++y)
        for (int x = 4; x < width - 4; ++x)
            image.at(x, y) = (x + y) % 5 == 0 ? 0x40302010 : 0xFF303030;
    return image;
}

TEST_F(DrawShortcutsTest, TurnedQuadsDrawTheSamePixelsSteered)
{
    const int thread = load("thread.png", sparseImage(64, 256));
    // Angles all round, at places that put the quad wholly in frame and across each edge;
    // tints plain, coloured and translucent; unscaled and scaled.
    struct Case {
        int x, y;
        uint32_t tint;
        float scale;
    };
    const Case cases[] = {
        { 300, 150, 0xFFFFFFFF, 1.0f },
        { -20, 200, 0xFF80C0FF, 1.0f },
        { 760, -90, 0x80FFFFFF, 1.0f },
        { 380, 420, 0xFFFFFFFF, 1.0f },
        { 250, 100, 0xC0FFFFFF, 2.0f },
        { 350, 200, 0xFFFFFFFF, 0.5f },
    };
    for (const Case& c : cases)
        for (int degrees = 0; degrees < 360; degrees += 23) {
            const float angle = float(degrees) * 3.14159265f / 180.0f + 0.013f * float(c.x % 7);
            expectSameEitherWay(
                [&] {
                    textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
                    textures().drawRegion(thread, c.x, c.y, c.tint, angle, c.scale, c.scale, degrees % 2 == 1);
                },
                "at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") turned " + std::to_string(degrees));
        }
}

// Quarters transparent, opaque, translucent and mixed, with pieces that straddle them.
platform::Image quartersImage()
{
    platform::Image picture(300, 260, TRANSPARENT);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool right = x >= 150, lower = y >= 130;
            if (right && !lower)
                picture.at(x, y) = 0xFF000000 | (uint32_t(x * 0x010203 + y * 0x030201) & 0x00FEFEFE);
            else if (!right && lower)
                picture.at(x, y) = 0x80408020;
            else if (right && lower)
                picture.at(x, y) = (x * 7 + y * 3) % 4 == 0 ? TRANSPARENT : 0xFFA05050;
        }
    picture.at(3, 3) = 0xFF0000F0;
    return picture;
}

TEST_F(DrawShortcutsTest, UprightPicturesDrawTheSamePixelsInPieces)
{
    const int region = load("scene.png", quartersImage());
    struct Case {
        int x, y;
        uint32_t tint;
    };
    const Case cases[] = {
        { 100, 100, 0xFFFFFFFF },
        { -77, -45, 0xFFFFFFFF },
        { 613, 401, 0xFFFFFFFF },
        { 250, 170, 0xFF90A0FF },
        { 5, 300, 0x90FFFFFF },
    };
    for (const Case& c : cases)
        expectSameEitherWay(
            [&] {
                textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
                textures().drawRegion(region, c.x, c.y, c.tint, 0.0f, 1.0f, 1.0f, false);
            },
            "at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
}

// A region whose edges fall between texels is copied from the texels SDL truncates them
// to: texel for texel along one axis, scaled along the other, which is cut only along the
// first. Wholly in frame, across an edge (drawn whole), tinted.
TEST_F(DrawShortcutsTest, PicturesScaledAlongOneAxisDrawTheSamePixelsInPieces)
{
    const int scene = load("scene.png", quartersImage());
    const cTexRect between { 0.0f, 0.39f, 0.1f, 0.45f }; // of 512 × 512: 199.68 × 179.2 texels
    const int region = textures().createRegion(textures().findRegion(scene).textureId, between);
    struct Case {
        int x, y;
        float scaleX, scaleY;
        uint32_t tint;
    };
    const Case cases[] = {
        { 100, 100, 1.0f, 1.37f, 0xFFFFFFFF },
        { 300, 50, 1.0f, 0.61f, 0xFFFFFFFF },
        { 120, 200, 1.29f, 1.0f, 0xFFFFFFFF },
        { 400, 300, 0.7f, 1.0f, 0xC0FF90A0 },
        { -30, 100, 1.0f, 1.37f, 0xFFFFFFFF },
        { 500, 480, 1.29f, 1.0f, 0xFFFFFFFF },
        { 200, 150, 1.0f, 1.0f, 0xFFFFFFFF },
    };
    for (const Case& c : cases)
        expectSameEitherWay(
            [&] {
                textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
                textures().drawRegion(region, c.x, c.y, c.tint, 0.0f, c.scaleX, c.scaleY, false);
            },
            "at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") scaled " + std::to_string(c.scaleX) + " × "
                + std::to_string(c.scaleY));
}

TEST_F(DrawShortcutsTest, LeftOutQuadsAndDroppedClearsChangeNoPixel)
{
    const int thread = load("thread.png", sparseImage(64, 256));
    platform::Image half(64, 64, 0xFF00FF00);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            half.at(x, y) = TRANSPARENT;
    const int halves = load("halves.png", half);
    const cTexRect top { 0.0f, 1.0f, 0.0f, 0.5f };
    const int transparentHalf = textures().createRegion(textures().findRegion(halves).textureId, top);
    expectSameEitherWay(
        [&] {
            textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
            textures().drawRegion(thread, 100, 50, 0x00FFFFFF, 0.7f, 1.0f, 1.0f, false);
            textures().drawRegion(transparentHalf, 300, 50, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
            textures().drawRegion(halves, 400, 50, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
        },
        "quads that show nothing");
    // The clear stands where the background leaves the frame uncovered, or stands alone.
    expectSameEitherWay([&] { textures().drawRegion(background, 10, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false); },
        "a background short of the frame's left");
    expectSameEitherWay([] {}, "a clear alone");
    EXPECT_EQ(drawn(true, [] {}).at(400, 300), 0xFF204060u);
}

// A texture is made larger than its picture, up to powers of two, and only the picture is
// copied in: the blocks reaching into that padding hold transparent texels, so they must
// not be taken for opaque, whatever the picture's size against the blocks.
TEST_F(DrawShortcutsTest, OpaquePicturesDrawTheSameOverTheirPadding)
{
    const struct {
        int width, height;
    } sizes[] = { { 37, 21 }, { 8, 8 }, { 64, 20 }, { 20, 64 }, { 3, 3 }, { 100, 65 } };
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        std::mt19937 random(uint32_t(size.width * 131 + size.height));
        platform::Image opaque(size.width, size.height);
        for (uint32_t& pixel : opaque.pixels)
            pixel = 0xFF000000 | (random() & 0x00FEFEFE);
        const int region = load(name + ".png", opaque);
        expectSameEitherWay(
            [&] {
                textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
                textures().drawRegion(region, 40, 30, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
                textures().drawRegion(region, 300, 30, 0xFFFFFFFF, 0.0f, 3.0f, 2.0f, false);
                textures().drawRegion(region, 200, 300, 0xFFFFFFFF, 0.6f, 2.5f, 2.5f, true);
            },
            name);
        // The padding right of and below the picture is transparent: the background shows.
        const platform::Image drawnFrame = drawn(true, [&] {
            textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
            textures().drawRegion(region, 40, 30, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false);
        });
        const platform::Image plain
            = drawn(true, [&] { textures().drawRegion(background, 0, 0, 0xFFFFFFFF, 0.0f, 1.0f, 1.0f, false); });
        EXPECT_EQ(drawnFrame.at(40 + size.width - 1, 30 + size.height - 1), opaque.pixels.back()) << name;
        const int paddedWidth = int(textures().textureWidth(textures().findRegion(region).textureId));
        const int paddedHeight = int(textures().textureHeight(textures().findRegion(region).textureId));
        if (paddedWidth > size.width) {
            EXPECT_EQ(drawnFrame.at(40 + size.width, 30), plain.at(40 + size.width, 30)) << name;
        }
        if (paddedHeight > size.height) {
            EXPECT_EQ(drawnFrame.at(40, 30 + size.height), plain.at(40, 30 + size.height)) << name;
        }
    }
}

} // namespace
