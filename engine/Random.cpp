#include "engine/Random.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"

void seedRandom(uint32_t seed)
{
    random_detail::state = seed;
}

void reseedRandomFromTicks()
{
    const platform::HarnessOptions& options = platform::harness();
    if (options.seed || options.headless)
        return;
    const int64_t ticksPerMillisecond = std::max<int64_t>(platform::counterFrequency() / 1000, 1);
    seedRandom(uint32_t(platform::counterNow() / ticksPerMillisecond));
}

void skipRandom(uint64_t draws)
{
    // n steps of x -> a x + c are one step of x -> A x + C; built from the steps for the
    // powers of two in n, squaring as it goes.
    uint32_t multiplier = 1u;
    uint32_t increment = 0u;
    uint32_t stepMultiplier = random_detail::MULTIPLIER;
    uint32_t stepIncrement = random_detail::INCREMENT;
    for (; draws != 0; draws >>= 1) {
        if (draws & 1u) {
            multiplier *= stepMultiplier;
            increment = increment * stepMultiplier + stepIncrement;
        }
        stepIncrement *= stepMultiplier + 1u;
        stepMultiplier *= stepMultiplier;
    }
    random_detail::state = random_detail::state * multiplier + increment;
}

uint32_t randomOpaqueColour()
{
    uint32_t red = uint32_t(randomRaw()) & 0xFFu;
    uint32_t green = uint32_t(randomRaw()) & 0xFFu;
    uint32_t blue = uint32_t(randomRaw()) & 0xFFu;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}
