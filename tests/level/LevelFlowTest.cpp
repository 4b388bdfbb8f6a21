/*
 * Drives the game state manager through entering, restarting, warping out of, finishing and
 * leaving real levels, and checks state ids, score, lives and map position. An entrance or exit
 * call only posts a request id. serve() then runs setupRequestedState as the next frame would, so
 * each test calls an entrance, serves it and then inspects the state. The fixture points the data
 * directory at the source tree and publishes a button manager before any level is entered, and on
 * teardown it drops the level's content before those services.
 */
#include "actors/Player.h"
#include "app/App.h"
#include "engine/platform/Harness.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "level/LevelEntry.h"
#include "level/LevelSetups.h"
#include "level/Trigger.h"
#include "level/WorldFixture.h"

// Entering, restarting, warping out of and leaving the real levels, set up from the
// committed level files.
class LevelFlowTest : public WorldTest {
protected:
    // The data directory must be set before any setup reads a level file. The button manager is
    // published through gButtonManager for the code under test to reach.
    void SetUp() override
    {
        WorldTest::SetUp();
        platform::harness().dataDir = TOBRIN_SOURCE_DIR;
        buttons = std::make_unique<cButtonManager>(&graphics());
        gButtonManager = buttons.get();
    }
    void TearDown() override
    {
        // The level's content goes before the services it was made with.
        state.reset();
        // The global is cleared before the manager is destroyed, so it never points at a freed
        // manager.
        gButtonManager = nullptr;
        buttons.reset();
        WorldTest::TearDown();
    }

    // Runs the setup the state id asks for, as the next frame would.
    void serve()
    {
        // The state id must still be a pending request. Otherwise serve() fails the test instead
        // of running a setup from a play state.
        ASSERT_TRUE(isRequest(gsm().stateId)) << gsm().stateId;
        gsm().setupRequestedState();
    }

    std::unique_ptr<cButtonManager> buttons;

    // Posts the entrance's request and serves it, then requires the expected play state and a
    // spawned player before the test goes on.
    void enterAndPlay(Callback entrance, int playState)
    {
        entrance();
        serve();
        ASSERT_EQ(gsm().stateId, playState);
        ASSERT_NE(gsm().player, nullptr);
    }
};

TEST_F(LevelFlowTest, RestartAfterDeathKeepsThePointsScoredBeforeIt)
{
    enterAndPlay(enterLevel11, STATE_LEVEL_1_1);
    // Of the 1300 points, 300 were scored in this level. Restarting after death keeps all 1300,
    // clears levelScore and leaves lives as they were after the death.
    gsm().score = 1300;
    gsm().levelScore = 300;
    gsm().lives = 2;
    gsm().player->setDead(true);
    const int livesLeft = gsm().lives;

    gsm().reentryCallback();
    EXPECT_EQ(gsm().stateId, requestFor(STATE_LEVEL_1_1));
    serve();

    EXPECT_EQ(gsm().stateId, STATE_LEVEL_1_1);
    EXPECT_EQ(gsm().score, 1300);
    EXPECT_EQ(gsm().levelScore, 0);
    EXPECT_EQ(gsm().lives, livesLeft);
    EXPECT_FALSE(gsm().player->isDead());
}

TEST_F(LevelFlowTest, RestartOfALivingPlayerForfeitsTheLevelsPointsAndTheLivesTheyEarned)
{
    enterAndPlay(enterLevel11, STATE_LEVEL_1_1);
    // 1800 before the level; its 300 points crossed 2000 and earned a life.
    gsm().score = 2100;
    gsm().levelScore = 300;
    gsm().lives = 4;
    gsm().extraLivesAwarded = 2;

    gsm().reentryCallback(); // the pause menu's Restart
    serve();

    // The restart takes the level's points back, 2100 - 300 = 1800, and with them the life those
    // points earned: lives go from 4 to 3 and extraLivesAwarded from 2 to 1.
    EXPECT_EQ(gsm().score, 1800);
    EXPECT_EQ(gsm().lives, 3);
    EXPECT_EQ(gsm().extraLivesAwarded, 1);
    EXPECT_EQ(gsm().levelScore, 0);
}

// One case per warp level: the level entered, its play state, its beaten-flag index, and the state
// and entrance of the bonus level the warp must request.
struct WarpCase {
    const char* name;
    Callback level;
    int levelState;
    int flag;
    int bonusState;
    Callback bonusEntrance;
};

class WarpTest : public LevelFlowTest, public ::testing::WithParamInterface<WarpCase> { };

TEST_P(WarpTest, ScoresTheLevelLeftWithoutFinishingIt)
{
    const WarpCase& c = GetParam();
    enterAndPlay(c.level, c.levelState);
    gsm().score = 1500;
    gsm().levelScore = 500;
    gsm().drawAllowance = 60; // 40 blocks drawn
    // The clock is moved 120 s on, so no time bonus is left when the warp tallies the level.
    advanceMs(120'000);

    warpToBonusLevel();
    EXPECT_EQ(gsm().stateId, requestFor(c.bonusState));
    EXPECT_EQ(gsm().reentryCallback, c.bonusEntrance);
    // No time bonus after 120 s, a draw bonus of 2 × 60.
    EXPECT_EQ(gsm().levelScore, 620);
    // The 120-point draw bonus goes into both totals: levelScore 500 → 620 and score 1500 → 1620.
    EXPECT_EQ(gsm().score, 1620);
    // Warping out scores the level but neither marks it beaten nor counts it.
    EXPECT_EQ(gsm().beatenFlags[c.flag], 0);
    EXPECT_EQ(gsm().levelsBeaten, 0);

    serve();
    EXPECT_EQ(gsm().stateId, c.bonusState);
    EXPECT_EQ(gsm().collectibleTotal, 0);
    EXPECT_TRUE(gsm().allBebosCollected()) << "a bonus level's exit is open from the start";
    // Entering the bonus level starts a fresh levelScore but keeps the running score.
    EXPECT_EQ(gsm().levelScore, 0);
    EXPECT_EQ(gsm().score, 1620);
}

INSTANTIATE_TEST_SUITE_P(BonusLevels, WarpTest,
    ::testing::Values(
        WarpCase { "From12", enterLevel12, STATE_LEVEL_1_2, LEVEL_INDEX_1_2, STATE_LEVEL_2_2, enterLevel22 },
        WarpCase { "From21", enterLevel21, STATE_LEVEL_2_1, LEVEL_INDEX_2_1, STATE_LEVEL_3_2, enterLevel32 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFlowTest, TheBlackPowerUpLeadsNowhereOutsideTheWarpLevels)
{
    enterAndPlay(enterLevel11, STATE_LEVEL_1_1);
    gsm().levelScore = 200;
    // From level 1-1 the warp posts no request and tallies nothing, so both the state and
    // levelScore stay as they were.
    warpToBonusLevel();
    EXPECT_EQ(gsm().stateId, STATE_LEVEL_1_1);
    EXPECT_EQ(gsm().levelScore, 200);
}

TEST_F(LevelFlowTest, ExitLevelPutsThePlayerBackAtTheEntranceItCameThrough)
{
    struct Case {
        Callback entrance;
        int playState;
        int beatenFlag; // -1: nothing beaten
        int position;
    };
    // A bonus level sends the player back to the level they warped from (2-2 to 1-2, 3-2 to 2-1),
    // unless the bonus level itself is beaten, in which case they go to its own map position.
    // Level 3-1 always goes back to its own position. All beaten flags are cleared before each
    // case.
    const Case cases[] = {
        { enterLevel22, STATE_LEVEL_2_2, -1, LEVEL_INDEX_1_2 },
        { enterLevel22, STATE_LEVEL_2_2, LEVEL_INDEX_2_2, LEVEL_INDEX_2_2 },
        { enterLevel32, STATE_LEVEL_3_2, -1, LEVEL_INDEX_2_1 },
        { enterLevel32, STATE_LEVEL_3_2, LEVEL_INDEX_3_2, LEVEL_INDEX_3_2 },
        { enterLevel31, STATE_LEVEL_3_1, -1, LEVEL_INDEX_3_1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playState);
        for (uint8_t& flag : gsm().beatenFlags)
            flag = 0;
        if (c.beatenFlag >= 0)
            gsm().beatenFlags[c.beatenFlag] = 1;
        enterAndPlay(c.entrance, c.playState);
        gsm().score = 900;
        gsm().levelScore = 400;

        exitLevelToOverworld();
        EXPECT_EQ(gsm().mapPosition, c.position);
        // Leaving forfeits the level's points: 900 - 400 = 500.
        EXPECT_EQ(gsm().score, 500);
        EXPECT_EQ(gsm().stateId, requestFor(STATE_OVERWORLD));
    }
}

TEST_F(LevelFlowTest, FinishingALevelAgainKeepsTheCountOfLevelsBeaten)
{
    // The second pass replays an already-beaten level. levelsBeaten must stay at 1, so a level is
    // counted only the first time it is beaten, and firstTimeThrough is cleared on each pass.
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        enterAndPlay(enterLevel21, STATE_LEVEL_2_1);
        gsm().firstTimeThrough = 1;
        onLevelComplete();
        EXPECT_EQ(gsm().levelsBeaten, 1);
        EXPECT_EQ(gsm().beatenFlags[LEVEL_INDEX_2_1], 1);
        EXPECT_EQ(gsm().mapPosition, LEVEL_INDEX_2_1);
        EXPECT_EQ(gsm().firstTimeThrough, 0);
        EXPECT_EQ(gsm().stateId, requestFor(STATE_SCORE_TALLY));
    }
}

TEST_F(LevelFlowTest, EverySetupPlacesItsLevelsContentAndStartsPlay)
{
    struct Case {
        Callback entrance;
        int playState;
        int bebos;
        int timeLimit;
        int blocks;
    };
    // Per level: the bebo count, the time limit as read from the timer's duration, and the block
    // drawer's capacity. The two bonus levels have no bebos.
    const Case cases[] = {
        { enterTutorial, STATE_TUTORIAL, 3, 604, 40 },
        { enterLevel11, STATE_LEVEL_1_1, 2, 604, 40 },
        { enterLevel12, STATE_LEVEL_1_2, 4, 354, 50 },
        { enterLevel21, STATE_LEVEL_2_1, 6, 354, 75 },
        { enterLevel31, STATE_LEVEL_3_1, 10, 504, 100 },
        { enterLevel22, STATE_LEVEL_2_2, 0, 254, 75 },
        { enterLevel32, STATE_LEVEL_3_2, 0, 254, 75 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playState);
        enterAndPlay(c.entrance, c.playState);
        EXPECT_EQ(gsm().collectibleTotal, c.bebos);
        EXPECT_EQ(int(gsm().timeLimitTimer.duration), c.timeLimit);
        EXPECT_EQ(gsm().blockDrawer.capacity, c.blocks);
        // The tutorial's exit trigger leads to the overworld, and every other level's exit trigger
        // completes the level. The first trigger in the auto list is taken to be the level's exit.
        const Callback levelEnd = c.playState == STATE_TUTORIAL ? enterOverworld : onLevelComplete;
        EXPECT_EQ(cAutoList<cTrigger>::first()->callback, levelEnd);
        // Each setup stores its own entrance as the reentry callback, so a restart reruns the same
        // setup.
        EXPECT_EQ(gsm().reentryCallback, c.entrance);
    }
}
