#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Rects.h"

class cGraphics;
namespace platform {
struct ScreenVertex;
}

// Format flags of drawTextBox, with the values the game's callers write.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_NOCLIP = 0x100;

// Screen fonts by id and the text drawn with them. Font 0 is built in (the sans face the
// game was designed around, 15 pixels); an absent or failed font draws with font 0. Each
// character is rasterised once per font into that font's atlas, so a string costs one
// batched draw of quads, not a rasterisation per frame.
class cFontManager {
public:
    explicit cFontManager(cGraphics* owner);
    ~cFontManager();

    cFontManager(const cFontManager&) = delete;
    cFontManager& operator=(const cFontManager&) = delete;

    // From the fonts folder by file name, or by face name from the system; the new id, or
    // 0 when the font cannot be made.
    int loadFont(const std::string& name, bool fromSystem, int height, bool bold, bool italic);
    void releaseFont(int id);
    void releaseAllFonts();

    // Top-left at (x, y), unclipped, lines broken only at newlines.
    void drawText(int fontId, const std::string& text, int x, int y, uint32_t colour);
    // The shadow 4 pixels right and down first, then the text.
    void drawTextShadowed(int fontId, const std::string& text, int x, int y, uint32_t colour, uint32_t shadow);
    // Inside the rectangle, words wrapped at its right edge, aligned by the DT_ flags
    // (horizontal per line, vertical for the whole block), never clipped.
    void drawTextBox(int fontId, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t format);
    void drawTextBoxShadowed(int fontId, const std::string& text, const cScreenRect& rect, uint32_t colour,
        uint32_t shadow, uint32_t format);

    int lineHeight(int fontId) const;
    int textWidth(int fontId, const std::string& text) const;
    bool hasFont(int id) const { return fonts.count(id) != 0; }
    size_t fontCount() const { return fonts.size(); }
    // The font files in use, one entry per load (the same file loaded twice is there twice).
    const std::vector<std::string>& installedFiles() const { return installed; }

    // The device is being remade: atlases are uploaded again at their next use.
    void releaseDeviceTextures();

    struct Face;

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        int width = 0;
    };

    Face* faceFor(int fontId) const;
    std::vector<Line> layout(Face& face, const std::string& text, int wrapWidth, bool singleLine) const;
    void drawLines(
        int fontId, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t format, bool wrap);

    cGraphics* owner;
    std::string basePath = "assets\\fonts\\";
    std::map<int, std::unique_ptr<Face>> fonts;
    std::vector<std::string> installed;
    std::vector<platform::ScreenVertex> scratch;
};
