#include "engine/platform/Clock.h"

#include <chrono>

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

void advanceVirtualClock(int64_t ticks)
{
    virtualNow += ticks;
}

} // namespace platform
