#pragma once
#include <cmath>

// The integer contact tests shared by the collision world, triggers, collectibles and
// enemies, and the float-to-grid conversions every tile query makes.

// An axis-aligned rectangle in whole world pixels.
struct cBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Centre and radius in world pixels.
struct cCircle {
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
};

// Positions can run far off the level (a fall, a stray push); converting such a float to
// int must not be undefined, so both helpers saturate well inside the int range.
inline int truncToInt(float value)
{
    constexpr float LIMIT = 1.0e9f;
    if (!(value == value))
        return 0;
    if (value > LIMIT)
        return static_cast<int>(LIMIT);
    if (value < -LIMIT)
        return -static_cast<int>(LIMIT);
    return static_cast<int>(value);
}

// The grid column or row holding a world pixel: floor(pixels / 32), also for negatives.
inline int gridFloor(float pixels)
{
    return truncToInt(std::floor(pixels * 0.03125f));
}

// Whether b's top edge lies inside a's vertical span and the two overlap or meet
// horizontally. Equal tops do not touch: the test is about b coming from below a's top.
inline bool rectsTouch(const cBox& a, const cBox& b)
{
    const bool horizontal = b.x < a.x ? b.x + b.w >= a.x : a.x + a.w >= b.x;
    const bool vertical = a.y < b.y && b.y <= a.y + a.h;
    return horizontal && vertical;
}

// Integer overlap: both offsets and the summed radius are truncated first, so two circles
// 39.9 pixels apart with radii summing to 40 overlap (39 < 40) and 40.0 apart do not.
inline bool circlesOverlap(const cCircle& a, const cCircle& b)
{
    const long long dx = truncToInt(a.x - b.x);
    const long long dy = truncToInt(a.y - b.y);
    const long long r = truncToInt(a.radius + b.radius);
    return r * r > dx * dx + dy * dy;
}
