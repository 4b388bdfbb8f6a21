/*
 * Loads level files through the game state manager into the tile grid and checks what a load
 * builds and what it clears. The cells.tbnl and cells_oneline.tbnl fixtures are 5 × 3 maps.
 * levelCells snapshots all fifteen cells, so two loads, or the grid before and after a refused
 * file, can be compared whole. The tests show that a load replaces the grid, the exit trigger and
 * its sparkle, the fonts and the collectible counters. They also show that a refused load leaves
 * all of these as they were, along with the texture and region counts.
 */
#include "engine/FontManager.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "level/Conveyor.h"
#include "level/PowerUp.h"
#include "level/Trigger.h"
#include "level/WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Holds the cTile fields the tests compare. The defaulted == lets whole cells and vectors of cells
// be compared in one step.
struct CellState {
    bool solid, visible, foreground;
    int type, pixelX, pixelY;
    bool operator==(const CellState&) const = default;
};

CellState stateOf(const cTile& cell)
{
    return { cell.solid, cell.visible, cell.foreground, cell.tileType, cell.pixelX, cell.pixelY };
}

class LevelLoaderTest : public WorldTest {
protected:
    // The fixture levels are 5 × 3 cells.
    std::vector<CellState> levelCells()
    {
        std::vector<CellState> cells;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                cells.push_back(stateOf(grid().cellAt(c, r)));
        return cells;
    }

    static std::string fixtureText(const std::string& name)
    {
        std::ifstream in(std::filesystem::path(TOBRIN_SOURCE_DIR) / "tests" / "fixtures" / "levels" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static cTrigger* firstTrigger() { return cAutoList<cTrigger>::first(); }
};

TEST_F(LevelLoaderTest, CellItemsReachTheTileGrid)
{
    // The camera is moved off the origin so the final frame check can show the loading picture is
    // drawn at the screen's corner anyway.
    graphics().camera = { 500, 500 };
    ASSERT_TRUE(gsm().loadLevelFile("cells.tbnl"));
    struct Case {
        int column, row;
        CellState expected;
        const char* what;
    };
    // The pixel position is column × 32 and row × 32, so cell (4, 1) sits at (128, 32).
    const Case cases[] = {
        { 0, 0, { false, false, false, 64, 0, 0 }, "F 64 F: empty air" },
        { 1, 0, { true, false, false, 64, 32, 0 }, "T 64 F: an invisible wall" },
        { 2, 0, { false, false, true, -1, 64, 0 }, "F -1 T: invisible, yet foreground" },
        { 3, 0, { true, true, true, 5, 96, 0 }, "T 5 T: a solid foreground tile" },
        { 4, 0, { false, true, false, 5, 128, 0 }, "t 5 t: lower case is not T" },
        { 4, 1, { true, true, false, 63, 128, 32 }, "the last tile of the sheet" },
        { 0, 2, { true, true, false, 0, 0, 64 }, "the first cell of the last row" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(stateOf(grid().cellAt(c.column, c.row)), c.expected) << c.what;

    // The level is 5 × 32 = 160 pixels wide and 3 × 32 = 96 high.
    EXPECT_EQ(gsm().levelWidth, 160);
    EXPECT_EQ(gsm().levelHeight, 96);
    EXPECT_EQ(grid().getWidth(), 5u);
    EXPECT_EQ(grid().getHeight(), 3u);
    EXPECT_EQ(gsm().playerStartX, 32);
    EXPECT_EQ(gsm().playerStartY, 0);

    ASSERT_EQ(cAutoList<cTrigger>::count(), 1u);
    const cTrigger* exit = firstTrigger();
    EXPECT_EQ(exit->kind, TRIGGER_KIND_LEVEL_END);
    EXPECT_FLOAT_EQ(exit->getCircle().x, 96);
    EXPECT_FLOAT_EQ(exit->getCircle().y, 32);
    EXPECT_FLOAT_EQ(exit->getCircle().radius, 30);
    // The file alone gives the exit no callback, so it holds missingCallback.
    EXPECT_EQ(exit->callback, missingCallback);

    ASSERT_NE(gsm().levelEndEffect, nullptr);
    EXPECT_FLOAT_EQ(gsm().levelEndEffect->getX(), 96);
    EXPECT_EQ(gsm().levelEndEffect->count, 200u);
    EXPECT_FALSE(gsm().levelEndEffect->isAnimated());

    EXPECT_EQ(fonts().fontCount(), 4u) << "the built-in font and fonts 1 to 3";
    EXPECT_EQ(fonts().installedFiles(),
        (std::vector<std::string> { "assets\\fonts\\Gadzoox.ttf", "assets\\fonts\\Seriffic Grunge.ttf",
            "assets\\fonts\\Seriffic Grunge.ttf" }));
    EXPECT_TRUE(gsm().wipeActive);
    EXPECT_EQ(gsm().wipeIndex, 0u);
    EXPECT_FLOAT_EQ(gsm().wipeTiles[0].getX(), -800);
    EXPECT_FLOAT_EQ(gsm().wipeTiles[5].getY(), -250);

    // The loading picture was presented on black, at the screen's corner whatever the camera.
    platform::Image shown = frame();
    EXPECT_TRUE(coloursNear(shown.at(400, 300), COLOUR_BLACK));
    EXPECT_TRUE(coloursNear(shown.at(10, 10), COLOUR_WHITE)) << "the missing picture's plain rectangle";

    const std::vector<CellState> rowPerLine = levelCells();
    // The one-line fixture must produce exactly the snapshot taken from the row-per-line file.
    ASSERT_TRUE(gsm().loadLevelFile("cells_oneline.tbnl"));
    EXPECT_EQ(levelCells(), rowPerLine) << "the same map on one line loads the same";
}

TEST_F(LevelLoaderTest, ASecondLoadLeavesNothingOfTheFirst)
{
    ASSERT_TRUE(gsm().loadLevelFile("cells.tbnl"));
    cTrigger* firstExit = firstTrigger();
    // What a level setup and a played level add on top of the file.
    new cPowerUp(COLOUR_RED, 50, 50, powerUpRed);
    new cConveyor(1, 2, 3, 1);
    fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    gsm().collectibleTotal = 6;
    gsm().collectedCount = 4;
    grid().cellAt(10, 10).solid = true;
    grid().cellAt(10, 10).visible = true;

    ASSERT_TRUE(gsm().loadLevelFile("cells.tbnl"));
    EXPECT_EQ(cAutoList<cTrigger>::count(), 1u);
    EXPECT_EQ(firstTrigger()->kind, TRIGGER_KIND_LEVEL_END);
    // The reload makes a new exit trigger rather than keeping the old one.
    EXPECT_NE(firstTrigger(), firstExit);
    EXPECT_EQ(cAutoList<cConveyor>::count(), 0u);
    EXPECT_EQ(particles().effectCount(), 2u) << "the built-in effect and the new exit sparkle";
    EXPECT_EQ(fonts().fontCount(), 4u);
    EXPECT_TRUE(fonts().hasFont(3));
    EXPECT_FALSE(fonts().hasFont(4)) << "font ids restart at 1";
    EXPECT_EQ(gsm().collectedCount, 0);
    EXPECT_EQ(gsm().collectibleTotal, 0);
    // Cell (10, 10) lies outside the 5 × 3 level, so clearing it shows the whole grid is reset,
    // not only the new level's area.
    EXPECT_FALSE(grid().cellAt(10, 10).solid) << "cells outside the new level are cleared";
    EXPECT_FALSE(grid().cellAt(10, 10).visible);
}

TEST_F(LevelLoaderTest, AnInvalidFileChangesNothing)
{
    const std::string valid = fixtureText("cells.tbnl");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text; // empty: no such file
    };
    // The cases cover a missing file, a long head name, a malformed size and start, out-of-range
    // sizes, a short map and an empty file.
    const Case cases[] = {
        { "no such file", "" },
        { "a head line over 31 characters", replaced("grassy_tiles.png", std::string(32, 'x')) },
        { "a size that is not two integers", replaced("5 3\n", "5 x\n") },
        { "a start that is not two integers", replaced("32 0\n", "32\n") },
        { "no columns", replaced("5 3\n", "0 3\n") },
        { "more rows than the grid", replaced("5 3\n", "5 501\n") },
        { "fewer cells than the size", replaced("T3F,T4F,", "T3F,") },
        { "an empty file", "\n" },
    };

    // Extra state is added after a valid load, so any partial work by a refused load shows up as a
    // change in some count.
    ASSERT_TRUE(gsm().loadLevelFile("cells.tbnl"));
    new cConveyor(1, 2, 3, 1);
    fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    gsm().collectibleTotal = 6;
    gsm().collectedCount = 4;
    // A successful load turns the wipe on, so wipeActive still false proves each refused load
    // stopped before starting its wipe.
    gsm().wipeActive = false;
    const std::vector<CellState> cells = levelCells();
    const size_t textures = this->textures().textureCount();
    const size_t regions = this->textures().regionCount();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases with empty text write no file, so loading absent.tbnl fails for want of a file.
        const std::string name = c.text.empty() ? "absent.tbnl" : "invalid.tbnl";
        if (!c.text.empty())
            writeLevel(name, c.text);
        EXPECT_FALSE(gsm().loadLevelFile(name));
        EXPECT_EQ(levelCells(), cells);
        EXPECT_EQ(gsm().levelWidth, 160);
        EXPECT_EQ(grid().getWidth(), 5u);
        EXPECT_EQ(cAutoList<cTrigger>::count(), 1u);
        EXPECT_EQ(cAutoList<cConveyor>::count(), 1u);
        // Five fonts: the four from the valid load plus the one loaded after it.
        EXPECT_EQ(fonts().fontCount(), 5u);
        EXPECT_EQ(particles().effectCount(), 2u);
        EXPECT_EQ(this->textures().textureCount(), textures);
        EXPECT_EQ(this->textures().regionCount(), regions);
        EXPECT_EQ(gsm().collectedCount, 4);
        EXPECT_FALSE(gsm().wipeActive);
    }
}

} // namespace
