/*
 * Checks the win, lose and score-tally screens. It runs the game headless in this process with a
 * per-process scratch save folder, stepping it through mainLoopStep on a virtual clock. A separate
 * run test starts the game as its own process with a start state and an input script. It then
 * reads the per-frame trace, indexed by frame, to check the tally's continue button and escape on
 * the win and lose screens.
 */
#include "app/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Window.h"
#include "game/GameStateManager.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The game itself, in this process and headless, with a scratch save folder.
class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time apart.
        // Removing the folder first clears anything an earlier run left.
        saves = fs::temp_directory_path() / ("tobrin-results-" + std::to_string(getpid()));
        fs::remove_all(saves);
        platform::harness() = platform::HarnessOptions {};
        platform::harness().headless = true;
        platform::harness().dataDir = TOBRIN_SOURCE_DIR;
        platform::harness().saveDir = saves.string();
        platform::useVirtualClock();
        ASSERT_TRUE(createAppWindow("Tobrin", 800, 600));
        initServices();
        ASSERT_TRUE(appRunning);
    }
    void TearDown() override
    {
        shutdownServices();
        platform::destroyWindow(mainWindow);
        mainWindow = nullptr;
        fs::remove_all(saves);
        platform::harness() = platform::HarnessOptions {};
    }
    void frame()
    {
        platform::advanceVirtualClockPast(FRAME_PERIOD);
        // Unlike MenuScreenTest, this runs the game's own frame step rather than the state
        // manager's calls one by one.
        mainLoopStep();
    }
    fs::path saves;
};

TEST_F(ResultsTest, WinningSavesEveryLevelBeatenThenClearsTheFlags)
{
    cGameStateManager& gsm = *gGameStateManager;
    gsm.saveSlot = 2;
    gsm.score = 9000;
    gsm.highScore = 4000;
    for (auto& flag : gsm.beatenFlags)
        flag = 1;
    gsm.stateId = 19;
    frame();
    EXPECT_EQ(gsm.stateId, STATE_WIN);
    // The score of 9000 beat the old high score of 4000, so winning raised it.
    EXPECT_EQ(gsm.highScore, 9000);
    std::string save;
    // Slot 2 is saved as file2.sav in the scratch folder.
    ASSERT_TRUE(platform::readWholeFile((saves / "file2.sav").string(), save));
    EXPECT_NE(save.find("Level 3-2 Beaten:\n1\n"), std::string::npos);
    EXPECT_NE(save.find("HighScore:\n9000\n"), std::string::npos);
    // The flags are cleared only after being written, since the save still shows a level as
    // beaten.
    for (auto flag : gsm.beatenFlags)
        EXPECT_EQ(flag, 0);
}

TEST_F(ResultsTest, TheTallyScoresTheLevelOnceAndLosingZeroesTheScore)
{
    cGameStateManager& gsm = *gGameStateManager;
    gsm.worldNumber = 1;
    gsm.levelNumber = 1;
    gsm.score = 500;
    gsm.levelScore = 500;
    gsm.drawAllowance = 90;
    gsm.levelStopwatch.resetWithDuration(0.0f);
    gsm.stateId = 17;
    frame();
    // The second frame runs the tally again, and the score must not grow a second time.
    frame();
    EXPECT_EQ(gsm.stateId, STATE_SCORE_TALLY);
    EXPECT_EQ(gsm.score, 500 + 1000 + 180) << "scored once, however many frames the tally shows";
    EXPECT_EQ(gsm.levelStopwatch.elapsed(), 0.0f);

    gsm.stateId = 21;
    frame();
    EXPECT_EQ(gsm.stateId, STATE_LOSE);
    EXPECT_EQ(gsm.score, 0);
    // Losing zeroes both the running score and the level's score.
    EXPECT_EQ(gsm.levelScore, 0);
}

TEST(ResultsRunTest, ContinueOnTheTallyEntersTheOverworldAndEscapeLeavesWinAndLose)
{
    // The mouse sits at 400, 475 from frame 5, the button goes down at frame 10 and comes up at
    // 11.
    std::string click = writeTempFile("continue.script", "5 mouse 400 475\n10 button 0 down\n11 button 0 up\n");
    GameRun tally = runGame({ "--headless", "--frames", "20", "--start", "17", "--script", click });
    ASSERT_EQ(tally.exitCode, 0) << tally.err;
    EXPECT_EQ(traceInt(tally.trace[0], "state"), 16);
    // Frame 11, the release, already shows the new state.
    EXPECT_EQ(traceInt(tally.trace[11], "state"), 39);
    // The time bonus takes the score past a thousand: the tally opens on an extra life.
    EXPECT_EQ(traceField(tally.trace[0], "sounds"), "[\"extra_life.wav\",\"wave.mp3\"]");

    std::string escape = writeTempFile("escape.script", "5 key ESCAPE down\n6 key ESCAPE up\n");
    for (const char* start : { "19", "21" }) {
        GameRun run = runGame({ "--headless", "--frames", "8", "--start", start, "--script", escape });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // For both starts, the escape frame shows state 3 and the frame after it state 2.
        EXPECT_EQ(traceInt(run.trace[5], "state"), 3) << start;
        EXPECT_EQ(traceInt(run.trace[6], "state"), 2) << start;
    }
}

} // namespace
