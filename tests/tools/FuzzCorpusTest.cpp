#include "tools/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Each fuzz target's committed corpus, seeds and reproducers alike, goes through the same
// entry the fuzzer drives; an entry aborts on a broken promise, which fails the run.
TEST(FuzzCorpusTest, EveryCorpusFileGoesThroughItsReader)
{
    for (const fuzz::Target& target : fuzz::targets()) {
        const fs::path corpus = fs::path(TOBRIN_SOURCE_DIR) / "tools/fuzz" / (std::string(target.name) + "-corpus");
        ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), {} };
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
            ++files;
        }
        EXPECT_GT(files, 0) << target.name << " has no seeds";
    }
}
