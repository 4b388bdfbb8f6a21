/*
 * Drives the file-select screen from scripted clicks and checks the per-frame trace. Each test
 * starts from a fresh save folder holding a readable slot 2 and an unreadable slot 3, with slot 1
 * absent. The game then runs for 14 frames starting from request 13, and the test reads state,
 * slot, score, lives and beaten levels from the frames around the click.
 */
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A valid save for slot 2. Its 4 lives differ from a fresh game's 3, so a trace showing 4 proves
// the file was loaded.
const char* const kSave = "Score:\n720\nLevel 1-1 Beaten:\n1\nLevel 1-2 Beaten:\n0\nLevel 2-1 Beaten:\n0\n"
                          "Level 2-2 Beaten:\n0\nLevel 3-1 Beaten:\n0\nLevel 3-2 Beaten:\n0\n"
                          "Overworld Position:\n0\nOverworld Background:\n1\nFirst Time Through:\n1\n"
                          "Levels Beaten:\n1\nExtra Lives:\n0\nLives:\n4\nHighScore:\n720\n";

// Clicks a button of the file select (its top-left given) on frame 10.
std::string clickAt(int x, int y)
{
    // Offsets the top-left corner by 75 and 25 to land inside the button. For example, (480, 250)
    // moves the mouse to 555, 275 on frame 5, then presses on frame 10 and releases on frame 11.
    return "5 mouse " + std::to_string(x + 75) + " " + std::to_string(y + 25) + "\n10 button 0 down\n11 button 0 up\n";
}

class FileSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saves = fs::temp_directory_path() / ("tobrin-fileselect-" + std::to_string(getpid()));
        fs::remove_all(saves);
        fs::create_directories(saves);
        std::ofstream(saves / "file2.sav") << kSave;
        // A score that is not a number, so slot 3 exists but cannot be read.
        std::ofstream(saves / "file3.sav") << "Score:\nlots\n";
    }
    void TearDown() override { fs::remove_all(saves); }

    GameRun run(const std::string& script)
    {
        // Every run starts from request 13 (the file select) and stops after 14 frames, which is
        // enough to see the frames after the release on frame 11.
        return runGame({ "--headless", "--frames", "14", "--start", "13", "--save-dir", saves.string(), "--script",
            writeTempFile("fileselect.script", script) });
    }
    fs::path saves;
};

TEST_F(FileSelectTest, ContinueLoadsASavedSlotAndEntersTheOverworld)
{
    GameRun game = run(clickAt(480, 250));
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_EQ(traceInt(game.trace[0], "state"), 12);
    EXPECT_EQ(traceInt(game.trace[0], "lives"), 3) << "a fresh game until a slot is chosen";
    EXPECT_EQ(traceInt(game.trace[11], "state"), 39);
    EXPECT_EQ(traceInt(game.trace[11], "slot"), 2);
    EXPECT_EQ(traceInt(game.trace[11], "score"), 720);
    EXPECT_EQ(traceInt(game.trace[11], "lives"), 4);
    EXPECT_EQ(traceField(game.trace[11], "beaten"), "[1,0,0,0,0,0]");
}

TEST_F(FileSelectTest, ContinueOfAMissingOrUnreadableSlotStaysOnTheFileSelect)
{
    // Column x 480 with rows y 100 (slot 1, no file) and y 400 (slot 3, unreadable).
    for (auto [x, y] : { std::pair { 480, 100 }, std::pair { 480, 400 } }) {
        GameRun game = run(clickAt(x, y));
        ASSERT_EQ(game.exitCode, 0) << game.err;
        EXPECT_EQ(traceInt(game.trace[11], "state"), 13) << "slot at y " << y;
        // The refused request shows in frame 11, and by frame 12 the file select is back.
        EXPECT_EQ(traceInt(game.trace[12], "state"), 12);
    }
}

TEST_F(FileSelectTest, NewGameChoosesTheSlotAndAsksForTheTutorial)
{
    // New Game's column is x 180, and row y 400 picks slot 3.
    GameRun game = run(clickAt(180, 400));
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_EQ(traceInt(game.trace[11], "state"), 11);
    EXPECT_EQ(traceInt(game.trace[11], "slot"), 3);
    EXPECT_EQ(traceInt(game.trace[12], "state"), 10);
}

} // namespace
