#pragma once
#include <cstdint>

#include "base/Timer.h"

// Where one drawable is in its animation. Animations are shared, so each drawable carries
// its own playback state and hands it in on every call.
struct cAnimationState {
    cTimer timer;
    uint32_t frameIndex = 0;
    // Set by a pause and by the animation itself when its last loop has ended.
    bool paused = false;
    int8_t loopsDone = 0;
};
