#include "engine/platform/Renderer.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/Font.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlWindow.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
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
    std::vector<ScreenVertex> shownQuads;
    // The desktop's short note ("Screenshot saved"), drawn for the text it was made from.
    SDL_Texture* note = nullptr;
    std::string noteText;
    int noteWidth = 0;
    int noteHeight = 0;
    // A window's frames are drawn when presented, and not at all when they repeat what it
    // shows. Headless frames are drawn as they come: tests and benchmarks see every one.
    bool defers = false;
    bool replaying = false;
    DrawList list;
    std::string shownNote;
    PictureRect shownPicture;
};

namespace {

uint64_t nextTextureSerial()
{
    static uint64_t last = 0;
    return ++last;
}

// The window's renderer, whose held-back drawing must be done before a texture it names goes.
Renderer* deferringRenderer = nullptr;

} // namespace

struct Texture {
    SDL_Texture* sdl = nullptr;
    // Every texel opaque: drawn with opaque corners it needs no blending, which gives the
    // same pixels and lets the software renderer copy rows instead of blending each pixel.
    bool opaque = false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    uint64_t serial = nextTextureSerial();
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

// True when the corners lie wholly beyond one edge of the frame, so that SDL would draw
// none of their pixels. Two pixels of margin stay clear of the rounding of its rectangle
// copies and of its triangle edges.
bool outsideFrame(const Renderer* renderer, const ScreenVertex* corners, int count)
{
    const float margin = 2.0f;
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < count; ++i) {
        left = left && corners[i].x <= -margin;
        right = right && corners[i].x >= float(renderer->width) + margin;
        above = above && corners[i].y <= -margin;
        below = below && corners[i].y >= float(renderer->height) + margin;
    }
    return left || right || above || below;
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
    // The software renderer draws into the window's own surface. Unless told otherwise SDL
    // puts a GL texture behind that surface just to show it, which on a machine without a
    // GPU (Xvfb, CI) is Mesa's software GL: 90 MB and most of the start-up's work for
    // nothing. The environment variable still wins.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer->sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer->sdl)
        renderer->sdl = SDL_CreateRenderer(window, -1, vsync);
    if (!renderer->sdl)
        return false;
    SDL_RendererInfo info;
    setRetraceFinishesWaits(SDL_GetRendererInfo(renderer->sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC));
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
    // Without a target SDL scales for us, from the size it believes the window has.
    if (!renderer->target)
        SDL_RenderSetLogicalSize(renderer->sdl, renderer->width, renderer->height);
    return true;
}

// The note as white text with a dark outline on a translucent strip, made once per text.
bool makeNote(Renderer* renderer, const std::string& text)
{
    if (renderer->note && renderer->noteText == text)
        return true;
    if (renderer->note)
        SDL_DestroyTexture(renderer->note);
    renderer->note = nullptr;
    renderer->noteText = text;
    Font* font = openFont(resolveAssetPath("assets\\fonts\\LiberationSans-Regular.ttf"), 18, true, false);
    if (!font)
        return false;
    std::vector<Glyph> glyphs;
    int textWidth = 0;
    for (unsigned char c : text) {
        Glyph glyph;
        if (renderGlyph(font, c, glyph)) {
            textWidth += glyph.advance;
            glyphs.push_back(std::move(glyph));
        }
    }
    const int pad = 6;
    const int lineHeight = fontLineHeight(font);
    closeFont(font);
    Image image(textWidth + 2 * pad, lineHeight + 2 * pad, 0xA0000000);
    int pen = pad;
    for (const Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.image.height; ++y)
            for (int x = 0; x < glyph.image.width; ++x) {
                const int px = pen + glyph.offsetX + x;
                const int py = pad + y;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                    continue;
                const uint32_t alpha = glyph.image.at(x, y) >> 24;
                if (alpha > 0x40)
                    image.at(px, py) = 0xFF000000 | (alpha << 16) | (alpha << 8) | alpha;
            }
        pen += glyph.advance;
    }
    SDL_Texture* texture = SDL_CreateTexture(
        renderer->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture)
        return false;
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * int(sizeof(uint32_t)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    renderer->note = texture;
    renderer->noteWidth = image.width;
    renderer->noteHeight = image.height;
    return true;
}

// Bottom right, clear of the HUD along the top and of the buttons on the menus' left.
void drawNote(Renderer* renderer, const std::string& text)
{
    if (text.empty() || !makeNote(renderer, text))
        return;
    SDL_Rect place { renderer->width - renderer->noteWidth - 8, renderer->height - renderer->noteHeight - 8,
        renderer->noteWidth, renderer->noteHeight };
    SDL_RenderCopy(renderer->sdl, renderer->note, nullptr, &place);
}

// F12: the frame exactly as the game drew it, before any note goes over it.
void saveRequestedScreenshot(Renderer* renderer)
{
    std::string path = screenshotPath();
    Image frame;
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (path.empty() || !readFrame(renderer, frame) || !savePng(path, frame)) {
        std::fprintf(stderr, "tobrin: cannot save a screenshot%s%s\n", path.empty() ? "" : " to ", path.c_str());
        showNote("Screenshot not saved", 120);
        return;
    }
    showNote("Screenshot saved", 120);
}

// Draws what the frame held back, in the order it was asked for.
void drawPending(Renderer* renderer)
{
    DrawList& list = renderer->list;
    if (list.firstPending() == list.size())
        return;
    renderer->replaying = true;
    for (size_t i = list.firstPending(); i < list.size(); ++i) {
        const DrawList::Command& c = list.at(i);
        switch (c.kind) {
        case DrawList::Kind::Clear:
            clearFrame(renderer, c.colour);
            break;
        case DrawList::Kind::Quads:
            drawQuads(renderer, c.texture, list.verticesOf(c), int(c.vertexCount / 4));
            break;
        case DrawList::Kind::Indexed:
            drawIndexed(
                renderer, c.texture, list.verticesOf(c), int(c.vertexCount), list.indicesOf(c), int(c.indexCount));
            break;
        }
    }
    renderer->replaying = false;
    list.markDrawn();
}

bool samePlace(const PictureRect& a, const PictureRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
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
    // TOBRIN_PRESENT_EVERY_FRAME=1 draws and presents every frame as it comes (to compare,
    // or for a window system that loses pictures without saying so).
    const char* everyFrame = SDL_getenv("TOBRIN_PRESENT_EVERY_FRAME");
    if (sdl && !deferringRenderer && !(everyFrame && SDL_strcmp(everyFrame, "1") == 0)) {
        renderer->defers = true;
        deferringRenderer = renderer;
    }
    return renderer;
}

void destroyRenderer(Renderer* renderer)
{
    if (!renderer)
        return;
    if (deferringRenderer == renderer)
        deferringRenderer = nullptr;
    if (!renderer->surface)
        setRetraceFinishesWaits(false);
    if (renderer->target)
        SDL_DestroyTexture(renderer->target);
    if (renderer->note)
        SDL_DestroyTexture(renderer->note);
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
    if (renderer->defers && !renderer->replaying) {
        renderer->list.clear(colour);
        return;
    }
    SDL_Color c = toSdlColour(colour);
    SDL_SetRenderDrawColor(renderer->sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer->sdl);
}

void presentFrame(Renderer* renderer)
{
    if (!renderer || !renderer->drawing)
        return;
    const bool screenshot = takeScreenshotRequest();
    if (screenshot) {
        drawPending(renderer);
        saveRequestedScreenshot(renderer);
    }
    const std::string note = noteForFrame();
    const PictureRect picture = pictureInWindow();
    if (renderer->defers) {
        // Also asked for when the window was exposed, resized or restored: what it showed
        // may be gone even though the frame is the same.
        const bool repaint = takeRepaintRequest();
        DrawList& list = renderer->list;
        if (!screenshot && !repaint && list.repeatsShown() && note == renderer->shownNote
            && samePlace(picture, renderer->shownPicture)) {
            list.dropFrame();
            return;
        }
        drawPending(renderer);
        list.presented();
        renderer->shownNote = note;
        renderer->shownPicture = picture;
    }
    drawNote(renderer, note);
    if (!renderer->target) {
        SDL_RenderPresent(renderer->sdl);
        return;
    }
    SDL_SetRenderTarget(renderer->sdl, nullptr);
    // The bars around a letterboxed picture; a picture that fills the window covers it all.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer->sdl, &outputWidth, &outputHeight) != 0 || picture.x > 0 || picture.y > 0
        || picture.x + picture.width < outputWidth || picture.y + picture.height < outputHeight) {
        SDL_SetRenderDrawColor(renderer->sdl, 0, 0, 0, 255);
        SDL_RenderClear(renderer->sdl);
    }
    SDL_SetTextureScaleMode(renderer->target,
        scalesSmoothly(picture, renderer->width, renderer->height) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Rect place { picture.x, picture.y, picture.width, picture.height };
    SDL_RenderCopy(renderer->sdl, renderer->target, nullptr, &place);
    SDL_RenderPresent(renderer->sdl);
    SDL_SetRenderTarget(renderer->sdl, renderer->target);
}

void drawIndexed(Renderer* renderer, Texture* texture, const ScreenVertex* vertices, int vertexCount,
    const uint16_t* indices, int indexCount)
{
    if (!renderer || !renderer->drawing || vertexCount <= 0 || indexCount <= 0)
        return;
    if (renderer->defers && !renderer->replaying) {
        renderer->list.indexed(texture, texture ? texture->serial : 0, vertices, vertexCount, indices, indexCount);
        return;
    }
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
    if (renderer->defers && !renderer->replaying) {
        renderer->list.quads(texture, texture ? texture->serial : 0, corners, quadCount);
        return;
    }
    // A level's actors and particles are drawn wherever they are; most are off the frame,
    // and each quad SDL is given costs it a command and a change of texture state.
    std::vector<ScreenVertex>& shown = renderer->shownQuads;
    shown.clear();
    for (int quad = 0; quad < quadCount; ++quad) {
        const ScreenVertex* quadCorners = corners + 4 * quad;
        if (!outsideFrame(renderer, quadCorners, 4))
            shown.insert(shown.end(), quadCorners, quadCorners + 4);
    }
    if (shown.empty())
        return;
    const int shownCount = int(shown.size() / 4);
    growQuadIndices(renderer, shownCount);
    drawIndexed(renderer, texture, shown.data(), 4 * shownCount, renderer->quadIndices.data(), 6 * shownCount);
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
    if (deferringRenderer)
        drawPending(deferringRenderer);
    SDL_DestroyTexture(texture->sdl);
    delete texture;
}

bool readFrame(Renderer* renderer, Image& out)
{
    if (!renderer)
        return false;
    if (renderer->defers)
        drawPending(renderer);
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
