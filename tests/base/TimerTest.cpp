#include "base/Timer.h"
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::useVirtualClock(); }
    static void advance(double seconds)
    {
        platform::advanceVirtualClock(static_cast<int64_t>(seconds * platform::counterFrequency() + 0.5));
    }
};

TEST_F(TimerTest, PauseKeepsTheBankedTimeAndResumeContinuesFromIt)
{
    cTimer timer;
    advance(2.75);
    timer.pause();
    advance(5.0);
    EXPECT_FLOAT_EQ(timer.elapsed(), 2.75f);
    EXPECT_TRUE(timer.isStopped());
    timer.resume();
    advance(0.25);
    EXPECT_FLOAT_EQ(timer.elapsed(), 3.0f);
}

TEST_F(TimerTest, StopAndClearReadsZeroAndResumeRunsFromZero)
{
    cTimer timer;
    advance(1.5);
    timer.stopAndClear();
    advance(1.0);
    EXPECT_EQ(timer.elapsed(), 0.0f);
    timer.resume();
    advance(0.5);
    EXPECT_FLOAT_EQ(timer.elapsed(), 0.5f);
}

TEST_F(TimerTest, LapRestartsARunningTimerAndLeavesAStoppedOneAlone)
{
    cTimer running;
    advance(1.25);
    EXPECT_FLOAT_EQ(running.lap(), 1.25f);
    EXPECT_EQ(running.elapsed(), 0.0f);
    EXPECT_FALSE(running.isStopped());
    advance(0.5);
    EXPECT_FLOAT_EQ(running.elapsed(), 0.5f);

    cTimer stopped;
    advance(2.0);
    stopped.pause();
    advance(1.0);
    EXPECT_FLOAT_EQ(stopped.lap(), 2.0f);
    EXPECT_TRUE(stopped.isStopped());
    EXPECT_FLOAT_EQ(stopped.elapsed(), 2.0f);
}

TEST_F(TimerTest, ResetWithDurationKeepsItForTheSentinel)
{
    cTimerEx timer;
    EXPECT_EQ(timer.duration, 0.0f);
    timer.resetWithDuration(25.0f);
    EXPECT_EQ(timer.duration, 25.0f);
    advance(3.0);
    timer.resetWithDuration(KEEP_DURATION);
    EXPECT_EQ(timer.duration, 25.0f);
    EXPECT_EQ(timer.elapsed(), 0.0f);
}

// Pausing twice banks the running ticks twice; the level pause never does it, and the
// timer does not guard against it, so the count-downs must not either.
TEST_F(TimerTest, ASecondPauseAddsTheTicksSinceTheLastStartAgain)
{
    cTimer timer;
    advance(1.0);
    timer.pause();
    advance(1.0);
    timer.pause();
    EXPECT_FLOAT_EQ(timer.elapsed(), 3.0f);
}

// The frame loop restarts the frame timer from the frame's start once the work is done,
// unless a setup restarted it during the work: then the setup's restart counts.
TEST_F(TimerTest, RestartFromCountsFromTheGivenTickUnlessRestartedSince)
{
    cTimer timer;
    advance(1.0);
    const int64_t frameStart = platform::counterNow();
    advance(0.25); // the frame's work
    timer.restartFrom(frameStart);
    EXPECT_FLOAT_EQ(timer.elapsed(), 0.25f);

    advance(1.0);
    const int64_t nextStart = platform::counterNow();
    advance(0.5);
    timer.lap(); // a setup's loads end here
    advance(0.125);
    timer.restartFrom(nextStart);
    EXPECT_FLOAT_EQ(timer.elapsed(), 0.125f);

    timer.pause();
    advance(1.0);
    timer.restartFrom(platform::counterNow());
    EXPECT_FALSE(timer.isStopped());
    EXPECT_EQ(timer.elapsed(), 0.0f);
}

} // namespace
