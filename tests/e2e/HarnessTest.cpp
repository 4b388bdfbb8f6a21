/*
 * Runs the built game with command-line options and scripted input, then checks its exit code,
 * standard error and per-frame JSON trace. The tests cover starting and stopping, argument and
 * script errors, determinism for a given script and seed, timing of the intro, cursor clamping,
 * the quit command, and record-then-replay round trips.
 */
#include "support/RunGame.h"

#include <gtest/gtest.h>

namespace {

TEST(HarnessTest, AHeadlessRunStartsInTheIntroAndStopsAfterItsFrames)
{
    GameRun run = runGame({ "--headless", "--frames", "300" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.trace.size(), 300u);
    EXPECT_EQ(traceInt(run.trace[0], "frame"), 0);
    EXPECT_EQ(traceInt(run.trace[0], "state"), 0) << "the intro request is served in frame 0";
    EXPECT_EQ(traceInt(run.trace[299], "frame"), 299);
    EXPECT_EQ(traceField(run.trace[0], "player"), "null");
    EXPECT_EQ(traceField(run.trace[0], "messages"), "[]");
}

TEST(HarnessTest, TraceGoesToStandardOutputForDash)
{
    // With false, runGame collects no trace of its own, so the two trace lines are counted in the
    // standard output instead.
    GameRun run = runGame({ "--headless", "--frames", "2", "--trace", "-" }, false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // frame 0's fields.
    EXPECT_EQ(run.out.rfind("{\"frame\":0,\"state\":0,", 0), 0u) << run.out;
}

TEST(HarnessTest, StartServesTheGivenRequestFirst)
{
    GameRun run = runGame({ "--headless", "--frames", "3", "--start", "37" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.trace.size(), 3u);
    // The requested screen's state already shows in frame 0, before any other request.
    EXPECT_EQ(traceInt(run.trace[0], "state"), 36);
}

TEST(HarnessTest, BadOptionsExitWithTwoAndAReason)
{
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // Each bad invocation must exit with code 2 and print exactly one line naming the option or
    // path at fault. "--no-render" on its own is reported against "--headless".
    const Case cases[] = {
        { { "--fly" }, "--fly" },
        { { "--frames" }, "--frames" },
        { { "--frames", "ten" }, "--frames" },
        { { "--start", "36" }, "--start" },
        { { "--start", "41" }, "--start" },
        { { "--screenshot", "12" }, "--screenshot" },
        { { "--no-render" }, "--headless" },
        { { "--headless", "--script", "/nonexistent/input.txt" }, "/nonexistent/input.txt" },
    };
    for (const Case& c : cases) {
        GameRun run = runGame(c.args, false);
        EXPECT_EQ(run.exitCode, 2) << c.args[0];
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    }
}

TEST(HarnessTest, ABadScriptLineNamesTheFileAndLine)
{
    // Line numbers count every physical line, comments and blanks included, so the bad key is
    // reported at ":4:". The second script goes back in time, from frame 3 to 2, and that error is
    // reported at its second line.
    const std::pair<std::string, std::string> scripts[] = {
        { "# fine\n0 key W down\n\n5 key NOSUCHKEY down\n", ":4:" },
        { "3 key W down\n2 key W up\n", ":2:" },
        { "1 mouse 10\n", ":1:" },
        { "1 button 3 down\n", ":1:" },
        { "1 key W sideways\n", ":1:" },
        { "x quit\n", ":1:" },
    };
    for (const auto& [text, where] : scripts) {
        std::string path = writeTempFile("bad.script", text);
        GameRun run = runGame({ "--headless", "--frames", "5", "--script", path }, false);
        EXPECT_EQ(run.exitCode, 2) << text;
        EXPECT_NE(run.err.find(path + where), std::string::npos) << run.err;
    }
}

TEST(HarnessTest, HelpAndVersionPrintAndSucceed)
{
    GameRun help = runGame({ "--help" }, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot N:FILE"), std::string::npos);
    GameRun version = runGame({ "--version" }, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("Tobrin ", 0), 0u);
}

TEST(HarnessTest, TheSameScriptAndSeedGiveTheSameTrace)
{
    std::string script = writeTempFile("same.script",
        "10 mouse 400 300\n30 key SPACE down\n31 key SPACE up\n"
        "60 button 0 down\n62 button 0 up\n");
    // Both runs get identical arguments, including the fixed seed, so any difference in the traces
    // would come from the game itself.
    std::vector<std::string> args { "--headless", "--frames", "120", "--seed", "7", "--script", script };
    GameRun a = runGame(args);
    GameRun b = runGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(a.trace.size(), 120u);
    EXPECT_EQ(a.trace, b.trace);
}

TEST(HarnessTest, AKeySkipsTheIntroAndEscapeOnTheMainMenuQuits)
{
    std::string script = writeTempFile("intro.script",
        "5 key SPACE down\n6 key SPACE up\n"
        "20 key ESCAPE down\n");
    GameRun run = runGame({ "--headless", "--frames", "600", "--script", script });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GT(run.trace.size(), 7u);
    EXPECT_EQ(traceInt(run.trace[4], "state"), 0);
    // The request written in frame 5 is what that frame's render sees: a blank frame.
    EXPECT_EQ(traceInt(run.trace[5], "state"), 3);
    EXPECT_EQ(traceInt(run.trace[6], "state"), 2);
    // Escape is pressed on frame 20, so the trace stops well short of the 600 frames asked for.
    EXPECT_LT(run.trace.size(), 30u) << "Escape on the main menu ends the program";
}

TEST(HarnessTest, TheIntroLeavesByItselfAfterFourteenSeconds)
{
    GameRun run = runGame({ "--headless", "--frames", "900" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // If the main menu never appears, the value stays at -1 and the lower bound below fails.
    int firstMenuFrame = -1;
    for (const std::string& line : run.trace)
        if (traceInt(line, "state") == 3) {
            firstMenuFrame = traceInt(line, "frame");
            break;
        }
    // Fourteen seconds at sixty frames: the timer starts at the first update (frame 0).
    EXPECT_GE(firstMenuFrame, 14 * 60 - 1);
    EXPECT_LE(firstMenuFrame, 14 * 60 + 1);
}

TEST(HarnessTest, ScriptedMouseMovesTheCursorWithinTheScreen)
{
    std::string script = writeTempFile("mouse.script", "1 mouse 123 456\n3 mouse 5000 -20\n");
    GameRun run = runGame({ "--headless", "--frames", "5", "--script", script });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Before any scripted move, the cursor starts at the origin.
    EXPECT_EQ(traceField(run.trace[0], "cursor"), "[0,0]");
    EXPECT_EQ(traceField(run.trace[1], "cursor"), "[123,456]");
    // Out-of-range coordinates are clamped to the screen's edges, so 5000 becomes 800 and -20
    // becomes 0.
    EXPECT_EQ(traceField(run.trace[3], "cursor"), "[800,0]");
}

TEST(HarnessTest, QuitInAScriptEndsTheRunNormally)
{
    std::string script = writeTempFile("quit.script", "10 quit\n");
    GameRun run = runGame({ "--headless", "--frames", "500", "--script", script });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Like closing the window: the loop ends at the turn after the close is seen.
    EXPECT_LE(run.trace.size(), 12u);
    // Quit is on frame 10, so the trace holds frames 0 to 10, and possibly one more.
    EXPECT_GE(run.trace.size(), 11u);
}

TEST(HarnessTest, RecordWritesAScriptThatReplaysTheSameRun)
{
    std::string script = writeTempFile("orig.script",
        "2 mouse 100 200\n4 key W down\n9 key W up\n"
        "12 button 1 down\n13 button 1 up\n");
    // Created empty so that "--record" has a path to write. The second run then replays only what
    // was recorded, and its trace must match the first run's frame for frame.
    std::string recorded = writeTempFile("recorded.script", "");
    GameRun first = runGame({ "--headless", "--frames", "30", "--script", script, "--record", recorded });
    GameRun replay = runGame({ "--headless", "--frames", "30", "--script", recorded });
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(first.trace, replay.trace);
}

} // namespace
