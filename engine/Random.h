#pragma once
#include <cstdint>

// The game's one random sequence. Seeded once at start-up (the harness's --seed in
// headless runs), so a run with the same inputs and seed is the same run.
void seedRandom(uint32_t seed);

// Seeds the sequence again from the millisecond tick count. In a run whose seed the harness
// fixed (--seed, or any headless run) the sequence simply goes on instead: reseeding there
// would either break reproducibility or, with the fixed seed, repeat the same draws.
void reseedRandomFromTicks();

// 0 to 32767, the classic C library range that every helper below is written against.
int randomRaw();

// randomRaw() / 32767: 0 to 1 inclusive.
float randomFloat();

// randomRaw() modulo range, plus offset; just the offset when range is 0.
int randomInt(uint32_t range, int offset);

// Opaque, with red, green and blue from the low byte of a draw each.
uint32_t randomOpaqueColour();

// The colour with delta added to its alpha, clamped to 0..255; red, green, blue unchanged.
uint32_t addAlpha(uint32_t colour, int8_t delta);
