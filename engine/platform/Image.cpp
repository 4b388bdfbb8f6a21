#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

#if defined(__GLIBC__)
// Pictures decode on worker threads and become textures on the main one. With an arena
// per thread, the pages a worker frees go back to its own arena and every texture the
// main thread makes faults in fresh ones; on a virtual machine those page faults were
// most of a level's first load. One shared arena lets each texture reuse what the decodes
// before it let go. Set before main, ahead of every thread (SDL's audio thread among them).
const bool sharedHeap = [] { return mallopt(M_ARENA_MAX, 1) == 1; }();
#endif

uint32_t bigEndian32(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16
        | uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

// Takes the surface SDL_image gave and frees it.
bool imageFromSurface(SDL_Surface* loaded, Image& out)
{
    if (!loaded)
        return false;
    // Straight into the image where SDL can: one copy fewer of a picture that may be
    // megabytes. A palette or a colour key (a PNG's transparent colour) takes the long way.
    const bool plain = !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded);
    Image direct(plain ? loaded->w : 0, plain ? loaded->h : 0);
    bool converted = false;
    if (plain) {
        SDL_LockSurface(loaded);
        converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                        SDL_PIXELFORMAT_ARGB8888, direct.pixels.data(), loaded->w * int(sizeof(uint32_t)))
            == 0;
        SDL_UnlockSurface(loaded);
    }
    if (converted) {
        SDL_FreeSurface(loaded);
        out = std::move(direct);
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return false;
    out = Image(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&out.at(0, y), static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
            size_t(argb->w) * sizeof(uint32_t));
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace

bool loadImage(const std::string& path, Image& out)
{
    return imageFromSurface(IMG_Load(path.c_str()), out);
}

bool decodeImage(const std::string& bytes, Image& out)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source)
        return false;
    return imageFromSurface(IMG_Load_RW(source, 1), out);
}

void prepareImageDecoding()
{
    IMG_Init(IMG_INIT_PNG);
}

bool readPngSize(const std::string& bytes, int& width, int& height)
{
    static const char signature[8] = { '\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n' };
    if (bytes.size() < 8 + 25 || bytes.compare(0, 8, signature, 8) != 0)
        return false;
    if (bigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const uint32_t w = bigEndian32(bytes, 16);
    const uint32_t h = bigEndian32(bytes, 20);
    // What SDL can hold in one surface; a header claiming more is not a picture we draw.
    if (w == 0 || h == 0 || w > 16384 || h > 16384)
        return false;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 12)
            return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) {
            width = int(w);
            height = int(h);
            return true;
        }
        at += 12 + size_t(length);
    }
    return false;
}

bool savePng(const std::string& path, const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    // SDL only reads from the surface, but its API takes a mutable pointer.
    void* pixels = const_cast<uint32_t*>(image.pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, image.width, image.height, 32, image.width * int(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace platform
