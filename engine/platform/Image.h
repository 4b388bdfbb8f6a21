#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures in memory as the engine handles them: 32-bit ARGB (alpha in the top byte), row
// by row with no padding. PNG files come in and go out through here.
namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0)
        : width(w)
        , height(h)
        , pixels(size_t(w) * size_t(h), fill)
    {
    }

    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Decodes any image file SDL_image reads (the game ships PNG). False if it cannot.
bool loadImage(const std::string& path, Image& out);

bool savePng(const std::string& path, const Image& image);

} // namespace platform
