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
// The same from a file's bytes already read. Safe on any thread once
// prepareImageDecoding has run on the main one.
bool decodeImage(const std::string& bytes, Image& out);
// SDL_image sets itself up on its first decode without a lock: done once before decoding
// on other threads.
void prepareImageDecoding();

// A PNG's size from its header, without decoding it. True only for a PNG whose chunks run
// whole from the header to the end chunk, so a file cut short or garbled is refused here
// rather than found out by the decoder.
bool readPngSize(const std::string& bytes, int& width, int& height);

bool savePng(const std::string& path, const Image& image);

} // namespace platform
