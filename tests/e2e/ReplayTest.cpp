#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A recorded way through a level, played in the real game from the level's own request.
struct Replay {
    const char* name; // tests/e2e/replays/<name>.script
    int request; // --start
    int playState; // the state the level plays in
    int endRequest; // what finishing it asks for: the tally, the overworld or a bonus level
    double timeLimit; // seconds on the level's clock
    bool freesAll = true; // a warp may leave Bebos caged
};

std::ostream& operator<<(std::ostream& out, const Replay& r)
{
    return out << r.name;
}

class ReplayTest : public ::testing::TestWithParam<Replay> { };

TEST_P(ReplayTest, FinishesTheLevelWithoutDyingWithinItsTime)
{
    const Replay& r = GetParam();
    const fs::path script = fs::path(TOBRIN_SOURCE_DIR) / "tests/e2e/replays" / (std::string(r.name) + ".script");
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path saves
        = fs::temp_directory_path() / ("tobrin-replay-" + std::string(r.name) + "-" + std::to_string(getpid()));
    fs::create_directories(saves);

    // A little past the script, for the end request to be served.
    const int frames = lastScriptFrame(script) + 30;
    GameRun run = runGame({ "--headless", "--no-render", "--start", std::to_string(r.request), "--frames",
        std::to_string(frames), "--save-dir", saves.string(), "--script", script.string() });
    fs::remove_all(saves);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(int(run.trace.size()), frames);

    // Lives may rise with the score (an extra life every so many points) but never fall.
    int ended = -1;
    int lives = 3;
    for (size_t i = 0; i < run.trace.size(); ++i) {
        const std::string& line = run.trace[i];
        const int state = traceInt(line, "state");
        if (state == r.endRequest) {
            ended = int(i);
            break;
        }
        ASSERT_GE(traceInt(line, "lives"), lives) << "frame " << i;
        lives = traceInt(line, "lives");
        if (state == r.playState) {
            ASSERT_EQ(traceField(traceField(line, "player"), "dead"), "false") << "frame " << i;
        }
    }
    ASSERT_GT(ended, 0) << r.name << " never asked for state " << r.endRequest;
    const std::string before = run.trace[size_t(ended) - 1];
    EXPECT_EQ(traceInt(before, "state"), r.playState);
    const std::string bebos = traceField(before, "bebos");
    const std::string freed = bebos.substr(1, bebos.find(',') - 1);
    if (r.freesAll) {
        EXPECT_EQ("[" + freed + "," + freed + "]", bebos) << "every Bebo freed before the exit";
    }
    EXPECT_LT(ended / 60.0, r.timeLimit);
}

// Warps leave the level at its black power-up; everything else ends at the exit.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayTest,
    ::testing::Values(Replay { "tutorial", 25, 24, 39, 604 }, Replay { "level11", 37, 36, 17, 604 },
        Replay { "level12", 27, 26, 17, 354 }, Replay { "warp12", 27, 26, 29, 354, false },
        Replay { "level21", 31, 30, 17, 354 }, Replay { "warp21", 31, 30, 33, 354, false },
        Replay { "level22", 29, 28, 17, 254 }, Replay { "level32", 33, 32, 17, 254 },
        Replay { "level31", 35, 34, 17, 504 }),
    [](const ::testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

} // namespace
