#include "level/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Every input the fuzzer kept (tools/fuzz/level-corpus) is replayed through the reader on
// each normal test run, and under the sanitizers in theirs, so a crash the fuzzer once
// found stays found without clang or libFuzzer.
TEST(LevelCorpus, TheReaderReadsOrRefusesEveryKeptInput)
{
    const std::filesystem::path corpus = std::filesystem::path(TOBRIN_SOURCE_DIR) / "tools/fuzz/level-corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LevelFileData level;
        std::string error;
        if (parseLevelFile(text, level, error)) {
            EXPECT_GE(level.columns, 1);
            EXPECT_LE(level.columns, 500);
            EXPECT_GE(level.rows, 1);
            EXPECT_LE(level.rows, 500);
            EXPECT_EQ(level.cells.size(), static_cast<size_t>(level.columns) * static_cast<size_t>(level.rows));
        } else {
            EXPECT_FALSE(error.empty()) << "refused without a reason";
        }
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is empty";
}
