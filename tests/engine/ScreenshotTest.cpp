#include "engine/platform/Image.h"
#include "support/RunGame.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(ScreenshotTest, AHeadlessRunSavesThePresentedFrames)
{
    const std::string first = writeTempFile("frame0.png", "");
    const std::string later = writeTempFile("frame5.png", "");
    GameRun run
        = runGame({ "--headless", "--frames", "6", "--screenshot", "0:" + first, "--screenshot", "5:" + later });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& path : { first, later }) {
        platform::Image shot;
        ASSERT_TRUE(platform::loadImage(path, shot)) << path;
        EXPECT_EQ(shot.width, 800);
        EXPECT_EQ(shot.height, 600);
        std::remove(path.c_str());
    }
}

TEST(ScreenshotTest, SkippingTheDrawingLeavesTheTraceAsItWas)
{
    const std::vector<std::string> args { "--headless", "--frames", "90", "--seed", "3", "--start", "3" };
    GameRun drawn = runGame(args);
    std::vector<std::string> fast = args;
    fast.push_back("--no-render");
    GameRun skipped = runGame(fast);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    ASSERT_EQ(skipped.exitCode, 0) << skipped.err;
    ASSERT_EQ(drawn.trace.size(), 90u);
    EXPECT_EQ(drawn.trace, skipped.trace);
}

// Needs a display (./run-tests starts one); the window's frame goes through a render target
// so the presented image can still be read back. SDL is kept off OpenGL here: under Xvfb
// that means Mesa's software driver, which leaks when it is unloaded at exit, out of reach
// of the leak checker's suppressions (the module is gone by then).
TEST(ScreenshotTest, AWindowedRunSavesItsFrameToo)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    // Its window opens where the other window tests' do and would take their pointer
    // events while it is shown: it waits its turn on the display like them.
    std::string lockPath
        = (std::filesystem::temp_directory_path() / "tobrin-display").string() + std::getenv("DISPLAY");
    int displayLock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
    if (displayLock >= 0)
        flock(displayLock, LOCK_EX);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    const std::string path = writeTempFile("windowed.png", "");
    GameRun run = runGame({ "--windowed", "--frames", "3", "--screenshot", "2:" + path });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    platform::Image shot;
    ASSERT_TRUE(platform::loadImage(path, shot));
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
    std::remove(path.c_str());
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    if (displayLock >= 0)
        close(displayLock);
}

} // namespace
