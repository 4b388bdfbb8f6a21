/*
 * Draws text from font files through per-font glyph atlases. cFontManager keeps faces by id, and
 * face 0 is the bundled font that absent or broken ids fall back to. A Face rasterises each
 * character the first time glyph sees it, packs its inked pixels into the atlas, and uploads that
 * atlas as one texture per text colour. layout splits a string into lines, wrapping greedily by
 * words when given a width. drawLines then turns each visible character into one textured quad and
 * hands them all to the graphics object in a single call.
 */
#include "engine/FontManager.h"

#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/StoreIds.h"
#include "engine/platform/Font.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Renderer.h"

#include <algorithm>
#include <cctype>

namespace {

// Ships with the game in place of the system's Arial, whose metrics it shares.
constexpr const char* BUILT_IN_FONT_FILE = "assets\\fonts\\LiberationSans-Regular.ttf";
constexpr int BUILT_IN_HEIGHT = 15;
constexpr int SHADOW_OFFSET = 4;

// The game's strings are Windows-1252; these are the bytes that differ from Latin-1.
constexpr uint16_t WINDOWS_1252_HIGH[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

// Bytes 0x80 to 0x9F go through the table, and its 0 entries mean no character, which rasterise
// skips. Every other byte is its own codepoint.
uint32_t codepointOf(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return WINDOWS_1252_HIGH[byte - 0x80];
    return byte;
}

// Only space and tab separate words when wrapping.
bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

struct cFontManager::Face {
    struct Glyph {
        int advance = 0;
        int offsetX = 0;
        int offsetY = 0;
        int atlasX = 0;
        int atlasY = 0;
        int width = 0;
        int height = 0;
    };

    platform::Font* font = nullptr;
    int lineHeight = 0;
    Glyph glyphs[256];
    bool made[256] = {};
    // Characters are drawn into the atlas the first time a string uses them, cropped to
    // their ink and packed in rows; the atlas doubles in height when full.
    platform::Image atlas;
    bool atlasChanged = false;
    // The atlas uploaded once per text colour, already in that colour: drawing it needs no
    // per-pixel tint, which the software renderer does slowly. Gone after any change.
    std::vector<std::pair<uint32_t, platform::Texture*>> colourTextures;
    int penX = 0;
    int penY = 0;
    int rowHeight = 0;

    explicit Face(platform::Font* opened)
        : font(opened)
    {
        lineHeight = platform::fontLineHeight(font);
        // The atlas is 1024 wide for line heights over 24, else 512. It starts 64 rows tall, with
        // every pixel at alpha 0.
        atlas = platform::Image(lineHeight > 24 ? 1024 : 512, 64, 0x00FFFFFF);
    }

    ~Face()
    {
        dropTextures();
        platform::closeFont(font);
    }

    void dropTextures()
    {
        for (auto& entry : colourTextures)
            platform::destroyTexture(entry.second);
        colourTextures.clear();
    }

    // If glyphs were added since the cached textures were built, they are dropped first. Then the
    // colour's texture is found or made; at most 8 are kept, and the oldest is destroyed first.
    platform::Texture* textureInColour(platform::Renderer* renderer, uint32_t rgb)
    {
        if (atlasChanged) {
            dropTextures();
            atlasChanged = false;
        }
        for (const auto& [colour, texture] : colourTextures)
            if (colour == rgb)
                return texture;
        // A screen uses a handful of text colours; anything beyond that cycles.
        if (colourTextures.size() >= 8) {
            platform::destroyTexture(colourTextures.front().second);
            colourTextures.erase(colourTextures.begin());
        }
        platform::Image tinted = atlas;
        // Each pixel keeps its alpha and takes the new colour: 0x80FFFFFF tinted with 0x00FF00
        // becomes 0x8000FF00.
        for (uint32_t& pixel : tinted.pixels)
            pixel = (pixel & 0xFF000000u) | rgb;
        platform::Texture* texture = platform::createTexture(renderer, tinted);
        colourTextures.emplace_back(rgb, texture);
        return texture;
    }

    const Glyph& glyph(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 32, and 127, keep an all-zero glyph with no ink and no advance, so a newline
        // inside a single line takes no room.
        if (!made[byte]) {
            made[byte] = true;
            if (c == '\t')
                glyphs[byte].advance = glyph(' ').advance; // a tab takes the room of a space
            else if (byte >= 32 && byte != 127)
                rasterise(byte);
        }
        return glyphs[byte];
    }

    void rasterise(unsigned char byte)
    {
        platform::Glyph drawn;
        const uint32_t codepoint = codepointOf(byte);
        if (codepoint == 0 || !platform::renderGlyph(font, codepoint, drawn))
            return;
        const platform::Image& image = drawn.image;
        Glyph& slot = glyphs[byte];
        slot.advance = drawn.advance;
        // Only the inked part is kept: blank rows and columns would still cost a blend each.
        int left = image.width, top = image.height, right = 0, bottom = 0;
        // Finds the box of pixels with nonzero alpha: ink in columns 2 to 5 and rows 3 to 9 gives
        // left 2, right 6, top 3 and bottom 10.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) >> 24) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (right <= left)
            return; // nothing to draw, as for the space
        // A glyph wider than the atlas is cut to the atlas width so that it fits a row.
        const int width = std::min(right - left, atlas.width);
        const int height = bottom - top;
        // Rows fill left to right with a 1-pixel gap. A glyph that would pass the right edge
        // starts a new row, placed below the tallest glyph of the old row.
        if (penX + width > atlas.width) {
            penX = 0;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        while (penY + height > atlas.height)
            growAtlas();
        for (int y = 0; y < height; ++y)
            std::copy_n(image.pixels.data() + size_t(top + y) * size_t(image.width) + size_t(left), width,
                &atlas.at(penX, penY + y));
        // The offsets put the cropped ink back where it sat in the rendered image, shifted
        // horizontally by the renderer's own offset as well.
        slot.offsetX = drawn.offsetX + left;
        slot.offsetY = top;
        slot.atlasX = penX;
        slot.atlasY = penY;
        slot.width = width;
        slot.height = height;
        penX += width + 1;
        rowHeight = std::max(rowHeight, height);
        atlasChanged = true;
    }

    void growAtlas()
    {
        // The width stays the same, so the old rows copy straight into the top half at the same
        // coordinates. UVs are computed from the atlas size at draw time, so glyphs placed earlier
        // still map correctly.
        platform::Image taller(atlas.width, atlas.height * 2, 0x00FFFFFF);
        std::copy(atlas.pixels.begin(), atlas.pixels.end(), taller.pixels.begin());
        atlas = std::move(taller);
    }
};

cFontManager::cFontManager(cGraphics* graphics)
    : owner(graphics)
{
    // Without its file font 0 draws nothing; every other font falls back to it.
    platform::Font* font
        = platform::openFont(platform::resolveAssetPath(BUILT_IN_FONT_FILE), BUILT_IN_HEIGHT, false, false);
    // A missing file is reported, but face 0 is still stored with a null font, and faceFor then
    // treats it as having no font.
    if (!font)
        reportUnreadableFile("font", BUILT_IN_FONT_FILE);
    fonts[0] = std::make_unique<Face>(font);
}

cFontManager::~cFontManager() = default;

int cFontManager::loadFont(const std::string& name, bool fromSystem, int height, bool bold, bool italic)
{
    std::string path;
    // Only these two names are served, both from the bundled file at the requested size and style;
    // any other system name gets 0.
    if (fromSystem) {
        // Only the system face the game asks for by name is known here.
        if (!equalsIgnoringCase(name, "Arial") && !equalsIgnoringCase(name, "Liberation Sans"))
            return 0;
        path = BUILT_IN_FONT_FILE;
    } else {
        path = basePath + name;
        // installed records the path of each file font that opens; the push is undone when the
        // font fails to open.
        installed.push_back(path);
    }
    platform::Font* font = platform::openFont(platform::resolveAssetPath(path), height, bold, italic);
    if (!font) {
        if (!fromSystem)
            installed.pop_back();
        reportUnreadableFile("font", path);
        return 0;
    }
    const int id = nextStoreId(fonts);
    fonts[id] = std::make_unique<Face>(font);
    return id;
}

void cFontManager::releaseFont(int id)
{
    if (id != 0)
        fonts.erase(id);
}

void cFontManager::releaseAllFonts()
{
    std::erase_if(fonts, [](const auto& item) { return item.first != 0; });
    installed.clear();
}

void cFontManager::releaseDeviceTextures()
{
    // Only the colour textures go; atlases and glyphs stay, and textureInColour rebuilds a texture
    // on the next draw.
    for (auto& item : fonts) {
        item.second->dropTextures();
    }
}

cFontManager::Face* cFontManager::faceFor(int fontId) const
{
    // An unknown id, or one whose font failed, falls back to font 0. The result is nullptr only
    // when font 0 has no font either.
    auto found = fonts.find(fontId);
    if (found == fonts.end() || !found->second->font)
        found = fonts.find(0);
    return found->second->font ? found->second.get() : nullptr;
}

int cFontManager::lineHeight(int fontId) const
{
    const Face* face = faceFor(fontId);
    return face ? face->lineHeight : 0;
}

int cFontManager::textWidth(int fontId, const std::string& text) const
{
    Face* face = faceFor(fontId);
    if (!face)
        return 0;
    int width = 0;
    // Sums advances as if on one line: newlines and other control characters add nothing, and
    // wrapping is ignored.
    for (char c : text)
        width += face->glyph(c).advance;
    return width;
}

std::vector<cFontManager::Line> cFontManager::layout(
    Face& face, const std::string& text, int wrapWidth, bool singleLine) const
{
    std::vector<Line> lines;
    auto widthOf = [&face, &text](size_t from, size_t to) {
        int width = 0;
        for (size_t i = from; i < to; ++i)
            width += face.glyph(text[i]).advance;
        return width;
    };
    // Each '\n' ends a paragraph, and a '\r' just before it is dropped. Text ending in '\n' gets a
    // final empty line, and empty text gives one empty line.
    size_t paragraph = 0;
    while (paragraph <= text.size()) {
        size_t end = singleLine ? text.size() : text.find('\n', paragraph);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (!singleLine && stop > paragraph && text[stop - 1] == '\r')
            --stop;
        // A negative width means no wrapping, so each paragraph is one line.
        if (wrapWidth < 0) {
            lines.push_back(Line { paragraph, stop, widthOf(paragraph, stop) });
        } else {
            // Greedy by words: a line breaks at the spaces before the first word that would
            // pass the right edge, and those spaces vanish; a word wider than the box keeps
            // a line of its own and overhangs.
            size_t lineStart = paragraph;
            size_t i = paragraph;
            while (i < stop && isSpace(text[i]))
                ++i;
            size_t wordEnd = i;
            while (wordEnd < stop && !isSpace(text[wordEnd]))
                ++wordEnd;
            size_t lineEnd = wordEnd;
            i = wordEnd;
            while (i < stop) {
                size_t wordStart = i;
                while (wordStart < stop && isSpace(text[wordStart]))
                    ++wordStart;
                if (wordStart == stop)
                    break;
                wordEnd = wordStart;
                while (wordEnd < stop && !isSpace(text[wordEnd]))
                    ++wordEnd;
                // Trace with 10-pixel advances and a width of 70: in "abc def ghi", "abc def"
                // measures 70 and stays. Adding "ghi" makes 110, so the range 0 to 7 is pushed and
                // the next line starts at "ghi".
                if (widthOf(lineStart, wordEnd) > wrapWidth) {
                    lines.push_back(Line { lineStart, lineEnd, widthOf(lineStart, lineEnd) });
                    lineStart = wordStart;
                }
                lineEnd = wordEnd;
                i = wordEnd;
            }
            // The last line runs to the paragraph's end, so its trailing spaces count in its
            // width; a paragraph's leading spaces stay in its first line.
            lines.push_back(Line { lineStart, stop, widthOf(lineStart, stop) });
        }
        if (end == text.size())
            break;
        paragraph = end + 1;
    }
    return lines;
}

void cFontManager::drawLines(
    int fontId, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t format, bool wrap)
{
    Face* face = faceFor(fontId);
    if (!face || !owner || text.empty())
        return;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // -1 turns wrapping off for single-line text or when wrap is false. An inverted rectangle
    // wraps at width 0, giving one word per line.
    const int wrapWidth = wrap && !singleLine ? std::max(rect.right - rect.left, 0) : -1;
    // Layout measures, and so rasterises, every character drawn below. That way the atlas is
    // complete before its texture and size are read.
    const std::vector<Line> lines = layout(*face, text, wrapWidth, singleLine);
    const int blockHeight = face->lineHeight * int(lines.size());
    int y = rect.top;
    if (format & DT_BOTTOM)
        y = rect.bottom - blockHeight;
    else if (format & DT_VCENTER)
        y = rect.top + (rect.bottom - rect.top - blockHeight) / 2;

    platform::Texture* texture = face->textureInColour(owner->getRenderer(), colour & 0x00FFFFFFu);
    const uint32_t corners = colour | 0x00FFFFFFu; // the colour is in the texture; alpha stays here
    const float atlasWidth = float(face->atlas.width);
    const float atlasHeight = float(face->atlas.height);
    // scratch is a member buffer reused across calls. Each quad adds four corners in the order
    // top-left, top-right, bottom-right, bottom-left.
    scratch.clear();
    for (const Line& line : lines) {
        int penX = rect.left;
        if (format & DT_CENTER)
            penX = rect.left + (rect.right - rect.left - line.width) / 2;
        else if (format & DT_RIGHT)
            penX = rect.right - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Face::Glyph& glyph = face->glyph(text[i]);
            if (glyph.width > 0) {
                const auto left = float(penX + glyph.offsetX);
                const auto top = float(y + glyph.offsetY);
                const auto right = left + float(glyph.width);
                const auto bottom = top + float(glyph.height);
                const float uLeft = float(glyph.atlasX) / atlasWidth;
                const float uRight = float(glyph.atlasX + glyph.width) / atlasWidth;
                const float vTop = float(glyph.atlasY) / atlasHeight;
                const float vBottom = float(glyph.atlasY + glyph.height) / atlasHeight;
                scratch.push_back({ left, top, corners, uLeft, vTop });
                scratch.push_back({ right, top, corners, uRight, vTop });
                scratch.push_back({ right, bottom, corners, uRight, vBottom });
                scratch.push_back({ left, bottom, corners, uLeft, vBottom });
            }
            penX += glyph.advance;
        }
        y += face->lineHeight;
    }
    owner->drawQuads(texture, scratch.data(), int(scratch.size() / 4));
}

void cFontManager::drawText(int fontId, const std::string& text, int x, int y, uint32_t colour)
{
    // A zero-size rectangle at (x, y), with left and top alignment and no wrap, draws the text
    // from that point, one line per '\n'.
    drawLines(fontId, text, cScreenRect { x, y, x, y }, colour, DT_LEFT | DT_TOP | DT_NOCLIP, false);
}

void cFontManager::drawTextShadowed(int fontId, const std::string& text, int x, int y, uint32_t colour, uint32_t shadow)
{
    // The shadow is drawn first, 4 pixels right and down, so the text drawn after it covers it.
    drawText(fontId, text, x + SHADOW_OFFSET, y + SHADOW_OFFSET, shadow);
    drawText(fontId, text, x, y, colour);
}

void cFontManager::drawTextBox(
    int fontId, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t format)
{
    // wrap is true, so lines break at the rectangle's width unless format has DT_SINGLELINE.
    drawLines(fontId, text, rect, colour, format | DT_WORDBREAK, true);
}

void cFontManager::drawTextBoxShadowed(
    int fontId, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t shadow, uint32_t format)
{
    const cScreenRect moved { rect.left + SHADOW_OFFSET, rect.top + SHADOW_OFFSET, rect.right + SHADOW_OFFSET,
        rect.bottom + SHADOW_OFFSET };
    // The shadow is drawn first here too, with the whole rectangle shifted, so both copies wrap
    // the same way.
    drawTextBox(fontId, text, moved, shadow, format);
    drawTextBox(fontId, text, rect, colour, format);
}
