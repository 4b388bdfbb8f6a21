#pragma once
#include <cstdint>

// The game's only time source: a monotonic counter in ticks and its frequency, the two
// numbers the timers need. Headless runs swap in a virtual counter that moves only when
// the frame loop tells it to, so a run is reproducible bit for bit.
namespace platform {

int64_t counterNow();
int64_t counterFrequency();

// Switches every later counter read to the virtual clock, starting at 0.
void useVirtualClock();
bool virtualClockActive();

// Moves the virtual counter by the smallest number of ticks whose length in seconds, as a
// 32-bit float, is strictly greater than `period`: one loop turn then runs exactly one frame.
void advanceVirtualClockPast(float period);

// Waits until the counter reads at least `tick`: the thread sleeps until shortly before,
// then waits out the rest precisely. Returns at once on the virtual clock, which moves
// only when the frame loop says so.
void waitUntil(int64_t tick);

// Set when presenting a frame waits for the display's retrace (vsync): the retrace then
// does the precise part of the wait, and waitUntil only sleeps.
void setRetraceFinishesWaits(bool on);

// Moves the virtual counter by an exact number of ticks (tests use it to stage timings).
void advanceVirtualClock(int64_t ticks);

} // namespace platform
