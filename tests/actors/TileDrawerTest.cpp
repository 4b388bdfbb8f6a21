#include "actors/TileDrawer.h"

#include "actors/Controls.h"
#include "actors/Input.h"
#include "actors/Player.h"
#include "engine/TileGrid.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Image.h"
#include "engine/platform/InputDevice.h"
#include "level/Floor.h"
#include "level/WorldFixture.h"
#include "support/RunGame.h"

#include <functional>

namespace {

// The crayon under a scripted mouse, on a room whose air is rows 0 .. 13.
class TileDrawerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<std::string> map(14, "................");
        map[3] = "......#.........";
        map.push_back("################");
        map.push_back("################");
        loadMap(map);
        // The crayon block's look: six 32 × 32 frames, the first held 4 s (the HUD's set-up).
        writeTexture("fading_block.png", platform::Image(192, 32, 0xFFFFFFFF));
        gsm().levelFrame.setupHud();
        gsm().player = makePlayer(400, 352);
        gsm().blockDrawer.reset(40);
    }
    void TearDown() override
    {
        input.release();
        platform::unloadInputScript();
        gInput = nullptr;
        WorldTest::TearDown();
    }

    // Holds the left button over cell (column, row) and makes one drawing attempt.
    bool drawAt(int column, int row)
    {
        std::string script = "0 button 0 down\n0 mouse " + std::to_string(column * 32 + 16) + " "
            + std::to_string(row * 32 + 16) + "\n";
        std::string error;
        EXPECT_TRUE(platform::loadInputScript(writeTempFile("crayon.script", script), error)) << error;
        // The device stays open across scripts: the cursor follows the mouse's moves.
        if (!gInput) {
            EXPECT_EQ(input.init(window), S_OK);
            gInput = &input;
        }
        platform::setCurrentFrame(0);
        input.poll();
        return gsm().blockDrawer.tryDraw();
    }

    cTile& cell(int column, int row) { return grid().cellAt(uint32_t(column), uint32_t(row)); }

    cInput input;
};

TEST_F(TileDrawerTest, TheCrayonRedrawsRefusedFadedAndDugCellsButNothingThatShows)
{
    // A block drawn now and left to fade: 4 s on its first frame, then five of 150 ms, each
    // frame moving on at an update once its time is up.
    ASSERT_TRUE(drawAt(2, 5));
    for (int ms = 0; ms < 6000; ms += 100) {
        advanceMs(100);
        grid().updateAll();
    }
    ASSERT_FALSE(cell(2, 5).isVisible()) << "faded";
    ASSERT_FALSE(cell(2, 5).solid);
    // A refused cell: someone stood in it when it was drawn.
    cPlayer* inTheWay = makePlayer(4 * 32, 5 * 32);
    const int beforeRefusal = gsm().blockDrawer.used;
    drawAt(4, 6);
    ASSERT_EQ(cell(4, 6).tileType, CRAYON_REFUSED);
    EXPECT_FALSE(cell(4, 6).solid);
    EXPECT_EQ(gsm().blockDrawer.used, beforeRefusal) << "a refusal costs nothing";
    inTheWay->setPosition(600, 100);
    // A breakable cell dug away.
    new cFloor(7.0f, 14.0f, 1);
    stampFloors();
    ASSERT_TRUE(digBreakable(grid(), 8, 14));
    // A block still showing.
    ASSERT_TRUE(drawAt(10, 5));

    struct Case {
        int column, row;
        bool drawn;
        const char* what;
    };
    const Case cases[] = {
        { 2, 5, true, "a faded crayon block" },
        { 4, 6, true, "a refused cell" },
        { 8, 14, true, "a dug breakable cell" },
        { 12, 5, true, "empty air" },
        { 10, 5, false, "a crayon block still showing" },
        { 6, 3, false, "a tile of the map" },
        { 9, 14, false, "solid ground" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int used = gsm().blockDrawer.used;
        EXPECT_EQ(drawAt(c.column, c.row), c.drawn);
        EXPECT_EQ(gsm().blockDrawer.used, used + (c.drawn ? 1 : 0));
        if (c.drawn) {
            EXPECT_EQ(cell(c.column, c.row).tileType, CRAYON_CELL);
            EXPECT_TRUE(cell(c.column, c.row).solid);
            EXPECT_TRUE(cell(c.column, c.row).isVisible());
            EXPECT_EQ(cell(c.column, c.row).width, 32) << "a drawn cell measures one tile";
            EXPECT_EQ(cell(c.column, c.row).height, 32);
        }
    }
}

} // namespace
