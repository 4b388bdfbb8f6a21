#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Progress {
    int score = 0;
    std::array<int, 6> beaten {}; // by level index: 1-1, 1-2, 2-1, 3-1, 2-2, 3-2
    int mapPosition = 50;
    int background = 1;
    int firstTime = 1;
    int levelsBeaten = 0;
    int lives = 3;
    int highScore = 0;
};

// A save file as the game writes it: the flags go by level name, so 2-2 comes before 3-1.
std::string saveText(const Progress& p)
{
    std::ostringstream out;
    out << "Score:\n"
        << p.score << "\nLevel 1-1 Beaten:\n"
        << p.beaten[0] << "\nLevel 1-2 Beaten:\n"
        << p.beaten[1] << "\nLevel 2-1 Beaten:\n"
        << p.beaten[2] << "\nLevel 2-2 Beaten:\n"
        << p.beaten[4] << "\nLevel 3-1 Beaten:\n"
        << p.beaten[3] << "\nLevel 3-2 Beaten:\n"
        << p.beaten[5] << "\nOverworld Position:\n"
        << p.mapPosition << "\nOverworld Background:\n"
        << p.background << "\nFirst Time Through:\n"
        << p.firstTime << "\nLevels Beaten:\n"
        << p.levelsBeaten << "\nExtra Lives:\n0\nLives:\n"
        << p.lives << "\nHighScore:\n"
        << p.highScore << "\n";
    return out.str();
}

// The file select's buttons are 150 × 50; a click lands in the middle of one.
std::string clickAt(int frame, int left, int top)
{
    const std::string f = std::to_string(frame);
    return std::to_string(frame - 5) + " mouse " + std::to_string(left + 75) + " " + std::to_string(top + 25) + "\n" + f
        + " button 0 down\n" + std::to_string(frame + 1) + " button 0 up\n";
}

// Continue of file 1 is pressed on frame 10, so the overworld is set up on frame 12.
constexpr int OVERWORLD_FRAME = 12;

class OverworldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saves = fs::temp_directory_path() / ("tobrin-overworld-" + std::to_string(getpid()));
        fs::remove_all(saves);
        fs::create_directories(saves);
    }
    void TearDown() override { fs::remove_all(saves); }

    // Starts on the file select, continues file 1 holding `progress`, then plays `script`.
    GameRun continueGame(const Progress& progress, int frames, const std::string& script = "")
    {
        std::ofstream(saves / "file1.sav") << saveText(progress);
        return runGame({ "--headless", "--no-render", "--start", "13", "--frames", std::to_string(frames), "--save-dir",
            saves.string(), "--script", writeTempFile("overworld.script", clickAt(10, 480, 100) + script) });
    }

    std::string savedFile() const
    {
        std::ifstream in(saves / "file1.sav");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path saves;
};

std::string playerAt(const std::string& line, const char* who = "player")
{
    const std::string p = traceField(line, who);
    return traceField(p, "x") + "," + traceField(p, "y");
}

// The first frame at or after `from` whose state is `state`, or -1.
int firstFrameIn(const GameRun& run, int state, size_t from = 0)
{
    for (size_t i = from; i < run.trace.size(); ++i)
        if (traceInt(run.trace[i], "state") == state)
            return int(i);
    return -1;
}

TEST_F(OverworldTest, ANewGameStartsWhereTheMapPutsThePlayerAndSavesAtOnce)
{
    // New Game of file 1, then Enter on the tutorial prompt goes straight to the overworld.
    GameRun run = runGame({ "--headless", "--no-render", "--start", "13", "--frames", "30", "--save-dir",
        saves.string(), "--script", writeTempFile("newgame.script", clickAt(10, 180, 100) + "20 key RETURN down\n") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int at = firstFrameIn(run, 38);
    ASSERT_GT(at, 0);
    EXPECT_EQ(traceInt(run.trace[size_t(at) - 1], "state"), 39);
    EXPECT_EQ(playerAt(run.trace[size_t(at)]), "16,576") << "the overworld file's own start";
    EXPECT_EQ(traceInt(run.trace[size_t(at)], "map"), 50);
    EXPECT_EQ(traceInt(run.trace[size_t(at)], "slot"), 1);
    Progress fresh;
    EXPECT_EQ(savedFile(), saveText(fresh));
}

TEST_F(OverworldTest, TheContinuedPlayerStandsBesideTheLevelItLastLeft)
{
    struct Case {
        int position;
        const char* stands;
    };
    const Case cases[] = {
        { 0, "576,512" },
        { 1, "1344,384" },
        { 2, "2048,160" },
        { 3, "2208,512" },
        { 4, "2432,96" },
        { 5, "2848,512" },
        { 50, "16,576" },
    };
    for (const Case& c : cases) {
        Progress after;
        after.mapPosition = c.position;
        GameRun run = continueGame(after, OVERWORLD_FRAME + 1);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(traceInt(run.trace[OVERWORLD_FRAME], "state"), 38);
        EXPECT_EQ(playerAt(run.trace[OVERWORLD_FRAME]), c.stands) << "map position " << c.position;
    }
}

TEST_F(OverworldTest, EnteringRaisesTheHighScoreBeforeTheSaveIsWritten)
{
    Progress after12;
    after12.score = 900;
    after12.highScore = 500;
    after12.beaten = { 1, 1, 0, 0, 0, 0 };
    after12.mapPosition = 1;
    after12.background = 2;
    after12.firstTime = 0;
    after12.levelsBeaten = 2;
    GameRun run = continueGame(after12, OVERWORLD_FRAME + 1);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceInt(run.trace[OVERWORLD_FRAME], "highScore"), 900);
    Progress saved = after12;
    saved.highScore = 900;
    EXPECT_EQ(savedFile(), saveText(saved));
}

TEST_F(OverworldTest, TouchingAnEntranceSetsThatLevelUp)
{
    // From beside 1-1 the player walks left onto its entrance.
    Progress after11;
    after11.beaten = { 1, 0, 0, 0, 0, 0 };
    after11.mapPosition = 0;
    after11.levelsBeaten = 1;
    GameRun run = continueGame(after11, 60, "20 key A down\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int request = firstFrameIn(run, 37, OVERWORLD_FRAME);
    ASSERT_GT(request, 0) << "level 1-1 was never requested";
    EXPECT_EQ(traceInt(run.trace[size_t(request) + 1], "state"), 36);
}

TEST_F(OverworldTest, TheExitIsClosedUntilAllSixAreBeatenThenLeadsToTheWinScreen)
{
    // Position 5 stands west of the exit; walking east crosses it.
    for (int lastFlag : { 0, 1 }) {
        Progress nearlyDone;
        nearlyDone.beaten = { 1, 1, 1, 1, 1, lastFlag };
        nearlyDone.mapPosition = 5;
        nearlyDone.levelsBeaten = 5 + lastFlag;
        nearlyDone.background = lastFlag ? 4 : 3;
        nearlyDone.firstTime = 0;
        GameRun run = continueGame(nearlyDone, 200, "20 key D down\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const int win = firstFrameIn(run, 19, OVERWORLD_FRAME);
        if (!lastFlag) {
            EXPECT_EQ(win, -1) << "the exit opened with 3-2 unbeaten";
            EXPECT_EQ(traceInt(run.trace.back(), "state"), 38);
            continue;
        }
        ASSERT_GT(win, 0) << "the open exit never led to the win screen";
        EXPECT_EQ(traceInt(run.trace[size_t(win) + 1], "state"), 18);
    }
}

// The match: two fighters on a floor that loses a column at each end every 5 s. Player 1
// starts over columns 23-24 and player 2 over columns 27-28, so the eighth bite (at 40 s)
// drops player 2 first and gives player 1 the round.
TEST(MatchTest, AFallEndsTheRoundWithAPointAndPauseActionsKeepOrClearTheCounters)
{
    const int roundOver = 2520;
    // After the round: pause, Restart (counters kept); pause again, Main Menu (counters zeroed).
    const std::string script = std::to_string(roundOver) + " key ESCAPE down\n" + std::to_string(roundOver + 1)
        + " key ESCAPE up\n" + std::to_string(roundOver + 4) + " mouse 400 325\n" + std::to_string(roundOver + 5)
        + " button 0 down\n" + std::to_string(roundOver + 6) + " button 0 up\n" + std::to_string(roundOver + 20)
        + " key ESCAPE down\n" + std::to_string(roundOver + 21) + " key ESCAPE up\n" + std::to_string(roundOver + 24)
        + " mouse 400 425\n" + std::to_string(roundOver + 25) + " button 0 down\n" + std::to_string(roundOver + 26)
        + " button 0 up\n";
    GameRun run = runGame({ "--headless", "--no-render", "--start", "23", "--frames", std::to_string(roundOver + 30),
        "--script", writeTempFile("match.script", script) });
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string& first = run.trace.front();
    EXPECT_EQ(traceInt(first, "state"), 22);
    EXPECT_EQ(traceField(first, "camera"), "[400,100]");
    EXPECT_EQ(playerAt(first), "736,324");
    EXPECT_EQ(playerAt(first, "player2"), "864,324");

    // Both stand still until the floor under player 2 is gone after the eighth step.
    auto p2y = [&](size_t frame) { return std::stof(traceField(traceField(run.trace[frame], "player2"), "y")); };
    EXPECT_EQ(p2y(60 * 39), 512.0f) << "player 2 lost its floor before the eighth step";
    const int newRound = firstFrameIn(run, 23, 1);
    ASSERT_GT(newRound, 60 * 40) << "the round ended before the eighth step";
    ASSERT_LT(newRound, roundOver);
    EXPECT_EQ(traceField(run.trace[size_t(newRound)], "matches"), "[1,0]");
    EXPECT_EQ(traceInt(run.trace[size_t(newRound) + 1], "state"), 22);
    EXPECT_EQ(playerAt(run.trace[size_t(newRound) + 1]), "736,324") << "the new round starts afresh";
    EXPECT_EQ(playerAt(run.trace[size_t(newRound) + 1], "player2"), "864,324");

    const int restarted = firstFrameIn(run, 23, size_t(roundOver));
    ASSERT_GT(restarted, 0) << "Restart did not set the match up again";
    EXPECT_EQ(traceField(run.trace[size_t(restarted) + 1], "matches"), "[1,0]");
    const int menu = firstFrameIn(run, 3, size_t(restarted));
    ASSERT_GT(menu, 0) << "Main Menu did not leave the match";
    EXPECT_EQ(traceField(run.trace[size_t(menu)], "matches"), "[0,0]");
}

} // namespace
