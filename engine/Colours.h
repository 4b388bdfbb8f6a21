/*
 * Named ARGB colours, each with full alpha in the top byte, plus PI and a helper that reads a
 * colour's alpha.
 */
#pragma once
#include <cstdint>

// The game's named colours, 32-bit ARGB with alpha in the top byte.
inline constexpr uint32_t COLOUR_WHITE = 0xFFFFFFFF;
inline constexpr uint32_t COLOUR_GREY = 0xFF808080;
inline constexpr uint32_t COLOUR_BLACK = 0xFF000000;
inline constexpr uint32_t COLOUR_RED = 0xFFFF0000;
inline constexpr uint32_t COLOUR_GREEN = 0xFF00FF00;
inline constexpr uint32_t COLOUR_BLUE = 0xFF0000FF;
inline constexpr uint32_t COLOUR_YELLOW = 0xFFFFFF00;
inline constexpr uint32_t COLOUR_CYAN = 0xFF00FFFF;
inline constexpr uint32_t COLOUR_ORANGE = 0xFFFF8000;
inline constexpr uint32_t COLOUR_MAGENTA = 0xFFFF00FF;
inline constexpr uint32_t COLOUR_PURPLE = 0xFF8000FF;
inline constexpr uint32_t COLOUR_PINK = 0xFFFF80FF;
inline constexpr uint32_t COLOUR_DARK_BROWN = 0xFF804000;

inline constexpr float PI = 3.1415927f;

// Shifts the top byte down: alphaOf(COLOUR_GREY) is 0xFF, and any value below 0x01000000 gives 0.
inline constexpr uint32_t alphaOf(uint32_t colour)
{
    return colour >> 24;
}
