#include "engine/platform/Renderer.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "engine/platform/SdlWindow.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

struct Renderer {
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr; // headless: the off-screen image itself
    SDL_Texture* target = nullptr; // windowed: the frame, copied letterboxed at present
    int width = 0;
    int height = 0;
    // --no-render keeps every texture and every state change but skips the pixels.
    bool drawing = true;
    std::vector<SDL_Vertex> scratch;
    std::vector<uint16_t> quadIndices;
};

struct Texture {
    SDL_Texture* sdl = nullptr;
    // Every texel opaque: drawn with opaque corners it needs no blending, which gives the
    // same pixels and lets the software renderer copy rows instead of blending each pixel.
    bool opaque = false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

namespace {

SDL_Color toSdlColour(uint32_t argb)
{
    return SDL_Color { uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24) };
}

void growQuadIndices(Renderer* renderer, int quadCount)
{
    std::vector<uint16_t>& indices = renderer->quadIndices;
    for (int k = int(indices.size() / 6); k < quadCount; ++k) {
        auto base = uint16_t(4 * k);
        const uint16_t quad[6]
            = { base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3) };
        indices.insert(indices.end(), quad, quad + 6);
    }
}

bool createOffscreen(Renderer* renderer)
{
    renderer->surface
        = SDL_CreateRGBSurfaceWithFormat(0, renderer->width, renderer->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!renderer->surface)
        return false;
    renderer->sdl = SDL_CreateSoftwareRenderer(renderer->surface);
    return renderer->sdl != nullptr;
}

// TOBRIN_VSYNC=1 asks for presents that wait for the display's retrace.
bool vsyncWanted()
{
    const char* value = SDL_getenv("TOBRIN_VSYNC");
    return value && SDL_strcmp(value, "1") == 0;
}

bool createForWindow(Renderer* renderer, SDL_Window* window)
{
    // Vsync only on request: the frame loop paces itself by sleeping to the deadline, and
    // with vsync the retrace takes over the last, precise part of that wait.
    const Uint32 vsync = vsyncWanted() ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer->sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer->sdl)
        renderer->sdl = SDL_CreateRenderer(window, -1, vsync);
    if (!renderer->sdl)
        return false;
    SDL_RendererInfo info;
    setRetraceFinishesWaits(SDL_GetRendererInfo(renderer->sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC));
    SDL_RenderSetLogicalSize(renderer->sdl, renderer->width, renderer->height);
    // Drawing into a texture of the frame's size keeps the presented image readable for
    // screenshots; without target support we draw straight to the window.
    renderer->target = SDL_CreateTexture(
        renderer->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, renderer->width, renderer->height);
    if (renderer->target) {
        SDL_SetTextureScaleMode(renderer->target, SDL_ScaleModeNearest);
        if (SDL_SetRenderTarget(renderer->sdl, renderer->target) != 0) {
            SDL_DestroyTexture(renderer->target);
            renderer->target = nullptr;
        }
    }
    return true;
}

} // namespace

Renderer* createRenderer(Window* window, int width, int height)
{
    if (!window || width <= 0 || height <= 0)
        return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    auto* renderer = new Renderer;
    renderer->width = width;
    renderer->height = height;
    renderer->drawing = !(harness().headless && harness().noRender);
    SDL_Window* sdl = sdlWindowOf(window);
    bool made = sdl ? createForWindow(renderer, sdl) : createOffscreen(renderer);
    if (!made) {
        std::fprintf(stderr, "tobrin: cannot create the renderer: %s\n", SDL_GetError());
        destroyRenderer(renderer);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer->sdl, SDL_BLENDMODE_BLEND);
    return renderer;
}

void destroyRenderer(Renderer* renderer)
{
    if (!renderer)
        return;
    if (!renderer->surface)
        setRetraceFinishesWaits(false);
    if (renderer->target)
        SDL_DestroyTexture(renderer->target);
    if (renderer->sdl)
        SDL_DestroyRenderer(renderer->sdl);
    if (renderer->surface)
        SDL_FreeSurface(renderer->surface);
    delete renderer;
}

void clearFrame(Renderer* renderer, uint32_t colour)
{
    if (!renderer || !renderer->drawing)
        return;
    SDL_Color c = toSdlColour(colour);
    SDL_SetRenderDrawColor(renderer->sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer->sdl);
}

void presentFrame(Renderer* renderer)
{
    if (!renderer || !renderer->drawing)
        return;
    if (!renderer->target) {
        SDL_RenderPresent(renderer->sdl);
        return;
    }
    SDL_SetRenderTarget(renderer->sdl, nullptr);
    SDL_SetRenderDrawColor(renderer->sdl, 0, 0, 0, 255);
    SDL_RenderClear(renderer->sdl);
    SDL_RenderCopy(renderer->sdl, renderer->target, nullptr, nullptr);
    SDL_RenderPresent(renderer->sdl);
    SDL_SetRenderTarget(renderer->sdl, renderer->target);
}

void drawIndexed(Renderer* renderer, Texture* texture, const ScreenVertex* vertices, int vertexCount,
    const uint16_t* indices, int indexCount)
{
    if (!renderer || !renderer->drawing || vertexCount <= 0 || indexCount <= 0)
        return;
    std::vector<SDL_Vertex>& out = renderer->scratch;
    out.resize(size_t(vertexCount));
    bool allOpaque = true;
    for (int i = 0; i < vertexCount; ++i) {
        const ScreenVertex& v = vertices[i];
        out[size_t(i)] = SDL_Vertex { SDL_FPoint { v.x, v.y }, toSdlColour(v.colour), SDL_FPoint { v.u, v.v } };
        allOpaque = allOpaque && (v.colour >> 24) == 0xFF;
    }
    if (texture) {
        const SDL_BlendMode mode = texture->opaque && allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (mode != texture->mode && SDL_SetTextureBlendMode(texture->sdl, mode) == 0)
            texture->mode = mode;
    }
    const auto stride = int(sizeof(SDL_Vertex));
    const SDL_Vertex* first = out.data();
    SDL_RenderGeometryRaw(renderer->sdl, texture ? texture->sdl : nullptr, &first->position.x, stride, &first->color,
        stride, &first->tex_coord.x, stride, vertexCount, indices, indexCount, 2);
}

void drawQuads(Renderer* renderer, Texture* texture, const ScreenVertex* corners, int quadCount)
{
    if (!renderer || !renderer->drawing || quadCount <= 0)
        return;
    growQuadIndices(renderer, quadCount);
    drawIndexed(renderer, texture, corners, 4 * quadCount, renderer->quadIndices.data(), 6 * quadCount);
}

Texture* createTexture(Renderer* renderer, const Image& image)
{
    if (!renderer || image.width <= 0 || image.height <= 0)
        return nullptr;
    // Without drawing no texel is ever read: a one-texel stand-in keeps the texture's
    // place (its size lives with the texture manager) without holding its pixels.
    const int width = renderer->drawing ? image.width : 1;
    const int height = renderer->drawing ? image.height : 1;
    SDL_Texture* sdl
        = SDL_CreateTexture(renderer->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!sdl)
        return nullptr;
    SDL_UpdateTexture(sdl, nullptr, image.pixels.data(), image.width * int(sizeof(uint32_t)));
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
    bool opaque = true;
    for (uint32_t pixel : image.pixels)
        opaque = opaque && (pixel >> 24) == 0xFF;
    return new Texture { sdl, opaque, SDL_BLENDMODE_BLEND };
}

void destroyTexture(Texture* texture)
{
    if (!texture)
        return;
    SDL_DestroyTexture(texture->sdl);
    delete texture;
}

bool readFrame(Renderer* renderer, Image& out)
{
    if (!renderer)
        return false;
    out = Image(renderer->width, renderer->height);
    const int pitch = renderer->width * int(sizeof(uint32_t));
    if (renderer->surface) {
        SDL_RenderFlush(renderer->sdl);
        SDL_LockSurface(renderer->surface);
        for (int y = 0; y < renderer->height; ++y)
            std::memcpy(&out.at(0, y),
                static_cast<const uint8_t*>(renderer->surface->pixels) + size_t(y) * size_t(renderer->surface->pitch),
                size_t(pitch));
        SDL_UnlockSurface(renderer->surface);
        return true;
    }
    return SDL_RenderReadPixels(renderer->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), pitch) == 0;
}

} // namespace platform
