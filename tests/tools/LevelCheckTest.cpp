#include "levelcheck/Reach.h"

#include "actors/Player.h"
#include "level/WorldFixture.h"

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
