/*
 * Measures counter ticks: start marks the current running stretch and accumulated holds the ticks
 * banked by pause, so a running timer's elapsed time is accumulated plus now - start. A new timer
 * runs from the moment it is constructed.
 */
#include "base/Timer.h"

#include "engine/platform/Clock.h"

cTimer::cTimer()
    : frequency(platform::counterFrequency())
    , start(0)
    , accumulated(0)
    , stopped(true)
{
    start = platform::counterNow();
    stopped = false;
}

cTimer::~cTimer() = default;

void cTimer::reset()
{
    stopped = true;
    accumulated = 0;
    start = platform::counterNow();
    stopped = false;
}

void cTimer::resume()
{
    start = platform::counterNow();
    stopped = false;
}

void cTimer::pause()
{
    // A second pause banks the ticks since the last start again; callers never pause twice.
    accumulated += platform::counterNow() - start;
    stopped = true;
}

void cTimer::stopAndClear()
{
    stopped = true;
    accumulated = 0;
}

int64_t cTimer::elapsedTicks() const
{
    return stopped ? accumulated : accumulated + (platform::counterNow() - start);
}

float cTimer::elapsed() const
{
    return static_cast<float>(static_cast<double>(elapsedTicks()) / static_cast<double>(frequency));
}

float cTimer::lap()
{
    // A stopped timer reports its banked time and is not reset.
    if (stopped)
        return static_cast<float>(static_cast<double>(accumulated) / static_cast<double>(frequency));
    int64_t ticks = elapsedTicks();
    reset();
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(frequency));
}

void cTimer::restartFrom(int64_t tick)
{
    // A start later than tick is kept, so restartFrom(t) after a reset at t + 5 still counts from
    // t + 5.
    if (stopped || tick > start)
        start = tick;
    accumulated = 0;
    stopped = false;
}

cTimerEx::cTimerEx()
    : duration(0.0f)
{
}

cTimerEx::~cTimerEx() = default;

void cTimerEx::resetWithDuration(float d)
{
    // KEEP_DURATION leaves duration unchanged and only restarts the clock.
    if (d != KEEP_DURATION)
        duration = d;
    reset();
}
