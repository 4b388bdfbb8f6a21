#include "levelcheck/Reach.h"

#include "actors/Player.h"
#include "engine/Graphics.h"
#include "engine/TileGrid.h"
#include "level/WorldFixture.h"
#include "levelcheck/LevelCheck.h"

#include <string>
#include <vector>

namespace {

class ReachTest : public WorldTest { };

// 24 columns, 12 rows: a floor (row 11) split by a wall six cells high at column 10, too
// high for a normal jump (about four cells). The player starts on the left at column 2.
const std::vector<std::string> kWalledMap = {
    "........................",
    "........................",
    "........................",
    "........................",
    "........................",
    "..........#.............",
    "..........#.............",
    "..........#.............",
    "..........#.............",
    "..........#.............",
    "..........#.............",
    "########################",
};
constexpr float FLOOR_TOP = 11 * 32.0f;

// A Bebo's circle with its cage standing on the floor at column `column`.
ReachTarget beboAt(int column)
{
    return ReachTarget { "", cCircle { column * 32.0f + 36.0f, FLOOR_TOP - 36.0f, 36.0f }, true };
}

TEST_F(ReachTest, FindsWhatTheControlsReachAndOnlyThat)
{
    struct Case {
        int crayon;
        int leftBebo, rightBebo, highPoint; // blocks needed, -1 unreachable
        const char* what;
    };
    const Case cases[] = {
        { 0, 0, -1, -1, "without the crayon the wall keeps the right Bebo out of reach" },
        { 40, 0, 2, 1, "crayon blocks drawn under the feet climb the wall" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadMap(kWalledMap);
        cPlayer* player = makePlayer(64.0f, FLOOR_TOP - 96.0f);
        gsm().player = player;
        advanceFrame();

        // A point three cells above the walking player's head: out of a jump's reach.
        const ReachTarget high { "", cCircle { 200.0f, FLOOR_TOP - 97.0f - 150.0f, 10.0f }, false };
        ReachOptions options;
        options.crayonCapacity = c.crayon;
        options.levelHeight = 12 * 32.0f;
        const ReachResult result = searchReach(*player, { beboAt(4), beboAt(18), high }, {}, options);

        ASSERT_EQ(result.blocksNeeded.size(), 1u);
        const std::vector<int>& needed = result.blocksNeeded[0];
        EXPECT_EQ(needed[0], c.leftBebo);
        if (c.rightBebo < 0)
            EXPECT_EQ(needed[1], -1);
        else
            EXPECT_GE(needed[1], 1);
        if (c.highPoint < 0)
            EXPECT_EQ(needed[2], -1);
        else
            EXPECT_GE(needed[2], 1);
        // The search puts the player back where it found it.
        EXPECT_FLOAT_EQ(player->getX(), 64.0f);
        gsm().player = nullptr;
        gsm().entityManager.clear();
    }
}

TEST_F(ReachTest, EachStartOnOneMapGetsItsOwnAnswer)
{
    loadMap(kWalledMap);
    cPlayer* player = makePlayer(64.0f, FLOOR_TOP - 96.0f);
    gsm().player = player;
    advanceFrame();

    ReachOptions options;
    options.levelHeight = 12 * 32.0f;
    const std::vector<ReachStart> starts = { { 64.0f, FLOOR_TOP - 96.0f }, { 600.0f, FLOOR_TOP - 96.0f } };
    const ReachResult result = searchReach(*player, { beboAt(4), beboAt(18) }, starts, options);

    ASSERT_EQ(result.blocksNeeded.size(), 2u);
    EXPECT_EQ(result.blocksNeeded[0], (std::vector<int> { 0, -1 }));
    EXPECT_EQ(result.blocksNeeded[1], (std::vector<int> { -1, 0 }));
    gsm().player = nullptr;
}

} // namespace

// 24 columns, 12 rows: a ledge (row 5, columns 0-9) over a floor (row 11). The jump steps
// off the ledge's east end and lands on the floor at column 14.
TEST_F(ReachTest, AnArrowBesideTheTakeOffAnnouncesALandingOutOfView)
{
    std::vector<std::string> rows(12, std::string(24, '.'));
    rows[5].replace(0, 10, std::string(10, '#'));
    rows[11] = std::string(24, '#');
    RouteJump jump;
    jump.fromX = 8 * 32.0f - 24.0f;
    jump.fromY = 5 * 32.0f - 96.0f;
    jump.toX = 14 * 32.0f - 24.0f;
    jump.toY = 11 * 32.0f - 96.0f;
    jump.landingInView = false;
    const std::vector<ArrowTile> arrows = arrowTilesOf("snowy_tiles.png");

    struct Case {
        int type, column, row;
        float cameraX;
        bool announced;
        const char* what;
    };
    const Case cases[] = {
        { 63, 9, 4, 0.0f, true, "a down-right arrow at the ledge's end" },
        { 54, 9, 4, 0.0f, true, "a down arrow at the ledge's end" },
        { 62, 9, 4, 0.0f, false, "an arrow pointing away from the landing" },
        { 63, 9, 1, 0.0f, false, "an arrow four rows above the take-off" },
        { 63, 9, 4, 320.0f, false, "an arrow off the screen at take-off" },
        { 20, 9, 4, 0.0f, false, "a tile that is no arrow" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadMap(rows);
        cTile& cell = gGraphics->getTileGrid()->cellAt(uint32_t(c.column), uint32_t(c.row));
        cell.setTileType(c.type);
        cell.solid = false;
        jump.cameraX = c.cameraX;
        EXPECT_EQ(announcedByArrow(jump, arrows), c.announced);
    }
    // Only the snowy sheet draws these four arrows; elsewhere its cell holds a star.
    EXPECT_EQ(arrowTilesOf("grassy_tiles.png").size(), 2u);
}
