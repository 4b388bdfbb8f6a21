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
