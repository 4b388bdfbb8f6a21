#pragma once
#include <algorithm>
#include <cstdint>

// The game's one random sequence. Seeded once at start-up (the harness's --seed in
// headless runs), so a run with the same inputs and seed is the same run.
void seedRandom(uint32_t seed);

// Seeds the sequence again from the millisecond tick count. In a run whose seed the harness
// fixed (--seed, or any headless run) the sequence simply goes on instead: reseeding there
// would either break reproducibility or, with the fixed seed, repeat the same draws.
void reseedRandomFromTicks();

// Moves the sequence on as `draws` calls of randomRaw() would, in a few steps whatever the
// count: for work whose draws must be taken but whose results nothing would use.
void skipRandom(uint64_t draws);

namespace random_detail {

// A linear congruential generator modulo 2^32 with 15-bit draws: randomFloat's divisor and
// the game's ranges were tuned for that size of rand(), which glibc's rand() does not have.
// Inline because particles draw thousands of times a frame.
inline constexpr uint32_t MULTIPLIER = 214013u;
inline constexpr uint32_t INCREMENT = 2531011u;
inline uint32_t state = 1u;

} // namespace random_detail

// 0 to 32767, the classic C library range that every helper below is written against.
inline int randomRaw()
{
    random_detail::state = random_detail::state * random_detail::MULTIPLIER + random_detail::INCREMENT;
    return int((random_detail::state >> 16) & 0x7FFFu);
}

// randomRaw() / 32767: 0 to 1 inclusive.
inline float randomFloat()
{
    return float(randomRaw()) / 32767.0f;
}

// randomRaw() modulo range, plus offset; just the offset when range is 0.
inline int randomInt(uint32_t range, int offset)
{
    const int raw = randomRaw();
    if (range == 0)
        return offset;
    return int(uint32_t(raw) % range) + offset;
}

// Opaque, with red, green and blue from the low byte of a draw each.
uint32_t randomOpaqueColour();

// The colour with delta added to its alpha, clamped to 0..255; red, green, blue unchanged.
inline uint32_t addAlpha(uint32_t colour, int8_t delta)
{
    const int alpha = std::clamp(int(colour >> 24) + int(delta), 0, 255);
    return (colour & 0x00FFFFFFu) | uint32_t(alpha) << 24;
}
