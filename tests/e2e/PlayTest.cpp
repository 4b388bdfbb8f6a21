#include "support/RunGame.h"

#include "engine/Rects.h"
#include "engine/platform/Image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
        // The fixture levels, and the game's own match level and first overworld.
        fs::create_directories(root / "assets" / "levels");
        for (const auto& level : fs::directory_iterator(source / "tests" / "fixtures" / "play" / "assets" / "levels"))
            fs::create_symlink(level.path(), root / "assets" / "levels" / level.path().filename());
        for (const char* level : { "multilevel.tbnl", "overworld.tbnl" })
            fs::create_symlink(source / "assets" / "levels" / level, root / "assets" / "levels" / level);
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
    GameRun run = runGame({ "--headless", "--no-render", "--start", "29", "--frames", std::to_string(254 * 60 + 300),
        "--data-dir", TOBRIN_SOURCE_DIR, "--save-dir", saves });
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

TEST(PlayTest, AJumpPastADrawnBlocksCornerRisesInFullAndOneUnderItBumps)
{
    // Blocks go into cells (2, 10) and (1, 8), whose screen centres are (80, 348) and
    // (48, 284) with the camera's y at -12. The player's box starts at its x: at 64 the
    // lower block is over its head; at 94 only 2 px of the box reach into that block's
    // column, less than the ceiling check's inset, and the rising player is only nudged
    // right past it. A block measured wider than one tile would reach the box, and with the
    // upper block beside it the ceiling would stop the jump there too.
    struct Case {
        int walkFrames;
        float x;
        bool bumps;
    };
    for (const Case& c : { Case { 0, 64.0f, true }, Case { 6, 94.0f, false } }) {
        SCOPED_TRACE(c.x);
        std::string script = "10 key D down\n" + std::to_string(10 + c.walkFrames) + " key D up\n";
        script += sweep(20, { { 80, 348 }, { 48, 284 } }) + "40 key SPACE down\n42 key SPACE up\n";
        GameRun run = play(LEVEL_11, 150, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(crayon(run, 30), "[2,40]");
        ASSERT_FLOAT_EQ(playerX(run, 39), c.x);
        float top = STANDING_Y;
        for (int f = 40; f < 150; ++f)
            top = std::min(top, playerY(run, f));
        // A free jump from this ground rises 133.2 px; the lower block's underside is at 352.
        if (c.bumps)
            EXPECT_GT(top, 300.0f) << "stopped by the block's underside";
        else
            EXPECT_NEAR(top, STANDING_Y - 133.2f, 0.5f) << "the whole jump";
    }
}

TEST(PlayTest, WAndTheKeypadKeysMoveThePlayer)
{
    struct Case {
        const char* key;
        float dx;
        bool jumps;
    };
    const Case cases[] = {
        { "W", 0.0f, true },
        { "UP", 0.0f, true },
        { "NUMPAD8", 0.0f, true },
        { "NUMPAD4", -5.0f, false },
        { "NUMPAD6", 5.0f, false },
        { "LEFT", -5.0f, false },
        { "RIGHT", 5.0f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // From x 200, so walking left has room.
        const std::string key = c.key;
        GameRun run = play(LEVEL_11, 60, "1 key D down\n28 key D up\n40 key " + key + " down\n50 key " + key + " up\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FLOAT_EQ(playerX(run, 46) - playerX(run, 45), c.dx);
        EXPECT_EQ(playerY(run, 50) < STANDING_Y - 20.0f, c.jumps);
    }
}

// Pixels inside (left, top)-(right, bottom) that `ink` accepts.
int countPixels(
    const platform::Image& shot, int left, int top, int right, int bottom, const std::function<bool(uint32_t)>& ink)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += ink(shot.at(x, y)) ? 1 : 0;
    return count;
}

// Pixels of `colour`, each channel within 6.
int countColour(const platform::Image& shot, uint32_t colour, int left, int top, int right, int bottom)
{
    return countPixels(shot, left, top, right, bottom, [colour](uint32_t p) {
        for (int shift : { 16, 8, 0 })
            if (std::abs(int((p >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 6)
                return false;
        return true;
    });
}

platform::Image shotOf(const std::string& path)
{
    platform::Image shot;
    EXPECT_TRUE(platform::loadImage(path, shot)) << path;
    if (shot.width != 800 || shot.height != 600)
        shot = platform::Image(800, 600, 0xFF000000);
    return shot;
}

TEST(PlayTest, TheHudTextsAreDrawnWhereAndWhenTheyBelong)
{
    // The level-entry wipe covers the screen for about 90 frames, so every look is later.
    // Frames: 110 plain; 130 with the red power-up's countdown over the player; 160 with
    // the meter emptied; 200 paused.
    std::vector<std::pair<int, int>> points;
    for (int c = 0; c < 25; ++c)
        points.emplace_back(c * 32 + 16, 112);
    for (int c = 0; c < 15; ++c)
        points.emplace_back(c * 32 + 16, 176);
    std::string script = "115 key J down\n115 key K down\n117 key J up\n117 key K up\n" + sweep(120, points)
        + "185 mouse 700 550\n190 key ESCAPE down\n191 key ESCAPE up\n";
    std::vector<std::string> args;
    std::vector<std::string> shots;
    for (int frame : { 110, 130, 165, 200 }) {
        shots.push_back(writeTempFile("hud-" + std::to_string(frame) + ".png", ""));
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + shots.back());
    }
    GameRun run = play(LEVEL_11, 201, script, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(crayon(run, 165), "[40,40]");
    const platform::Image plain = shotOf(shots[0]);
    const platform::Image countdown = shotOf(shots[1]);
    const platform::Image empty = shotOf(shots[2]);
    const platform::Image paused = shotOf(shots[3]);

    // The red power-up's seconds, 0xFFD70000, in the box above the player at (64, 372) on
    // the screen: (64 - 24, 372 - 96) to (64 + 68, 372).
    EXPECT_EQ(countColour(plain, 0xFFD70000, 40, 276, 132, 372), 0);
    EXPECT_GT(countColour(countdown, 0xFFD70000, 40, 276, 132, 372), 40);

    // The empty-meter message, red, centred in (0, 221)-(800, 250); its left part is clear
    // of the player and the drawn blocks.
    EXPECT_EQ(countColour(plain, 0xFFFF0000, 0, 221, 300, 250), 0);
    EXPECT_GT(countColour(empty, 0xFFFF0000, 0, 221, 300, 250), 100);
    EXPECT_GT(countColour(empty, 0xFFFF0000, 500, 221, 800, 250), 100) << "centred: both halves";

    // "PAUSE", 0xFFFFCC66 on a 0xFFCC6633 shadow, under three empty lines; the font's
    // grain darkens it, so its pixels are told by their warm orange hue, which the shadow
    // (redder) and the level behind do not have.
    auto pauseInk = [](uint32_t p) {
        const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        return r >= 140 && g * 100 >= r * 60 && g * 100 <= r * 85 && b * 100 <= r * 55;
    };
    EXPECT_EQ(countPixels(empty, 300, 90, 500, 150, pauseInk), 0);
    EXPECT_GT(countPixels(paused, 300, 90, 500, 150, pauseInk), 100);
    // "Level: 1 - 1" in white, centred in (300, 160)-(500, 210), over the pause layer.
    cScreenRect level { 800, 600, 0, 0 };
    for (int y = 160; y < 210; ++y)
        for (int x = 300; x < 500; ++x)
            if (paused.at(x, y) == 0xFFFFFFFF) {
                level.left = std::min(level.left, x);
                level.right = std::max(level.right, x + 1);
                level.top = std::min(level.top, y);
            }
    ASSERT_LT(level.left, level.right) << "no white text in the level box";
    EXPECT_NEAR(level.left + level.right, 800, 8) << "centred";
    EXPECT_GT(level.right - level.left, 80) << "the whole of \"Level: 1 - 1\"";
}

TEST(PlayTest, TheMatchOpensWithAFullMeterAndItsScoreboard)
{
    // Empty the meter in 1-1, leave through the pause menu's "Main Menu", then start the
    // match from the main menu's "Multiplayer".
    std::vector<std::pair<int, int>> points;
    for (int c = 0; c < 25; ++c)
        points.emplace_back(c * 32 + 16, 112);
    for (int c = 0; c < 15; ++c)
        points.emplace_back(c * 32 + 16, 176);
    const std::string script = sweep(10, points)
        + "70 key ESCAPE down\n71 key ESCAPE up\n80 mouse 500 325\n82 button 0 down\n84 button 0 up\n"
          "120 mouse 535 390\n122 button 0 down\n124 button 0 up\n";
    const std::string shot = writeTempFile("match.png", "");
    GameRun run = play(LEVEL_11, 241, script, { "--screenshot", "240:" + shot });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(crayon(run, 60), "[40,40]");
    ASSERT_EQ(traceInt(run.trace[240], "state"), 22);
    for (size_t f = 0; f < run.trace.size(); ++f) {
        if (traceInt(run.trace[f], "state") == 22) {
            EXPECT_EQ(crayon(run, int(f)), "[0,40]") << "frame " << f;
        }
    }

    const platform::Image match = shotOf(shot);
    EXPECT_EQ(countColour(match, 0xFFFF0000, 0, 221, 300, 250), 0) << "no empty-meter message";
    // "Matches Won:" in black, then each player's count in its colour, pure green drawn
    // darker; the classes are drawn at random, so any of the three will do.
    EXPECT_GT(countColour(match, 0xFF000000, 250, 40, 550, 80), 100);
    for (int left : { 200, 400 }) {
        SCOPED_TRACE(left);
        const int inColour = countColour(match, 0xFFFF0000, left, 80, left + 200, 150)
            + countColour(match, 0xFF00D700, left, 80, left + 200, 150)
            + countColour(match, 0xFF0000FF, left, 80, left + 200, 150);
        EXPECT_GT(inColour, 100);
        EXPECT_EQ(countColour(match, 0xFF00FF00, left, 80, left + 200, 150), 0);
    }
}

TEST(PlayTest, ThePauseMenuOfALevelOffersItsFourButtons)
{
    // Each button's centre: the 150 x 50 looks sit at the listed top-left corners.
    struct Case {
        const char* label;
        int x, y;
        int request; // the state request the click makes, 0 for none
        int finalState;
        bool paused;
    };
    const Case cases[] = {
        { "Resume", 400, 225, 0, 36, false },
        { "Restart", 300, 325, 37, 36, false },
        { "Main Menu", 500, 325, 3, 2, false },
        { "Exit Level", 400, 425, 39, 38, false },
        { "nothing", 150, 500, 0, 36, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string script = "20 key ESCAPE down\n21 key ESCAPE up\n30 mouse " + std::to_string(c.x) + " "
            + std::to_string(c.y) + "\n32 button 0 down\n34 button 0 up\n";
        GameRun run = play(LEVEL_11, 60, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(traceField(run.trace[31], "paused"), "true");
        int requested = 0;
        for (size_t f = 32; f < run.trace.size(); ++f)
            if (traceInt(run.trace[f], "state") % 2 == 1 && requested == 0)
                requested = traceInt(run.trace[f], "state");
        EXPECT_EQ(requested, c.request);
        EXPECT_EQ(traceInt(run.trace.back(), "state"), c.finalState);
        EXPECT_EQ(traceField(run.trace.back(), "paused"), c.paused ? "true" : "false");
    }
}

} // namespace
