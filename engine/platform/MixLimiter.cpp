/*
 * A limiter for the 16-bit mix. Each voice is halved before the mixer sums it, and process doubles
 * the sum back. Gain drops instantly on a peak, holds for 10 ms, then recovers exponentially.
 */
#include "engine/platform/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr float kFullScale = 32767.0f;
constexpr float kRecoverySeconds = 0.2f;
constexpr float kHoldSeconds = 0.01f;

} // namespace

// The rate is clamped to at least 1 to avoid dividing by zero. At 44100, holdFrames is 441, and
// recovery ≈ 0.000113 closes the gap to 1 by a factor of e every 8820 frames.
MixLimiter::MixLimiter(int rate)
    : recovery(1.0f - std::exp(-1.0f / (kRecoverySeconds * float(std::max(rate, 1)))))
    , holdFrames(int(kHoldSeconds * float(std::max(rate, 1))))
{
}

void MixLimiter::attenuateVoice(int16_t* samples, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(std::lround(float(samples[i]) * kVoiceHeadroom));
}

void MixLimiter::process(int16_t* samples, size_t frames, int channels)
{
    if (channels < 1)
        return;
    constexpr float makeup = 1.0f / kVoiceHeadroom;
    const float limit = kCeiling * kFullScale;
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * size_t(channels);
        int peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(int(frame[c])));
        const float loudest = float(peak) * makeup;
        // Example: a peak of 20000 becomes 40000 after makeup; 30932 / 40000 gives needed ≈ 0.773.
        const float needed = loudest > limit ? limit / loudest : 1.0f;
        if (needed <= gain) {
            gain = needed;
            held = holdFrames;
        } else if (held > 0) {
            --held;
        } else {
            gain = std::min(needed, gain + (1.0f - gain) * recovery);
        }
        const float scale = makeup * gain;
        for (int c = 0; c < channels; ++c) {
            const float out = std::clamp(float(frame[c]) * scale, -limit, limit);
            frame[c] = int16_t(std::lround(out));
        }
    }
}

} // namespace platform
