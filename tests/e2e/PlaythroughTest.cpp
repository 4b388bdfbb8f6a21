/*
 * Plays the game headless from the intro through chained scripts, each run with a fresh temporary
 * save folder, and checks both the per-frame trace and the file2.sav left behind. Each test asks
 * playChain for a run, then finds the stages in order by chaining firstIn searches, each starting
 * at the stage before. It then compares trace fields, the saved text built by saveText, and, for
 * the first test, screenshot pixels counted by entrancePixels.
 */
#include "engine/platform/Image.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Whole games played from the intro through the menus, the overworld and the levels, with
// the scripts tools/replay/chain.py built from the level replays.
namespace {

// Also the exclusive upper bound of the play states that levelsPlayed counts.
constexpr int OVERWORLD = 38;
constexpr int TALLY = 16;
constexpr int WIN = 18;

// The run plus the text of file2.sav, read before the save folder is deleted; it is empty when the
// game wrote no such file, since reading a stream that failed to open yields nothing.
struct Chained {
    GameRun run;
    std::string file2;
};

// Plays tests/e2e/replays/<name>.script from the intro with an empty save folder.
Chained playChain(const std::string& name, int extraFrames, std::vector<std::string> extra = {})
{
    const fs::path script = fs::path(TOBRIN_SOURCE_DIR) / "tests/e2e/replays" / (name + ".script");
    // The process id in the folder name keeps test processes that run at once apart, and
    // remove_all clears anything a run with the same id left behind.
    const fs::path saves = fs::temp_directory_path() / ("tobrin-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    // The run lasts extraFrames past the last scripted frame, so what the final input asks for can
    // still be served.
    std::vector<std::string> args { "--headless", "--frames", std::to_string(lastScriptFrame(script) + extraFrames),
        "--save-dir", saves.string(), "--script", script.string() };
    args.insert(args.end(), extra.begin(), extra.end());
    Chained c { runGame(args), "" };
    // Read only after runGame has returned, and before the folder is removed below.
    std::ifstream in(saves / "file2.sav");
    c.file2.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(saves);
    return c;
}

// The first frame at or after `from` in `state`, or -1.
int firstIn(const GameRun& run, int state, int from = 0)
{
    // A from of -1, as a failed earlier search returns, becomes a huge size_t here, so the loop is
    // skipped and -1 carries on down the chain.
    for (size_t i = size_t(from); i < run.trace.size(); ++i)
        if (traceInt(run.trace[i], "state") == state)
            return int(i);
    return -1;
}

// The play states the run went through, each once per visit, in order.
std::vector<int> levelsPlayed(const GameRun& run)
{
    std::vector<int> played;
    int previous = -1;
    for (const std::string& line : run.trace) {
        const int state = traceInt(line, "state");
        // The play states are the even numbers 24 to 36. A state repeated on consecutive frames
        // counts once, but leaving a level and entering it again counts twice, as the two 26s of
        // the whole game show.
        const bool playing = state >= 24 && state < OVERWORLD && state % 2 == 0;
        if (playing && state != previous)
            played.push_back(state);
        previous = state;
    }
    return played;
}

// Expected save contents: the score, then one flag character from each of flags' first six
// characters (so "100000" marks only 1-1 beaten), then the overworld fields with First Time
// Through fixed at 0.
std::string saveText(int score, const char* flags, int position, int background, int levelsBeaten, int extraLives,
    int lives, int highScore)
{
    const char* labels[] = { "Level 1-1 Beaten:", "Level 1-2 Beaten:", "Level 2-1 Beaten:", "Level 2-2 Beaten:",
        "Level 3-1 Beaten:", "Level 3-2 Beaten:" };
    std::string text = "Score:\n" + std::to_string(score) + "\n";
    for (int i = 0; i < 6; ++i)
        text += std::string(labels[i]) + "\n" + flags[i] + "\n";
    return text + "Overworld Position:\n" + std::to_string(position) + "\nOverworld Background:\n"
        + std::to_string(background) + "\nFirst Time Through:\n0\nLevels Beaten:\n" + std::to_string(levelsBeaten)
        + "\nExtra Lives:\n" + std::to_string(extraLives) + "\nLives:\n" + std::to_string(lives) + "\nHighScore:\n"
        + std::to_string(highScore) + "\n";
}

// Pixels of the entrance power-up's colour in the picture, around its place in the world.
int entrancePixels(const platform::Image& shot, int worldX, int worldY, int cameraX, int cameraY, bool cyan)
{
    int count = 0;
    const int cx = worldX - cameraX;
    const int cy = worldY - cameraY;
    // A box from 72 pixels above to 16 below, and from 16 left to 32 right, of the entrance's
    // place on screen: 89 rows by 49 columns, minus any part off the picture.
    for (int y = cy - 72; y <= cy + 16; ++y)
        for (int x = cx - 16; x <= cx + 32; ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
                continue;
            const uint32_t p = shot.at(x, y);
            // The low 24 bits hold the colour as 0xRRGGBB.
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            // Cyan means low red with high green and blue; otherwise the match is magenta, with
            // high red and blue and low green.
            const bool match = cyan ? r < 120 && g > 160 && b > 160 : r > 160 && g < 120 && b > 160;
            count += match ? 1 : 0;
        }
    return count;
}

TEST(PlaythroughTest, ANewGameInFile2FinishesLevel11AndSavesTheTally)
{
    const std::string shot = writeTempFile("newgame11-overworld.png", "");
    // The chain's last stage is the overworld after the tally; the shot is its last frame.
    const fs::path script = fs::path(TOBRIN_SOURCE_DIR) / "tests/e2e/replays/newgame11.script";
    const int last = lastScriptFrame(script) + 60;
    // With 61 extra frames the trace reaches index last, which is the last script frame plus 60,
    // so the shot frame and run.trace[last] both exist.
    Chained c = playChain("newgame11", 61, { "--screenshot", std::to_string(last) + ":" + shot });
    const GameRun& run = c.run;
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const int prompt = firstIn(run, 10);
    const int overworld = firstIn(run, OVERWORLD, prompt);
    const int level = firstIn(run, 36, overworld);
    const int tally = firstIn(run, TALLY, level);
    const int back = firstIn(run, OVERWORLD, tally);
    // Greater than 0 also rules out -1, and each later assertion is against the stage before, so
    // every stage must be found and in order.
    ASSERT_GT(prompt, 0);
    ASSERT_GT(overworld, prompt) << "GO! on the tutorial prompt leads to the overworld";
    ASSERT_GT(level, overworld);
    ASSERT_GT(tally, level);
    ASSERT_GT(back, tally) << "Continue on the tally goes back to the overworld";
    EXPECT_EQ(traceInt(run.trace[size_t(prompt)], "slot"), 2);

    // 1-1 by its replay: 200 for the two Bebos, (100 - 19) x 2 for 19 blocks drawn, and 500
    // for finishing in under 45 seconds.
    const std::string& scored = run.trace[size_t(tally)];
    EXPECT_EQ(traceInt(run.trace[size_t(tally) - 1], "levelScore"), 200);
    EXPECT_EQ(traceInt(scored, "drawAllowance"), 81);
    EXPECT_EQ(traceInt(scored, "score"), 0 + 200 + 162 + 500);
    EXPECT_EQ(traceInt(scored, "lives"), 3);

    const std::string& home = run.trace[size_t(back)];
    EXPECT_EQ(traceInt(home, "map"), 0);
    EXPECT_EQ(traceField(home, "beaten"), "[1,0,0,0,0,0]");
    EXPECT_EQ(traceField(traceField(home, "player"), "x"), "576") << "beside the 1-1 entrance";
    // 862 is the tally score; a new game's high score rises to match it.
    EXPECT_EQ(traceInt(home, "highScore"), 862);
    EXPECT_EQ(c.file2, saveText(862, "100000", 0, 1, 1, 0, 3, 862));

    platform::Image picture;
    ASSERT_TRUE(platform::loadImage(shot, picture));
    const std::string& end = run.trace[size_t(last)];
    const std::string camera = traceField(end, "camera");
    // The camera field reads "[x,y]": substr(1) skips the bracket and stoi stops at the comma,
    // while y starts after the comma and stops at the closing bracket.
    const int camX = std::stoi(camera.substr(1));
    const int camY = std::stoi(camera.substr(camera.find(',') + 1));
    EXPECT_GT(entrancePixels(picture, 528, 576, camX, camY, true), 100) << "1-1's entrance turns cyan";
    EXPECT_EQ(entrancePixels(picture, 528, 576, camX, camY, false), 0);
    fs::remove(shot);
}

TEST(PlaythroughTest, TheWholeGameFromTheIntroToTheWinScreen)
{
    // No picture is needed here, and 30 frames past the script let the win screen be served.
    Chained c = playChain("playthrough", 30, { "--no-render" });
    const GameRun& run = c.run;
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const int won = firstIn(run, WIN);
    ASSERT_GT(won, 0) << "the win screen was never reached";
    // 1-1, 1-2, the warp from 1-2 into 2-2, 2-1, the warp from 2-1 into 3-2, then 3-1.
    EXPECT_EQ(levelsPlayed(run), (std::vector<int> { 36, 26, 26, 28, 30, 30, 32, 34 }));
    // Every frame before the win is checked, menus and overworld included, not only the levels.
    for (int i = 0; i < won; ++i) {
        const std::string player = traceField(run.trace[size_t(i)], "player");
        ASSERT_NE(traceField(player, "dead"), "true") << "frame " << i;
    }
    // won is asserted above 0, so the frame before it exists.
    const std::string& before = run.trace[size_t(won) - 1];
    EXPECT_EQ(traceField(before, "beaten"), "[1,1,1,1,1,1]");
    EXPECT_EQ(traceField(run.trace[size_t(won)], "beaten"), "[0,0,0,0,0,0]") << "the win clears the flags";
    // Only the part before "Overworld" is compared, with the expected score taken from the trace
    // at the win frame.
    EXPECT_EQ(c.file2.substr(0, c.file2.find("Overworld")),
        "Score:\n" + std::to_string(traceInt(run.trace[size_t(won)], "score"))
            + "\nLevel 1-1 Beaten:\n1\nLevel 1-2 Beaten:\n1\nLevel 2-1 Beaten:\n1\nLevel 2-2 Beaten:\n1\n"
              "Level 3-1 Beaten:\n1\nLevel 3-2 Beaten:\n1\n")
        << "the save written on winning keeps the flags";
}

} // namespace
