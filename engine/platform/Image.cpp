#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

bool loadImage(const std::string& path, Image& out)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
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
