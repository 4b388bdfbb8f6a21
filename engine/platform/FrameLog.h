#pragma once

// An opt-in record of when each frame started, for measuring the frame pacing and the
// simulation's speed from inside the game: TOBRIN_FRAME_LOG=FILE writes, at exit, one line
// per frame of "frame wall_ns cpu_ns" (the real monotonic clock, even on the virtual one,
// and the main thread's CPU time). Without the variable it costs one test a frame.
namespace platform {

void noteFrameStart(long long frame);
void writeFrameLog();

} // namespace platform
