#include "engine/EngineFixture.h"

#include "engine/TextureManager.h"
#include "engine/platform/Files.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using TextureManagerTest = EngineTest;

TEST_F(TextureManagerTest, AFileIsLoadedOnceWhateverTheLetterCaseOfItsName)
{
    writeTexture("Particle01.png", platform::Image(8, 8, COLOUR_RED));
    const int first = textures().loadTexture("Particle01.png");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(textures().loadTexture("particle01.PNG"), first);
    EXPECT_EQ(textures().textureCount(), 2u);
    EXPECT_EQ(textures().texturePath(first), "assets\\textures\\particle01.png");
}

TEST_F(TextureManagerTest, RegionsAreSharedByContentAndIdsRestartAfterReleaseAll)
{
    writeTexture("sheet.png", platform::Image(64, 64, COLOUR_RED));
    writeTexture("other.png", platform::Image(16, 16, COLOUR_BLUE));
    const int sheet = textures().loadTexture("sheet.png");
    const int a = textures().createRegion(sheet, cTexRect { 0.0f, 0.5f, 0.0f, 0.5f });
    EXPECT_EQ(textures().createRegion(sheet, cTexRect { 0.0f, 0.5f, 0.0f, 0.5f }), a);
    EXPECT_EQ(textures().createRegion(sheet, cTexRect { 0.5f, 1.0f, 0.0f, 0.5f }), a + 1);
    EXPECT_EQ(textures().regionWidth(a), 32.0f);
    EXPECT_EQ(textures().createRegion(42, cTexRect {}), 0) << "no such texture";

    textures().releaseAll();
    EXPECT_EQ(textures().textureCount(), 1u);
    EXPECT_EQ(textures().regionCount(), 1u);
    EXPECT_EQ(textures().loadTexture("other.png"), 1);
    EXPECT_EQ(textures().createRegion(1, cTexRect {}), 1);
}

TEST_F(TextureManagerTest, AbsentIdsMeasureOneAndFallBackToTheBuiltInEntries)
{
    EXPECT_EQ(textures().regionWidth(99), 1.0f);
    EXPECT_EQ(textures().regionHeight(99), 1.0f);
    EXPECT_EQ(textures().textureWidth(99), 1u);
    EXPECT_EQ(textures().getTexture(99), nullptr);
    EXPECT_EQ(textures().findRegion(99).pixelWidth, 32.0f) << "region 0";
    EXPECT_EQ(textures().regionWidth(0), 32.0f);
}

TEST_F(TextureManagerTest, AMissingImageDrawsAsAPlainRectangleOfTheColour)
{
    const int whole = textures().loadRegion("nowhere.png", cTexRect {});
    const int half = textures().loadRegion("nowhere.png", cTexRect { 0.0f, 0.5f, 0.0f, 1.0f });
    EXPECT_EQ(whole, 0) << "the full rectangle of texture 0 is region 0 itself";
    EXPECT_NE(half, 0);
    EXPECT_EQ(textures().textureCount(), 1u) << "a failed load leaves no entry";
    textures().drawRegion(whole, 10, 10, COLOUR_GREEN, 0.0f, 1.0f, 1.0f, false);
    textures().drawRegion(half, 100, 10, COLOUR_BLUE, 0.0f, 1.0f, 1.0f, false);
    textures().drawRegion(77, 200, 10, COLOUR_RED, 0.0f, 1.0f, 1.0f, false);
    platform::Image f = frame();
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 90, 90 }), (cScreenRect { 10, 10, 42, 42 }));
    EXPECT_EQ(f.at(20, 20), COLOUR_GREEN);
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 90, 0, 190, 90 }), (cScreenRect { 100, 10, 116, 42 }));
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 190, 0, 300, 90 }), cScreenRect {}) << "an absent region draws nothing";
}

TEST_F(TextureManagerTest, ScaleSizesTheRectangleByTruncation)
{
    writeTexture("dot.png", platform::Image(16, 16, COLOUR_BLUE));
    const int region = textures().loadRegion("dot.png", cTexRect {});
    textures().drawRegion(region, 300, 300, COLOUR_WHITE, 0.0f, 1.5f, 0.99f, false);
    EXPECT_EQ(inkBounds(frame(), COLOUR_WHITE, { 250, 250, 400, 400 }), (cScreenRect { 300, 300, 324, 315 }));
}

TEST_F(TextureManagerTest, UnloadingATextureForgetsItsRegions)
{
    writeTexture("a.png", platform::Image(8, 8, COLOUR_RED));
    writeTexture("b.png", platform::Image(8, 8, COLOUR_RED));
    const int a = textures().loadTexture("a.png");
    const int b = textures().loadTexture("b.png");
    const int regionA = textures().createRegion(a, cTexRect {});
    const int regionB = textures().createRegion(b, cTexRect {});
    textures().unloadTexture(a);
    EXPECT_FALSE(textures().hasRegion(regionA));
    EXPECT_TRUE(textures().hasRegion(regionB));
    // The next id must not land on b, which is still loaded.
    writeTexture("c.png", platform::Image(8, 8, COLOUR_RED));
    const int c = textures().loadTexture("c.png");
    EXPECT_NE(c, b);
    EXPECT_EQ(textures().texturePath(b), "assets\\textures\\b.png");
}

// A screen's released textures serve the next screen without the file being read again;
// once the textures in use and kept fill the budget, the least recently released give
// way. The ids are what a fresh load gives.
TEST_F(TextureManagerTest, ReleasedTexturesAreKeptForTheNextScreenWithinTheBudget)
{
    textures().setKeptBudget(2 * 64 * 64 * 4);
    for (const char* name : { "old.png", "hud.png", "wipe.png" })
        writeTexture(name, platform::Image(60, 40, COLOUR_RED));
    const int old = textures().loadTexture("old.png");
    textures().releaseAll();
    const int hud = textures().loadTexture("hud.png");
    const int wipe = textures().loadTexture("wipe.png");
    platform::Texture* hudTexture = textures().getTexture(hud);
    textures().releaseAll();
    EXPECT_EQ(textures().keptBytes(), size_t(2 * 64 * 64 * 4)) << "old.png gave way to wipe.png in use";

    for (const char* name : { "old.png", "hud.png", "wipe.png" })
        fs::remove(fs::path(dataDir) / "assets" / "textures" / name);
    EXPECT_EQ(textures().loadTexture("wipe.png"), 1);
    EXPECT_EQ(textures().loadTexture("hud.png"), 2);
    EXPECT_EQ(textures().getTexture(2), hudTexture) << "the same texture, not decoded again";
    EXPECT_EQ(textures().textureWidth(2), 64u);
    EXPECT_EQ(textures().textureHeight(2), 64u);
    EXPECT_EQ(textures().loadTexture("old.png"), 0) << "not kept, and its file is gone";
    EXPECT_EQ(textures().keptBytes(), 0u);
    EXPECT_EQ(old + hud + wipe, 1 + 1 + 2);

    textures().unloadTexture(2);
    EXPECT_EQ(textures().keptBytes(), size_t(64 * 64 * 4));
    textures().dropKeptTextures();
    EXPECT_EQ(textures().keptBytes(), 0u);
    EXPECT_EQ(textures().loadTexture("hud.png"), 0);
}

// Pictures decode on worker threads while the loads go on; what the game sees must be
// what loading each file on the spot gave: ids in the order asked, padded sizes at once,
// and the pixels (magenta cleared, padding transparent) by the time anything draws.
TEST_F(TextureManagerTest, PicturesDecodedInTheBackgroundKeepTheirOrderSizesAndPixels)
{
    const struct {
        const char* name;
        int width, height;
        uint32_t colour;
        uint32_t paddedWidth, paddedHeight;
    } files[] = {
        { "wide.png", 300, 20, COLOUR_RED, 512, 32 },
        { "tall.png", 20, 130, COLOUR_BLUE, 32, 256 },
        { "square.png", 64, 64, COLOUR_GREEN, 64, 64 },
        { "dot.png", 1, 1, COLOUR_BLACK, 1, 1 },
    };
    for (const auto& f : files) {
        platform::Image image(f.width, f.height, f.colour);
        image.at(0, 0) = COLOUR_MAGENTA;
        writeTexture(f.name, image);
    }
    std::vector<int> regions;
    for (const auto& f : files)
        regions.push_back(textures().loadRegion(f.name, cTexRect {}));
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_EQ(textures().findRegion(regions[i]).textureId, int(i) + 1);
        EXPECT_EQ(textures().textureWidth(int(i) + 1), files[i].paddedWidth);
        EXPECT_EQ(textures().textureHeight(int(i) + 1), files[i].paddedHeight);
    }
    textures().finishLoads();
    EXPECT_EQ(textures().pendingCount(), 0u);
    for (size_t i = 0; i < std::size(files); ++i)
        EXPECT_NE(textures().getTexture(int(i) + 1), nullptr) << files[i].name;

    textures().drawRegion(regions[0], 10, 10, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    textures().drawRegion(regions[1], 10, 100, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    const platform::Image f = frame();
    EXPECT_EQ(f.at(10, 10), COLOUR_WHITE) << "magenta is cleared";
    EXPECT_EQ(f.at(11, 10), COLOUR_RED);
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 600, 90 }), (cScreenRect { 10, 10, 310, 30 }));
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 90, 600, 400 }), (cScreenRect { 10, 100, 30, 230 }));
}

// Files still decoding when a screen releases its textures are finished and kept like the
// rest, so the next screen gets them without the file.
TEST_F(TextureManagerTest, TexturesStillDecodingAtAReleaseAreKeptForTheNextScreen)
{
    writeTexture("a.png", platform::Image(40, 40, COLOUR_RED));
    writeTexture("b.png", platform::Image(40, 40, COLOUR_BLUE));
    textures().loadTexture("a.png");
    textures().loadTexture("b.png");
    textures().releaseAll();
    EXPECT_EQ(textures().pendingCount(), 0u);
    EXPECT_EQ(textures().keptBytes(), size_t(2 * 64 * 64 * 4));
    fs::remove(fs::path(dataDir) / "assets" / "textures" / "b.png");
    EXPECT_EQ(textures().loadTexture("b.png"), 1);
    EXPECT_NE(textures().getTexture(1), nullptr);
}

// A file cut short or garbled is refused before it gets an id, as every failed load is.
// One whose chunks are whole but whose pixels are not is found out only by the decoder,
// after its id and size were handed out: it stays a plain rectangle of that size, and the
// loads after it are not disturbed.
TEST_F(TextureManagerTest, BrokenFilesAreRefusedOrDrawnAsPlainRectangles)
{
    writeTexture("whole.png", platform::Image(50, 50, COLOUR_RED));
    const fs::path folder = fs::path(dataDir) / "assets" / "textures";
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile((folder / "whole.png").string(), bytes));
    const auto write = [&folder](const char* name, const std::string& content) {
        std::ofstream(folder / name, std::ios::binary) << content;
    };
    write("cut.png", bytes.substr(0, bytes.size() / 3));
    write("noise.png", std::string(4096, '\x5a'));
    std::string garbled = bytes;
    const size_t data = garbled.find("IDAT") + 4;
    for (size_t i = data; i < data + 8; ++i)
        garbled[i] = '\xff';
    write("garbled.png", garbled);

    EXPECT_EQ(textures().loadTexture("cut.png"), 0);
    EXPECT_EQ(textures().loadTexture("noise.png"), 0);
    const int bad = textures().loadTexture("garbled.png");
    const int good = textures().loadTexture("whole.png");
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(good, 2);
    textures().finishLoads();
    EXPECT_EQ(textures().getTexture(bad), nullptr);
    EXPECT_NE(textures().getTexture(good), nullptr);
    EXPECT_EQ(textures().textureWidth(bad), 64u);

    textures().drawRegion(textures().createRegion(bad, cTexRect {}), 10, 10, COLOUR_BLUE, 0.0f, 1.0f, 1.0f, false);
    const platform::Image f = frame();
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 200, 200 }), (cScreenRect { 10, 10, 74, 74 }));
    EXPECT_EQ(f.at(40, 40), COLOUR_BLUE);
}

// Makes what was prefetched into kept textures, as a menu does a frame at a time.
void makeAllPrefetched(cTextureManager& textures)
{
    for (int wait = 0; textures.prefetchCount() > 0 && wait < 10000; ++wait)
        if (!textures.makePrefetched())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Pictures fetched ahead become kept textures: a later screen loads them as after an
// earlier visit, with the ids in the order it asks, and one still decoding when asked for
// becomes that screen's own. Files loaded already, missing or unreadable are left alone.
TEST_F(TextureManagerTest, PrefetchedPicturesAreKeptForTheScreenThatLoadsThem)
{
    writeTexture("hud.png", platform::Image(300, 20, COLOUR_RED));
    writeTexture("sheet.png", platform::Image(64, 64, COLOUR_BLUE));
    writeTexture("late.png", platform::Image(40, 40, COLOUR_GREEN));
    writeTexture("menu.png", platform::Image(16, 16, COLOUR_BLACK));
    const fs::path folder = fs::path(dataDir) / "assets" / "textures";
    std::ofstream(folder / "noise.png", std::ios::binary) << std::string(4096, '\x5a');
    EXPECT_EQ(textures().loadTexture("menu.png"), 1);

    textures().prefetch({ "HUD.png", "sheet.png", "menu.png", "nowhere.png", "noise.png", "hud.png" });
    EXPECT_EQ(textures().prefetchCount(), 2u);
    makeAllPrefetched(textures());
    EXPECT_EQ(textures().prefetchCount(), 0u);
    EXPECT_EQ(textures().keptBytes(), size_t((512 * 32 + 64 * 64) * 4));
    EXPECT_EQ(textures().textureCount(), 2u) << "kept, not loaded";

    textures().prefetch({ "late.png" });
    textures().releaseAll();
    fs::remove(folder / "hud.png");
    fs::remove(folder / "sheet.png");
    EXPECT_EQ(textures().loadTexture("sheet.png"), 1);
    EXPECT_EQ(textures().loadTexture("hud.png"), 2);
    EXPECT_EQ(textures().loadTexture("late.png"), 3);
    EXPECT_EQ(textures().textureWidth(2), 512u);
    EXPECT_EQ(textures().prefetchCount(), 0u);
    textures().finishLoads();
    const int hud = textures().createRegion(2, cTexRect {});
    const int late = textures().createRegion(3, cTexRect {});
    textures().drawRegion(hud, 10, 10, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    textures().drawRegion(late, 10, 100, COLOUR_WHITE, 0.0f, 1.0f, 1.0f, false);
    const platform::Image f = frame();
    EXPECT_EQ(f.at(309, 29), COLOUR_RED);
    EXPECT_EQ(f.at(49, 139), COLOUR_GREEN);
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 600, 90 }), (cScreenRect { 10, 10, 310, 30 }));
}

// Fetching ahead never costs what is kept already: a prefetched picture that does not fit
// the budget beside it is let go instead.
TEST_F(TextureManagerTest, PrefetchingNeverPushesOutKeptTextures)
{
    writeTexture("kept.png", platform::Image(64, 64, COLOUR_RED));
    writeTexture("big.png", platform::Image(128, 128, COLOUR_BLUE));
    textures().setKeptBudget(2 * 64 * 64 * 4);
    textures().loadTexture("kept.png");
    textures().releaseAll();
    textures().prefetch({ "big.png" });
    makeAllPrefetched(textures());
    EXPECT_EQ(textures().keptBytes(), size_t(64 * 64 * 4));
    const fs::path folder = fs::path(dataDir) / "assets" / "textures";
    fs::remove(folder / "kept.png");
    EXPECT_EQ(textures().loadTexture("kept.png"), 1);
    EXPECT_EQ(textures().loadTexture("big.png"), 2) << "loaded from its file as usual";
    textures().finishLoads();
    EXPECT_NE(textures().getTexture(2), nullptr);
}

} // namespace
