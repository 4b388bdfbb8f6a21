#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// The last stage of the mix. Every voice is mixed at kVoiceHeadroom of its level, so the
// mixer's saturating 16-bit sum keeps room for music and several effects at their peaks;
// the limiter then gives the level back and rides the gain down wherever the sum would
// pass kCeiling. Its gain drops at once (a peak is never let through) and recovers over
// a fifth of a second, so a loud moment is turned down as a whole rather than clipped.
class MixLimiter {
public:
    static constexpr float kVoiceHeadroom = 0.5f;
    static constexpr float kCeiling = 0.944f; // -0.5 dBFS

    explicit MixLimiter(int rate = 44100);

    // One voice's samples as the mixer takes them, before its saturating sum.
    static void attenuateVoice(int16_t* samples, size_t count);
    // The summed mix, interleaved frames of `channels` samples, in place.
    void process(int16_t* samples, size_t frames, int channels);
    void reset()
    {
        gain = 1.0f;
        held = 0;
    }

    // Gain applied to the last frame, 1 when nothing was limited.
    float currentGain() const { return gain; }

private:
    float gain = 1.0f;
    float recovery;
    int holdFrames;
    int held = 0;
};

} // namespace platform
