#include "support/RunGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A data tree whose levels are the play fixtures and whose other folders are the game's.
const std::string& playTree()
{
    static const std::string tree = [] {
        fs::path root = fs::path(writeTempFile("play-tree", "")).string() + ".d";
        fs::create_directories(root / "assets" / "saves");
        const fs::path source = fs::path(TOBRIN_SOURCE_DIR);
        for (const char* folder : { "textures", "fonts", "audio" })
            fs::create_directory_symlink(source / "assets" / folder, root / "assets" / folder);
        fs::create_directory_symlink(
            source / "tests" / "fixtures" / "play" / "assets" / "levels", root / "assets" / "levels");
        return root.string();
    }();
    return tree;
}

GameRun play(int start, int frames, const std::string& script, std::vector<std::string> extra = {})
{
    std::vector<std::string> args = { "--headless", "--start", std::to_string(start), "--frames",
        std::to_string(frames), "--data-dir", playTree(), "--save-dir", playTree() + "/assets/saves" };
    if (!script.empty()) {
        args.push_back("--script");
        args.push_back(writeTempFile("play.script", script));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
}

std::string player(const GameRun& run, int frame)
{
    return traceField(run.trace.at(size_t(frame)), "player");
}
float playerX(const GameRun& run, int frame)
{
    return std::stof(traceField(player(run, frame), "x"));
}
float playerY(const GameRun& run, int frame)
{
    return std::stof(traceField(player(run, frame), "y"));
}
std::string crayon(const GameRun& run, int frame)
{
    return traceField(run.trace.at(size_t(frame)), "crayon");
}

// Level 1-1's fixture: the player stands at (64, 384) on ground at y = 480; the level is
// 576 high, so the camera's y stays at -12 and a world cell's screen y is 12 lower.
constexpr int LEVEL_11 = 37;
constexpr float STANDING_Y = 384.0f;

// Holds the left button and moves the mouse to each point on consecutive frames.
std::string sweep(int firstFrame, const std::vector<std::pair<int, int>>& points)
{
    std::string script = std::to_string(firstFrame) + " button 0 down\n";
    int frame = firstFrame;
    for (const auto& [x, y] : points)
        script += std::to_string(frame++) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return script + std::to_string(frame) + " button 0 up\n";
}

TEST(PlayTest, ThePlayerWalksJumpsAndStopsAtOnce)
{
    GameRun run = play(LEVEL_11, 260,
        "10 key D down\n40 key D up\n"
        "50 key A down\n50 key D down\n60 key A up\n60 key D up\n"
        // A jump key held through the landing does not jump again.
        "100 key SPACE down\n250 key SPACE up\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceField(run.trace[0], "state"), "36");
    EXPECT_FLOAT_EQ(playerX(run, 20) - playerX(run, 19), 5.0f);
    EXPECT_EQ(playerX(run, 45), playerX(run, 41)) << "stops when the key is released";
    EXPECT_GT(playerX(run, 58), playerX(run, 52)) << "both walking keys walk right";
    EXPECT_LT(playerY(run, 115), STANDING_Y - 50.0f);
    int airborne = 0;
    for (int f = 100; f < 250; ++f)
        airborne += playerY(run, f) < STANDING_Y ? 1 : 0;
    EXPECT_GT(airborne, 20);
    EXPECT_LT(airborne, 75) << "one jump only";
    EXPECT_FLOAT_EQ(playerY(run, 249), STANDING_Y);
}

TEST(PlayTest, ADrawnBlockHoldsThePlayerUntilItFades)
{
    // Jump, and at the top of the jump draw the two cells under the feet (row 11, columns
    // 2 and 3); drawn before the jump they would only bump the head.
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 6; ++i)
        points.emplace_back(i % 2 == 0 ? 70 : 100, 380);
    // The jump key stays held, which never jumps twice.
    GameRun run = play(LEVEL_11, 500, "10 key SPACE down\n" + sweep(30, points));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(crayon(run, 60), "[2,40]");
    EXPECT_EQ(traceInt(run.trace[60], "drawAllowance"), 98);
    const float onBlocks = playerY(run, 100);
    EXPECT_LT(onBlocks, 352.0f - 90.0f) << "stands on the blocks";
    EXPECT_FLOAT_EQ(playerY(run, 280), onBlocks);
    // The blocks were drawn by frame 50, so they are gone about 4.75 s (285 frames) later.
    EXPECT_FLOAT_EQ(playerY(run, 499), STANDING_Y) << "fell when the blocks faded";
    int fellAt = 0;
    for (int f = 100; f < 500 && fellAt == 0; ++f)
        if (playerY(run, f) > onBlocks)
            fellAt = f;
    EXPECT_GT(fellAt, 300);
    EXPECT_LT(fellAt, 360);
}

TEST(PlayTest, TheMeterEmptiesAndStandingStillRefillsIt)
{
    std::vector<std::pair<int, int>> points;
    // Drawing into the player's own cell is refused and costs nothing.
    points.emplace_back(70, 430);
    for (int c = 0; c < 25; ++c)
        points.emplace_back(c * 32 + 16, 112);
    for (int c = 0; c < 25; ++c)
        points.emplace_back(c * 32 + 16, 176);
    const std::string shot = writeTempFile("empty-meter.png", "");
    GameRun run = play(LEVEL_11, 200, sweep(10, points), { "--screenshot", "60:" + shot });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(crayon(run, 10), "[0,40]") << "own cell refused";
    EXPECT_EQ(crayon(run, 50), "[40,40]");
    EXPECT_EQ(crayon(run, 60), "[40,40]") << "no 41st block";
    EXPECT_EQ(traceInt(run.trace[60], "drawAllowance"), 60);
    // Released at frame 61: one unit back per frame once the player has stood still 1 s.
    EXPECT_EQ(crayon(run, 110), "[40,40]");
    EXPECT_EQ(crayon(run, 199), "[0,40]");
}

TEST(PlayTest, EscapePausesTheLevelAndResumesIt)
{
    GameRun run = play(
        LEVEL_11, 120, "10 key ESCAPE down\n11 key ESCAPE up\n20 key D down\n60 key ESCAPE down\n61 key ESCAPE up\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceField(run.trace[30], "paused"), "true");
    EXPECT_EQ(traceField(traceField(run.trace[30], "volumes"), "master"), "0.300000012");
    EXPECT_EQ(playerX(run, 59), playerX(run, 10)) << "nothing moves while paused";
    EXPECT_EQ(traceField(run.trace[70], "paused"), "false");
    EXPECT_EQ(traceField(traceField(run.trace[70], "volumes"), "master"), "1");
    EXPECT_GT(playerX(run, 70), playerX(run, 60));
}

TEST(PlayTest, JAndKGiveTheRedPowerUp)
{
    GameRun run = play(LEVEL_11, 40, "10 key J down\n10 key K down\n20 key J up\n20 key K up\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceField(player(run, 5), "power"), "\"0xFFFFFFFF\"");
    EXPECT_EQ(traceField(player(run, 30), "power"), "\"0xFFFF0000\"");
}

// Index of the first frame at or after `from` whose player is dead, or -1.
int firstDeath(const GameRun& run, size_t from)
{
    for (size_t f = from; f < run.trace.size(); ++f)
        if (traceField(player(run, int(f)), "dead") == "true")
            return int(f);
    return -1;
}

TEST(PlayTest, FallingOutCostsALifeAndRestartsTheLevelFourSecondsLater)
{
    GameRun run = play(LEVEL_11, 800, "1 key D down\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int died = firstDeath(run, 0);
    ASSERT_GT(died, 0);
    EXPECT_EQ(traceInt(run.trace[size_t(died)], "lives"), 2);
    EXPECT_GT(playerY(run, died), 576.0f);
    // After 4 s (240 frames) the level is set up again, with the player back at the start.
    EXPECT_EQ(traceInt(run.trace[size_t(died + 236)], "state"), 36);
    int restarted = -1;
    for (size_t f = size_t(died); f < run.trace.size() && restarted < 0; ++f)
        if (traceField(player(run, int(f)), "dead") == "false")
            restarted = int(f);
    ASSERT_GT(restarted, 0);
    EXPECT_NEAR(restarted - died, 242, 3);
    EXPECT_EQ(traceInt(run.trace[size_t(restarted)], "lives"), 2);
}

TEST(PlayTest, TheLastLifeLeadsToTheLoseScreen)
{
    GameRun run = play(LEVEL_11, 1500, "1 key D down\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int lose = -1;
    for (size_t f = 0; f < run.trace.size() && lose < 0; ++f)
        if (traceInt(run.trace[f], "state") == 20)
            lose = int(f);
    ASSERT_GT(lose, 0);
    EXPECT_EQ(traceInt(run.trace[size_t(lose)], "lives"), 0);
}

TEST(PlayTest, RunningOutOfTimeCostsALife)
{
    // The bonus level 2-2 gives 254 seconds; the real level, whose start no enemy reaches.
    const std::string saves = playTree() + "/assets/saves";
    GameRun run = runGame({ "--headless", "--no-render", "--start", "29", "--frames",
        std::to_string(254 * 60 + 300), "--data-dir", TOBRIN_SOURCE_DIR, "--save-dir", saves });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int died = firstDeath(run, 0);
    EXPECT_NEAR(died, 254 * 60, 3);
    EXPECT_EQ(traceInt(run.trace.back(), "lives"), 2);
    EXPECT_EQ(traceInt(run.trace.back(), "state"), 28);
    EXPECT_EQ(traceField(player(run, int(run.trace.size()) - 1), "dead"), "false") << "set up again";
}

TEST(PlayTest, ALevelSmallerThanTheScreenIsCentred)
{
    GameRun run = play(25, 5, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceField(run.trace[4], "camera"), "[-80,-60]");
}

} // namespace
