#include "app/App.h"
#include "base/Profiler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Window.h"
#include "game/GameStateManager.h"

#include <gtest/gtest.h>

namespace {

// Runs the shell in this process, headless, with the clock under the test's control.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::harness() = platform::HarnessOptions {};
        platform::harness().headless = true;
        platform::useVirtualClock();
        platform::takeNotedMessages();
    }
    void TearDown() override
    {
        shutdownServices();
        platform::destroyWindow(mainWindow);
        mainWindow = nullptr;
    }
};

float secondsOf(int64_t ticks)
{
    return static_cast<float>(double(ticks) / platform::counterFrequency());
}

// The first tick count whose reading as a float is `seconds` exactly.
int64_t ticksFor(float seconds)
{
    auto ticks = static_cast<int64_t>(static_cast<double>(seconds) * platform::counterFrequency());
    while (secondsOf(ticks) < seconds)
        ++ticks;
    return ticks;
}

// The first tick count that reads as more than `seconds`.
int64_t ticksPast(float seconds)
{
    int64_t ticks = ticksFor(seconds);
    while (secondsOf(ticks) <= seconds)
        ++ticks;
    return ticks;
}

TEST_F(ShellTest, AFrameRunsOnlyOnceStrictlyMoreThanThePeriodHasPassed)
{
    ASSERT_TRUE(createAppWindow("Tobrin", 800, 600));
    initServices();
    ASSERT_TRUE(appRunning);
    gGameStateManager->stateId = 1;
    long long before = framesRun();

    int64_t exact = ticksFor(FRAME_PERIOD);
    ASSERT_EQ(secondsOf(exact), FRAME_PERIOD);
    platform::advanceVirtualClock(exact);
    mainLoopStep();
    EXPECT_EQ(framesRun(), before) << "an elapsed time equal to the period runs no frame";

    platform::advanceVirtualClock(ticksPast(FRAME_PERIOD) - exact);
    mainLoopStep();
    EXPECT_EQ(framesRun(), before + 1);
    EXPECT_EQ(gGameStateManager->stateId, STATE_INTRO) << "the intro request was served";

    // The next frame is a full period away from this one's start.
    mainLoopStep();
    EXPECT_EQ(framesRun(), before + 1);
}

TEST_F(ShellTest, TheMainLoopSectionWrapsTheStateManagersSections)
{
    ASSERT_TRUE(createAppWindow("Tobrin", 800, 600));
    initServices();
    platform::advanceVirtualClock(ticksPast(FRAME_PERIOD));
    mainLoopStep();
    cProfileNode* loop = cProfiler::findSection(&cProfiler::root(), SECTION_MAIN_LOOP);
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(loop->children.size(), 2u);
    EXPECT_STREQ(loop->children.front()->name, "GS UPDATE");
    EXPECT_STREQ(loop->children.back()->name, "GS RENDER");
    EXPECT_EQ(cProfiler::current(), &cProfiler::root());
}

TEST_F(ShellTest, WhenInputCannotStartNothingElseIsCreated)
{
    mainWindow = nullptr; // as when the window could not be made
    initServices();
    EXPECT_FALSE(appRunning);
    EXPECT_NE(gInput, nullptr);
    EXPECT_EQ(gAudio, nullptr);
    EXPECT_EQ(gGraphics, nullptr);
    EXPECT_EQ(gButtonManager, nullptr);
    EXPECT_EQ(gGameStateManager, nullptr);
    EXPECT_EQ(gCollisionWorld, nullptr);
    // The device reports its own step, then the shell its one start-up message.
    std::vector<std::string> messages = platform::takeNotedMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "DirectInput did not initialize.");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "DirectInput did not initialize."), 1);
    shutdownServices();
    EXPECT_EQ(gInput, nullptr);
}

} // namespace
