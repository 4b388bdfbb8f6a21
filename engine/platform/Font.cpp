#include "engine/platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace platform {

struct Font {
    TTF_Font* ttf = nullptr;
};

namespace {

// Windows sizes a font by its whole cell (ascent plus descent) and scales the em to fit, so
// the em is rarely a whole number of pixels. The resolution is the fine control here: the
// largest one whose cell does not pass the height asked for.
TTF_Font* openAtCellHeight(const std::string& path, int cellHeight)
{
    const int points = std::max(cellHeight, 1);
    TTF_Font* ttf = TTF_OpenFontDPI(path.c_str(), points, 72, 72);
    if (!ttf)
        return nullptr;
    unsigned low = 1, high = 72 * 4;
    while (low < high) {
        unsigned middle = (low + high + 1) / 2;
        if (TTF_SetFontSizeDPI(ttf, points, middle, middle) == 0 && TTF_FontHeight(ttf) <= cellHeight)
            low = middle;
        else
            high = middle - 1;
    }
    TTF_SetFontSizeDPI(ttf, points, low, low);
    return ttf;
}

} // namespace

Font* openFont(const std::string& path, int cellHeight, bool bold, bool italic)
{
    if (TTF_Init() != 0)
        return nullptr;
    TTF_Font* ttf = openAtCellHeight(path, cellHeight);
    if (!ttf) {
        TTF_Quit();
        return nullptr;
    }
    TTF_SetFontStyle(ttf, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontKerning(ttf, 0); // the game's text was laid out without kerning
    return new Font { ttf };
}

void closeFont(Font* font)
{
    if (!font)
        return;
    TTF_CloseFont(font->ttf);
    TTF_Quit();
    delete font;
}

int fontLineHeight(const Font* font)
{
    return font ? TTF_FontHeight(font->ttf) : 0;
}

bool renderGlyph(Font* font, uint32_t codepoint, Glyph& out)
{
    out = Glyph {};
    if (!font || !TTF_GlyphIsProvided32(font->ttf, codepoint))
        return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font->ttf, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return false;
    out.advance = advance;
    // The rendered cell starts at the glyph's left bearing when that reaches left of the pen.
    out.offsetX = std::min(minX, 0);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font->ttf, codepoint, SDL_Color { 255, 255, 255, 255 });
    if (!drawn)
        return true; // a blank such as the space: it takes room but draws nothing
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!argb)
        return true;
    out.image = Image(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&out.image.at(0, y), static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
            size_t(argb->w) * sizeof(uint32_t));
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace platform
