#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/Image.h"

// TrueType faces for the font store. Sizes follow the Windows convention the game's
// heights are written in: a positive height is the whole cell (ascent plus descent), not
// the em size.
namespace platform {

struct Font;

// Null when the file cannot be opened as a font.
Font* openFont(const std::string& path, int cellHeight, bool bold, bool italic);
void closeFont(Font* font);

// Distance from one line's top to the next line's top.
int fontLineHeight(const Font* font);

// One character drawn white, its coverage in the alpha channel. The image's top is the
// line's top; it is placed offsetX from the pen, and the pen then moves by advance.
struct Glyph {
    int advance = 0;
    int offsetX = 0;
    Image image;
};

// False when the face has nothing to draw for the character (it then takes no room).
bool renderGlyph(Font* font, uint32_t codepoint, Glyph& out);

} // namespace platform
