#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace fs = std::filesystem;

// Where the binary finds its data and puts its saves, seen from outside.
namespace {

class GameLocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tobrin-where-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* dir : { "cwd", "tmp", "xdg" })
            fs::create_directories(root / dir);
    }
    void TearDown() override { fs::remove_all(root); }

    // The game's environment: its temporary and player folders inside this test's tree.
    std::vector<std::string> environment() const
    {
        return { "TMPDIR=" + (root / "tmp").string(), "XDG_DATA_HOME=" + (root / "xdg").string() };
    }

    fs::path root;
};

TEST_F(GameLocationsTest, TheBuiltGameStartsFromAnyWorkingDirectoryAndLeavesNoSavesBehindWhenHeadless)
{
    // From the file select: New Game in slot 1, then the tutorial prompt's Return leads to
    // the overworld, whose entry writes the save.
    const std::string script = writeTempFile(
        "newgame.script", "5 mouse 255 125\n10 button 0 down\n11 button 0 up\n20 key RETURN down\n21 key RETURN up\n");
    GameRun run = runGameIn((root / "cwd").string(), environment(),
        { "--headless", "--no-render", "--start", "13", "--frames", "40", "--script", script });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.trace.size(), 40u);
    EXPECT_EQ(traceInt(run.trace.back(), "state"), 38) << "reached the overworld with the data found";
    EXPECT_EQ(traceField(run.trace.back(), "messages"), "[]");
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "the private save folder is removed at exit";
    EXPECT_TRUE(fs::is_empty(root / "xdg")) << "a headless run never touches the player's saves";
    EXPECT_TRUE(fs::is_empty(root / "cwd"));
    EXPECT_FALSE(fs::exists(fs::path(TOBRIN_SOURCE_DIR) / "assets" / "saves" / "file1.sav"));
}

TEST_F(GameLocationsTest, AMissingDataTreeStopsWithOneMessageNamingWhereItLooked)
{
    const std::string missing = (root / "no-such-tree").string();
    GameRun run = runGameIn(
        (root / "cwd").string(), environment(), { "--headless", "--frames", "5", "--data-dir", missing }, false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.err, "tobrin: cannot find the game's data: " + missing + " (given by --data-dir) has no assets folder\n");
    EXPECT_TRUE(fs::is_empty(root / "tmp"));
}

} // namespace
