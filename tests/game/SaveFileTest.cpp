/*
 * Tests the save file: the exact text a game state writes for a slot, how parseSave counts the
 * values it reads and stops at the first bad one, what readSave answers and leaves behind, that a
 * failed write is reported once and keeps the old file, and that a killed rewrite still leaves a
 * whole file. Each test gets its own temporary save folder. SetUp deletes that folder, resets the
 * platform harness and points the harness at it. TearDown deletes the folder again and resets the
 * harness.
 */
#include "game/SaveFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"
#include "game/GameStateManager.h"
#include "tools/reliability/KillCampaign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fourteen label and value pairs make twenty-eight lines, with each value on an even line. Lives
// 3, Overworld Background 1 and First Time Through 1 are what a new cGameStateManager holds,
// because the first test never sets them.
const char* const kAfterLevel11 = "Score:\n720\n"
                                  "Level 1-1 Beaten:\n1\n"
                                  "Level 1-2 Beaten:\n0\n"
                                  "Level 2-1 Beaten:\n0\n"
                                  "Level 2-2 Beaten:\n0\n"
                                  "Level 3-1 Beaten:\n0\n"
                                  "Level 3-2 Beaten:\n0\n"
                                  "Overworld Position:\n0\n"
                                  "Overworld Background:\n1\n"
                                  "First Time Through:\n1\n"
                                  "Levels Beaten:\n1\n"
                                  "Extra Lives:\n0\n"
                                  "Lives:\n3\n"
                                  "HighScore:\n720\n";

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel test processes, and the tests within one
        // run, from sharing a folder.
        dir = fs::temp_directory_path()
            / ("tobrin-saves-" + std::to_string(getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Each test starts with no folder at all, which SlotsOutsideOneToThreeWriteNothing relies
        // on.
        fs::remove_all(dir);
        // Resetting the whole harness drops options an earlier test may have set, and only then is
        // the save folder pointed here.
        platform::harness() = platform::HarnessOptions {};
        platform::harness().saveDir = dir.string();
        // Drains messages noted before this test, so later checks see only its own.
        platform::takeNotedMessages();
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        platform::harness() = platform::HarnessOptions {};
    }
    std::string slurp(const std::string& name)
    {
        std::string text;
        platform::readWholeFile((dir / name).string(), text);
        return text;
    }
    void put(const std::string& name, const std::string& text)
    {
        // The folder must exist before a file can be planted in it, because no save code runs
        // here.
        fs::create_directories(dir);
        // Binary mode writes the bytes as given, so no newline translation changes the text under
        // test.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(SaveTest, AGameAfterLevel11WritesTheTwentyEightLinesAndCreatesTheFolder)
{
    cGameStateManager gsm(nullptr);
    gsm.saveSlot = 2;
    gsm.score = 720;
    gsm.highScore = 720;
    gsm.beatenFlags[0] = 1;
    gsm.mapPosition = 0;
    gsm.levelsBeaten = 1;
    // Slot 2 writes file2.sav, and the write must create the folder that SetUp removed.
    gsm.writeSave();
    EXPECT_EQ(slurp("file2.sav"), kAfterLevel11);
    // A successful write notes no message.
    EXPECT_TRUE(platform::takeNotedMessages().empty());
}

TEST_F(SaveTest, TheFlagsOf22And31AreStoredByLevelName)
{
    SaveData save;
    // Flag indices follow the label order 1-1, 1-2, 2-1, 2-2, 3-1, 3-2, so index 3 is 3-1.
    save.beatenFlags[3] = 1; // 3-1
    std::string text = formatSave(save);
    // A 0 under 2-2 directly followed by a 1 under 3-1 catches an index that is one off from its
    // label.
    EXPECT_NE(text.find("Level 2-2 Beaten:\n0\nLevel 3-1 Beaten:\n1\n"), std::string::npos);
    SaveData back;
    // A formatted save reads back in full, every one of the SAVE_VALUE_COUNT values.
    EXPECT_EQ(parseSave(text, back), SAVE_VALUE_COUNT);
    EXPECT_EQ(back.beatenFlags[3], 1);
    EXPECT_EQ(back.beatenFlags[4], 0);
}

TEST_F(SaveTest, ReadingStopsAtTheFirstValueThatCannotBeRead)
{
    std::string full = kAfterLevel11;
    std::string crlf;
    // A copy with CR LF line ends, so the parser must accept a CR before each newline.
    for (char c : full)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Keeps the first `lines` lines; 16 lines is eight pairs, ending at the Overworld Position
    // value.
    auto cutAfterLine = [&](int lines) {
        size_t at = 0;
        for (int i = 0; i < lines; ++i)
            at = full.find('\n', at) + 1;
        return full.substr(0, at);
    };
    auto replaceLine = [&](int line, const std::string& with) {
        std::string text = full;
        size_t at = 0;
        for (int i = 1; i < line; ++i)
            at = text.find('\n', at) + 1;
        return text.replace(at, text.find('\n', at) - at, with);
    };
    struct Case {
        std::string text;
        int read;
        const char* what;
    };
    // The expected count is the number of values read before the first failure. A bad Score gives
    // 0, a 2 in the first flag gives 1, and an empty file gives 0.
    const Case cases[] = {
        { full, 14, "a whole save" },
        { crlf, 14, "CR LF line ends" },
        { cutAfterLine(16), 8, "cut off after the position" },
        { replaceLine(2, "lots"), 0, "a first value that is not a number" },
        { replaceLine(4, "2"), 1, "a flag holding 2" },
        { replaceLine(26, "-2"), 14, "negative numbers are numbers" },
        { "", 0, "an empty file" },
    };
    for (const Case& c : cases) {
        SaveData save;
        EXPECT_EQ(parseSave(c.text, save), c.read) << c.what;
    }
    SaveData cut;
    parseSave(cutAfterLine(16), cut);
    // Values before the cut are kept. Later ones take SaveData's starting values: 0 for
    // background, lives and high score, but 1 for firstTimeThrough.
    EXPECT_EQ(cut.score, 720);
    EXPECT_EQ(cut.beatenFlags[0], 1);
    EXPECT_EQ(cut.mapPosition, 0);
    EXPECT_EQ(cut.overworldBackground, 0);
    EXPECT_EQ(cut.firstTimeThrough, 1);
    EXPECT_EQ(cut.lives, 0);
    EXPECT_EQ(cut.highScore, 0);
}

TEST_F(SaveTest, ReadSaveLoadsWhatItCanAndAnswersWhetherAnythingWasRead)
{
    cGameStateManager gsm(nullptr);
    // A missing file reads nothing, so the answer is false and the constructed lives of 3 stay.
    EXPECT_FALSE(gsm.readSave("file1.sav")) << "a missing file";
    EXPECT_EQ(gsm.lives, 3) << "a missing file changes nothing";

    // The first value fails, so nothing is read, yet every field is reset and lives drops from 3
    // to 0.
    put("file1.sav", "Score:\nlots\nLevel 1-1 Beaten:\n1\n");
    EXPECT_FALSE(gsm.readSave("file1.sav"));
    EXPECT_EQ(gsm.lives, 0) << "the fields were overwritten with the starting values";

    put("file3.sav", kAfterLevel11);
    EXPECT_TRUE(gsm.readSave("file3.sav"));
    EXPECT_EQ(gsm.score, 720);
    EXPECT_EQ(gsm.beatenFlags[0], 1);
    EXPECT_EQ(gsm.lives, 3);
    EXPECT_EQ(gsm.highScore, 720);
}

TEST_F(SaveTest, ASaveThatCannotBeWrittenIsReportedOnceAndTheOldFileSurvives)
{
    put("file1.sav", kAfterLevel11);
    // A folder where the temporary file would go makes every write fail.
    fs::create_directories(dir / "file1.sav.tmp");
    cGameStateManager gsm(nullptr);
    gsm.saveSlot = 1;
    gsm.score = 5;
    // Two failed writes in a row must note a single message, not one per attempt.
    gsm.writeSave();
    gsm.writeSave();
    std::vector<std::string> messages = platform::takeNotedMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("could not be saved"), std::string::npos);
    // The old contents survive because the write goes to file1.sav.tmp first, and that step
    // failed.
    EXPECT_EQ(slurp("file1.sav"), kAfterLevel11);

    // With the blocking folder gone, the next write replaces the file with the score of 5 and
    // notes nothing.
    fs::remove(dir / "file1.sav.tmp");
    gsm.writeSave();
    EXPECT_NE(slurp("file1.sav"), kAfterLevel11);
    EXPECT_TRUE(platform::takeNotedMessages().empty());
}

TEST_F(SaveTest, SlotsOutsideOneToThreeWriteNothing)
{
    cGameStateManager gsm(nullptr);
    // Slot 0 is outside 1 to 3, so not even the folder gets created.
    gsm.saveSlot = 0;
    gsm.writeSave();
    EXPECT_FALSE(fs::exists(dir));
}

// A short form of tools/reliability's save_kill campaign: whatever moment a rewriting
// process dies at, the file on disk is one whole version or the other.
TEST_F(SaveTest, AWriteKilledAtAnyMomentLeavesAWholeFile)
{
    fs::create_directories(dir);
    const KillCampaignResult result = runSaveKillCampaign(dir.string(), 40, 7);
    // An empty failure string means no round found a torn file, and all 40 rounds must have run.
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.rounds, 40);
}

} // namespace
