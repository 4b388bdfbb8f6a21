#include "engine/platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace platform {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
bool virtualActive = false;
int64_t virtualNow = 0;

int64_t ticksJustPast(float period)
{
    // Timers compute seconds as double ticks / frequency and then narrow to float; find the
    // first tick count whose narrowed value beats the period.
    auto ticks = static_cast<int64_t>(static_cast<double>(period) * kNanosPerSecond);
    while (static_cast<float>(static_cast<double>(ticks) / kNanosPerSecond) <= period)
        ++ticks;
    return ticks;
}

// How early a sleep must end so that waking late still leaves time for the precise wait.
// It follows how late the system's wake-ups have been lately: a quiet machine wakes within
// tens of microseconds, a busy one within milliseconds, and every microsecond kept here is
// spent awake.
constexpr int64_t kMinWakeMargin = 100'000;
constexpr int64_t kMaxWakeMargin = 4'000'000;
int64_t wakeMargin = 1'000'000;
bool retraceFinishesWaits = false;

void sleepUntil(int64_t tick)
{
    static const bool slackSet = [] {
#if defined(__linux__)
        // The default slack of 50 us would be added to every wake-up.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
        return true;
    }();
    (void)slackSet;
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(tick)));
}

} // namespace

int64_t counterNow()
{
    if (virtualActive)
        return virtualNow;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

int64_t counterFrequency()
{
    return kNanosPerSecond;
}

void useVirtualClock()
{
    virtualActive = true;
    virtualNow = 0;
}

bool virtualClockActive()
{
    return virtualActive;
}

void advanceVirtualClockPast(float period)
{
    static float cachedPeriod = -1.0f;
    static int64_t cachedTicks = 0;
    if (period != cachedPeriod) {
        cachedPeriod = period;
        cachedTicks = ticksJustPast(period);
    }
    virtualNow += cachedTicks;
}

void setRetraceFinishesWaits(bool on)
{
    retraceFinishesWaits = on;
}

void waitUntil(int64_t tick)
{
    if (virtualActive)
        return;
    if (retraceFinishesWaits) {
        if (counterNow() < tick)
            sleepUntil(tick);
        return;
    }
    const int64_t wakeAt = tick - wakeMargin;
    if (counterNow() < wakeAt) {
        sleepUntil(wakeAt);
        const int64_t late = counterNow() - wakeAt;
        // Grow at once after a late wake-up, shrink slowly while wake-ups are punctual.
        if (late * 2 > wakeMargin)
            wakeMargin = std::min(kMaxWakeMargin, late * 2);
        else
            wakeMargin = std::max(kMinWakeMargin, wakeMargin - wakeMargin / 64);
    }
    while (counterNow() < tick)
        std::this_thread::yield();
}

void advanceVirtualClock(int64_t ticks)
{
    virtualNow += ticks;
}

} // namespace platform
