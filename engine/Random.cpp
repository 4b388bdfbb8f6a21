#include "engine/Random.h"

#include <algorithm>
#include <random>

#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"

namespace {

// A linear congruential engine with 15-bit draws: randomFloat's divisor and the game's
// ranges were tuned for that size of rand(), which glibc's rand() does not have.
using RandomEngine = std::linear_congruential_engine<uint32_t, 214013u, 2531011u, 0u>;

RandomEngine& engine()
{
    static RandomEngine generator(1u);
    return generator;
}

} // namespace

void seedRandom(uint32_t seed)
{
    engine().seed(seed);
}

void reseedRandomFromTicks()
{
    const platform::HarnessOptions& options = platform::harness();
    if (options.seed || options.headless)
        return;
    const int64_t ticksPerMillisecond = std::max<int64_t>(platform::counterFrequency() / 1000, 1);
    seedRandom(uint32_t(platform::counterNow() / ticksPerMillisecond));
}

int randomRaw()
{
    return int((engine()() >> 16) & 0x7FFFu);
}

float randomFloat()
{
    return float(randomRaw()) / 32767.0f;
}

int randomInt(uint32_t range, int offset)
{
    int raw = randomRaw();
    if (range == 0)
        return offset;
    return int(uint32_t(raw) % range) + offset;
}

uint32_t randomOpaqueColour()
{
    uint32_t red = uint32_t(randomRaw()) & 0xFFu;
    uint32_t green = uint32_t(randomRaw()) & 0xFFu;
    uint32_t blue = uint32_t(randomRaw()) & 0xFFu;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

uint32_t addAlpha(uint32_t colour, int8_t delta)
{
    int alpha = std::clamp(int(colour >> 24) + int(delta), 0, 255);
    return (colour & 0x00FFFFFFu) | uint32_t(alpha) << 24;
}
