#include "engine/platform/Renderer.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/Font.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Part of an upright picture along one axis, drawn as a row or column of pieces.
struct Stretch {
    float pixelLow, pixelHigh, uLow, uHigh;
    int texelLow, texelHigh; // every texel it may sample
};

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
    std::vector<SDL_BlendMode> quadModes;
    // SDL's software renderer drawing one texel row per frame row, which walks every pixel of
    // a triangle's bounding box: worth steering it round what it would leave untouched.
    bool software = false;
    // A clear waits for the first drawing, which may cover the whole frame anyway.
    bool clearPending = false;
    uint32_t clearColour = 0;
    std::vector<int> bandLeft;
    std::vector<int> bandRight;
    std::vector<ScreenVertex> blendedPieces;
    std::vector<ScreenVertex> copiedPieces;
    std::vector<Stretch> columns;
    std::vector<Stretch> rows;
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
    int width = 0;
    int height = 0;
    // The image in blocks of BLOCK × BLOCK texels, row by row: whether any texel of a block
    // shows (alpha above 0) and whether all are opaque. Blended, a texel of alpha 0 leaves
    // the frame's pixel exactly as it was, so what samples only such texels can be skipped,
    // and what samples only opaque ones can be copied.
    int blocksWide = 0;
    int blocksHigh = 0;
    std::vector<uint8_t> blocks;
};

namespace {

constexpr int BLOCK = 8;
constexpr uint8_t BLOCK_SHOWS = 1;
constexpr uint8_t BLOCK_OPAQUE = 2;
// Rows of the frame a steered triangle is drawn in at a time.
constexpr int BAND = 8;
// Below this many pixels of bounding box a triangle costs less than steering it.
constexpr float BAND_MIN_AREA = 8192.0f;
// Pieces, in texels, an upright picture is cut into when split; a whole number of blocks.
constexpr int PIECE = 32;
constexpr float SPLIT_MIN_AREA = 8192.0f;

bool shortcutsOn = true;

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

// The texture may be larger than the image, the rest of it transparent: a block reaching
// past the image into that padding is not opaque and shows only for the image's texels.
void classifyBlocks(Texture& texture, const Image& image)
{
    texture.blocksWide = (texture.width + BLOCK - 1) / BLOCK;
    texture.blocksHigh = (texture.height + BLOCK - 1) / BLOCK;
    texture.blocks.assign(size_t(texture.blocksWide) * size_t(texture.blocksHigh), 0);
    const int wholeWide = image.width == texture.width ? texture.blocksWide : image.width / BLOCK;
    const int wholeHigh = image.height == texture.height ? texture.blocksHigh : image.height / BLOCK;
    for (int by = 0; by < wholeHigh; ++by)
        std::fill_n(&texture.blocks[size_t(by) * size_t(texture.blocksWide)], wholeWide, BLOCK_OPAQUE);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = &image.pixels[size_t(y) * size_t(image.width)];
        uint8_t* blockRow = &texture.blocks[size_t(y / BLOCK) * size_t(texture.blocksWide)];
        for (int x = 0; x < image.width; x += BLOCK) {
            uint32_t any = 0;
            uint32_t all = 0xFFFFFFFF;
            if (x + BLOCK <= image.width) {
                // Two texels a step: this pass was most of making a big texture.
                uint64_t anyTwo = 0;
                uint64_t allTwo = ~uint64_t(0);
                for (int k = 0; k < BLOCK; k += 2) {
                    uint64_t two;
                    std::memcpy(&two, row + x + k, sizeof two);
                    anyTwo |= two;
                    allTwo &= two;
                }
                any = uint32_t(anyTwo | anyTwo >> 32);
                all = uint32_t(allTwo & allTwo >> 32);
            } else {
                for (int k = x; k < image.width; ++k) {
                    any |= row[k];
                    all &= row[k];
                }
            }
            uint8_t& block = blockRow[x / BLOCK];
            if (any >> 24)
                block |= BLOCK_SHOWS;
            if ((all >> 24) != 0xFF)
                block &= uint8_t(~BLOCK_OPAQUE);
        }
    }
    texture.opaque = std::all_of(
        texture.blocks.begin(), texture.blocks.end(), [](uint8_t block) { return (block & BLOCK_OPAQUE) != 0; });
}

// The texels the corners' coordinates span, widened to whole texels: every texel SDL may
// sample for them, whether it copies a rectangle or walks triangles.
struct TexelSpan {
    int left, top, right, bottom; // right and bottom exclusive
};

TexelSpan texelSpan(const Texture& texture, const ScreenVertex* corners, int count)
{
    float uLow = corners[0].u, uHigh = corners[0].u, vLow = corners[0].v, vHigh = corners[0].v;
    for (int i = 1; i < count; ++i) {
        uLow = std::min(uLow, corners[i].u);
        uHigh = std::max(uHigh, corners[i].u);
        vLow = std::min(vLow, corners[i].v);
        vHigh = std::max(vHigh, corners[i].v);
    }
    TexelSpan span;
    span.left = std::clamp(int(std::floor(uLow * float(texture.width))), 0, texture.width - 1);
    span.top = std::clamp(int(std::floor(vLow * float(texture.height))), 0, texture.height - 1);
    span.right = std::clamp(int(std::ceil(uHigh * float(texture.width))), span.left + 1, texture.width);
    span.bottom = std::clamp(int(std::ceil(vHigh * float(texture.height))), span.top + 1, texture.height);
    return span;
}

// BLOCK_SHOWS if any texel of the span shows, BLOCK_OPAQUE if all are opaque.
uint8_t classifySpan(const Texture& texture, const TexelSpan& span)
{
    if (texture.opaque)
        return BLOCK_SHOWS | BLOCK_OPAQUE;
    uint8_t shows = 0;
    uint8_t opaque = BLOCK_OPAQUE;
    for (int by = span.top / BLOCK; by <= (span.bottom - 1) / BLOCK; ++by) {
        const uint8_t* row = &texture.blocks[size_t(by) * size_t(texture.blocksWide)];
        for (int bx = span.left / BLOCK; bx <= (span.right - 1) / BLOCK; ++bx) {
            shows |= row[bx] & BLOCK_SHOWS;
            opaque &= row[bx];
        }
        // Showing and not all opaque: no further block can change that.
        if (shows && !opaque)
            return BLOCK_SHOWS;
    }
    return uint8_t(shows | opaque);
}

bool upright(const ScreenVertex* corners)
{
    return corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y
        && corners[3].x == corners[0].x;
}

bool sameColour(const ScreenVertex* corners)
{
    return corners[0].colour == corners[1].colour && corners[0].colour == corners[2].colour
        && corners[0].colour == corners[3].colour;
}

void flushClear(Renderer* renderer)
{
    if (!renderer->clearPending)
        return;
    renderer->clearPending = false;
    SDL_Color c = toSdlColour(renderer->clearColour);
    SDL_SetRenderDrawColor(renderer->sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer->sdl);
}

// An opaque picture copied over the whole frame (a level's or a menu's background) leaves
// nothing of a clear before it: the clear, a full frame of writes, is dropped. Not when
// the frame is drawn straight into a letterboxed window, whose bars only the clear clears.
bool coversFrame(const Renderer* renderer, const ScreenVertex* corners)
{
    if (!renderer->surface && !renderer->target)
        return false;
    const float left = corners[0].x, top = corners[0].y, right = corners[2].x, bottom = corners[2].y;
    return upright(corners) && sameColour(corners) && corners[1].u > corners[0].u && corners[3].v > corners[0].v
        && left <= 0.0f && top <= 0.0f && right >= float(renderer->width) && bottom >= float(renderer->height)
        && left == std::floor(left) && top == std::floor(top) && right == std::floor(right)
        && bottom == std::floor(bottom);
}

void drawRun(Renderer* renderer, Texture* texture, SDL_BlendMode mode, const ScreenVertex* corners, int quadCount);

// A turned quad is two triangles, and SDL's software renderer walks every pixel of each
// one's bounding box, sampling and blending even where the texels are fully transparent:
// a swinging 80 × 700 thread of which little shows walks most of the frame twice. Drawn
// again band by band under a clip rectangle around where its showing texels land, it
// gives the same pixels (each pixel is worked out from its own position, clipped or not,
// and a transparent texel blended changes nothing) for a fraction of the walk.
bool drawSteered(Renderer* renderer, Texture* texture, const ScreenVertex* c, bool onlyAsk)
{
    // The corners as the graphics lay them out: u along 0→1, v along 0→3, a parallelogram.
    if (c[1].v != c[0].v || c[3].u != c[0].u || c[2].u != c[1].u || c[2].v != c[3].v || c[1].u == c[0].u
        || c[3].v == c[0].v)
        return false;
    if (std::fabs(c[2].x - (c[1].x + c[3].x - c[0].x)) > 0.5f || std::fabs(c[2].y - (c[1].y + c[3].y - c[0].y)) > 0.5f)
        return false;
    float left = c[0].x, right = c[0].x, top = c[0].y, bottom = c[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, c[i].x);
        right = std::max(right, c[i].x);
        top = std::min(top, c[i].y);
        bottom = std::max(bottom, c[i].y);
    }
    left = std::max(left, 0.0f);
    top = std::max(top, 0.0f);
    right = std::min(right, float(renderer->width));
    bottom = std::min(bottom, float(renderer->height));
    if ((right - left) * (bottom - top) < BAND_MIN_AREA)
        return false;
    if (onlyAsk)
        return true;

    // Screen position of texel (tx, ty): origin + tx · along + ty · down.
    const float texelsAcross = (c[1].u - c[0].u) * float(texture->width);
    const float texelsDown = (c[3].v - c[0].v) * float(texture->height);
    const float alongX = (c[1].x - c[0].x) / texelsAcross, alongY = (c[1].y - c[0].y) / texelsAcross;
    const float downX = (c[3].x - c[0].x) / texelsDown, downY = (c[3].y - c[0].y) / texelsDown;
    const float u0 = c[0].u * float(texture->width), v0 = c[0].v * float(texture->height);
    const float originX = c[0].x - u0 * alongX - v0 * downX;
    const float originY = c[0].y - u0 * alongY - v0 * downY;
    // SDL truncates corners to whole pixels and texel coordinates to whole texels: a pixel
    // may sample a texel or two away from where the exact mapping puts it.
    const float pixelsPerTexel = std::max(std::hypot(alongX, alongY), std::hypot(downX, downY));
    const float margin = 2.0f + 3.0f * pixelsPerTexel;

    const int bands = (renderer->height + BAND - 1) / BAND;
    renderer->bandLeft.assign(size_t(bands), INT_MAX);
    renderer->bandRight.assign(size_t(bands), INT_MIN);
    const TexelSpan span = texelSpan(*texture, c, 4);
    for (int by = span.top / BLOCK; by <= (span.bottom - 1) / BLOCK; ++by)
        for (int bx = span.left / BLOCK; bx <= (span.right - 1) / BLOCK; ++bx) {
            if (!(texture->blocks[size_t(by) * size_t(texture->blocksWide) + size_t(bx)] & BLOCK_SHOWS))
                continue;
            const float tx[2] = { float(bx * BLOCK - 1), float(bx * BLOCK + BLOCK + 1) };
            const float ty[2] = { float(by * BLOCK - 1), float(by * BLOCK + BLOCK + 1) };
            float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
            for (float u : tx)
                for (float v : ty) {
                    const float x = originX + u * alongX + v * downX;
                    const float y = originY + u * alongY + v * downY;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            x0 = std::max(x0 - margin, 0.0f);
            y0 = std::max(y0 - margin, 0.0f);
            x1 = std::min(x1 + margin, float(renderer->width - 1));
            y1 = std::min(y1 + margin, float(renderer->height - 1));
            if (x0 > x1 || y0 > y1)
                continue;
            for (int band = int(y0) / BAND; band <= int(y1) / BAND; ++band) {
                renderer->bandLeft[size_t(band)] = std::min(renderer->bandLeft[size_t(band)], int(std::floor(x0)));
                renderer->bandRight[size_t(band)] = std::max(renderer->bandRight[size_t(band)], int(std::ceil(x1)));
            }
        }
    for (int band = 0; band < bands; ++band) {
        if (renderer->bandLeft[size_t(band)] > renderer->bandRight[size_t(band)])
            continue;
        const int y = band * BAND;
        SDL_Rect clip { renderer->bandLeft[size_t(band)], y,
            renderer->bandRight[size_t(band)] - renderer->bandLeft[size_t(band)] + 1,
            std::min(BAND, renderer->height - y) };
        SDL_RenderSetClipRect(renderer->sdl, &clip);
        drawRun(renderer, texture, SDL_BLENDMODE_BLEND, c, 1);
    }
    SDL_RenderSetClipRect(renderer->sdl, nullptr);
    return true;
}

bool powerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

bool whole(float value)
{
    return value == std::floor(value);
}

// One axis of an upright picture: where it lies on the frame and in the texture, and what
// of it the frame shows.
struct SplitAxis {
    float pixelLow, pixelHigh; // on the frame
    float uLow, uHigh;
    float texelLow, texelHigh; // in the texture, in texels
    int textureSize;
    // Copied texel for texel (whole pixels, as many texels), so it can be cut anywhere;
    // otherwise SDL scales it and it is kept whole.
    bool cut = false;
    int shownLow = 0, shownHigh = 0; // cut: the pixels the frame shows
    int offset = 0; // cut: texel = pixel + offset
};

// SDL copies an upright quad as the rectangle of texels it truncates the quad's texture
// coordinates to: texel for texel when that rectangle is as large as the quad.
SplitAxis splitAxis(float pixelLow, float pixelHigh, float uLow, float uHigh, int textureSize, int frameSize)
{
    SplitAxis axis { pixelLow, pixelHigh, uLow, uHigh, uLow * float(textureSize), uHigh * float(textureSize),
        textureSize };
    if (axis.texelLow < 0.0f || axis.texelHigh > float(textureSize) || !whole(pixelLow) || !whole(pixelHigh))
        return axis;
    const int first = int(axis.texelLow);
    const int texels = int(axis.texelHigh - float(first));
    axis.cut = texels > 0 && float(texels) == pixelHigh - pixelLow;
    if (axis.cut) {
        axis.shownLow = std::max(int(pixelLow), 0);
        axis.shownHigh = std::min(int(pixelHigh), frameSize);
        axis.offset = first - int(pixelLow);
    }
    return axis;
}

// An axis in stretches: cut, on a grid of whole pieces of the texture, cut to what the
// frame shows; kept, one stretch as given.
void stretchesOf(const SplitAxis& axis, std::vector<Stretch>& out)
{
    out.clear();
    const float size = float(axis.textureSize);
    if (!axis.cut) {
        const int low = std::clamp(int(std::floor(axis.texelLow)), 0, axis.textureSize - 1);
        const int high = std::clamp(int(std::ceil(axis.texelHigh)), low + 1, axis.textureSize);
        out.push_back({ axis.pixelLow, axis.pixelHigh, axis.uLow, axis.uHigh, low, high });
        return;
    }
    for (int start = (axis.shownLow + axis.offset) / PIECE * PIECE - axis.offset; start < axis.shownHigh;
         start += PIECE) {
        const int low = std::max(start, axis.shownLow), high = std::min(start + PIECE, axis.shownHigh);
        out.push_back({ float(low), float(high), float(low + axis.offset) / size, float(high + axis.offset) / size,
            low + axis.offset, high + axis.offset });
    }
}

// A large upright picture (a scene image, a backdrop, a HUD picture) is mostly fully
// transparent or fully opaque pieces. SDL's blit works each pixel out alone, so it can be
// given the picture piece by piece: transparent pieces left out, opaque ones copied
// without blending, the rest blended, the same pixels for far less blending. Along an
// axis SDL scales, a pixel's texel depends on where the copy starts, so that axis is
// kept whole and only the other one cut; such a copy must lie wholly in the frame (SDL
// scales one that crosses an edge through a picture of its own) and stays blended (an
// unblended one is scaled by other code).
bool drawSplit(Renderer* renderer, Texture* texture, const ScreenVertex* c, bool onlyAsk)
{
    // Texture coordinates of whole texels come back exactly from a power-of-two size.
    if (!upright(c) || !sameColour(c) || !powerOfTwo(texture->width) || !powerOfTwo(texture->height))
        return false;
    if (c[1].x <= c[0].x || c[3].y <= c[0].y || c[1].u <= c[0].u || c[3].v <= c[0].v)
        return false;
    const SplitAxis across = splitAxis(c[0].x, c[1].x, c[0].u, c[1].u, texture->width, renderer->width);
    const SplitAxis down = splitAxis(c[0].y, c[3].y, c[0].v, c[3].v, texture->height, renderer->height);
    const bool scaled = !across.cut || !down.cut;
    if (!across.cut && !down.cut)
        return false;
    if (scaled
        && (c[0].x < 0.0f || c[0].y < 0.0f || c[1].x > float(renderer->width) || c[3].y > float(renderer->height)))
        return false;
    const float shownWidth = across.cut ? float(across.shownHigh - across.shownLow) : c[1].x - c[0].x;
    const float shownHeight = down.cut ? float(down.shownHigh - down.shownLow) : c[3].y - c[0].y;
    if (shownWidth <= 0.0f || shownHeight <= 0.0f || shownWidth * shownHeight < SPLIT_MIN_AREA)
        return false;
    if (onlyAsk)
        return true;

    const bool opaqueTint = (c[0].colour >> 24) == 0xFF && !scaled;
    std::vector<ScreenVertex>& pieces = renderer->blendedPieces;
    std::vector<ScreenVertex>& copied = renderer->copiedPieces; // opaque: drawn apart, without blending
    pieces.clear();
    copied.clear();
    std::vector<Stretch>& columns = renderer->columns;
    std::vector<Stretch>& rows = renderer->rows;
    stretchesOf(across, columns);
    stretchesOf(down, rows);
    const uint32_t colour = c[0].colour;
    auto addPiece = [&](std::vector<ScreenVertex>& to, const Stretch& first, const Stretch& last, const Stretch& row) {
        to.push_back({ first.pixelLow, row.pixelLow, colour, first.uLow, row.uLow });
        to.push_back({ last.pixelHigh, row.pixelLow, colour, last.uHigh, row.uLow });
        to.push_back({ last.pixelHigh, row.pixelHigh, colour, last.uHigh, row.uHigh });
        to.push_back({ first.pixelLow, row.pixelHigh, colour, first.uLow, row.uHigh });
    };
    // Along a row, neighbours drawn alike join into one.
    for (const Stretch& row : rows) {
        size_t runStart = 0;
        uint8_t runKind = 0;
        for (size_t column = 0; column <= columns.size(); ++column) {
            const bool past = column == columns.size();
            uint8_t kind = 0;
            if (!past) {
                const TexelSpan span { columns[column].texelLow, row.texelLow, columns[column].texelHigh,
                    row.texelHigh };
                kind = classifySpan(*texture, span);
                if (!opaqueTint)
                    kind &= uint8_t(~BLOCK_OPAQUE);
            }
            if (column != 0 && (past || kind != runKind) && (runKind & BLOCK_SHOWS))
                addPiece(runKind & BLOCK_OPAQUE ? copied : pieces, columns[runStart], columns[column - 1], row);
            if (past)
                break;
            if (column == 0 || kind != runKind) {
                runStart = column;
                runKind = kind;
            }
        }
    }
    if (!copied.empty())
        drawRun(renderer, texture, SDL_BLENDMODE_NONE, copied.data(), int(copied.size() / 4));
    if (!pieces.empty())
        drawRun(renderer, texture, SDL_BLENDMODE_BLEND, pieces.data(), int(pieces.size() / 4));
    return true;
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
    // Scaled into a window without a frame texture, a clip rectangle would be scaled too.
    SDL_RendererInfo info;
    renderer->software = SDL_GetRendererInfo(renderer->sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)
        && (renderer->surface || renderer->target);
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
    renderer->clearPending = true;
    renderer->clearColour = colour;
    if (!shortcutsOn)
        flushClear(renderer);
}

void presentFrame(Renderer* renderer)
{
    if (!renderer || !renderer->drawing)
        return;
    const bool screenshot = takeScreenshotRequest();
    if (screenshot) {
        drawPending(renderer);
        flushClear(renderer);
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
    flushClear(renderer);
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

namespace {

void submit(Renderer* renderer, Texture* texture, SDL_BlendMode mode, const ScreenVertex* vertices, int vertexCount,
    const uint16_t* indices, int indexCount)
{
    std::vector<SDL_Vertex>& out = renderer->scratch;
    out.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ScreenVertex& v = vertices[i];
        out[size_t(i)] = SDL_Vertex { SDL_FPoint { v.x, v.y }, toSdlColour(v.colour), SDL_FPoint { v.u, v.v } };
    }
    if (texture && mode != texture->mode && SDL_SetTextureBlendMode(texture->sdl, mode) == 0)
        texture->mode = mode;
    const auto stride = int(sizeof(SDL_Vertex));
    const SDL_Vertex* first = out.data();
    SDL_RenderGeometryRaw(renderer->sdl, texture ? texture->sdl : nullptr, &first->position.x, stride, &first->color,
        stride, &first->tex_coord.x, stride, vertexCount, indices, indexCount, 2);
}

void drawRun(Renderer* renderer, Texture* texture, SDL_BlendMode mode, const ScreenVertex* corners, int quadCount)
{
    growQuadIndices(renderer, quadCount);
    submit(renderer, texture, mode, corners, 4 * quadCount, renderer->quadIndices.data(), 6 * quadCount);
}

bool allOpaque(const ScreenVertex* vertices, int count)
{
    for (int i = 0; i < count; ++i)
        if ((vertices[i].colour >> 24) != 0xFF)
            return false;
    return true;
}

// Quads drawn in their order, each as SDL would draw it alone (it takes them two
// triangles at a time), but: left out where nothing of them would change a pixel (off the
// frame, tinted fully transparent, sampling only transparent texels); copied without
// blending where every texel they sample and every corner is opaque, which gives the same
// pixels and lets the software renderer copy rows; turned ones steered round their
// transparent texels. Neighbours drawn the same way go to SDL together.
void drawQuadList(Renderer* renderer, Texture* texture, const ScreenVertex* corners, int quadCount)
{
    std::vector<ScreenVertex>& shown = renderer->shownQuads;
    std::vector<SDL_BlendMode>& modes = renderer->quadModes;
    shown.clear();
    modes.clear();
    const bool shortcuts = shortcutsOn && (!texture || !texture->blocks.empty());
    for (int quad = 0; quad < quadCount; ++quad) {
        const ScreenVertex* quadCorners = corners + 4 * quad;
        if (outsideFrame(renderer, quadCorners, 4))
            continue;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (shortcuts) {
            const bool invisible
                = ((quadCorners[0].colour | quadCorners[1].colour | quadCorners[2].colour | quadCorners[3].colour)
                      >> 24)
                == 0;
            const uint8_t texels = texture ? classifySpan(*texture, texelSpan(*texture, quadCorners, 4)) : 0;
            if (invisible || (texture && !(texels & BLOCK_SHOWS)))
                continue;
            if (texture && (texels & BLOCK_OPAQUE) && allOpaque(quadCorners, 4))
                mode = SDL_BLENDMODE_NONE;
        } else if (texture && texture->opaque && allOpaque(quadCorners, 4)) {
            mode = SDL_BLENDMODE_NONE;
        }
        if (renderer->clearPending && mode == SDL_BLENDMODE_NONE && shown.empty() && coversFrame(renderer, quadCorners))
            renderer->clearPending = false;
        // Large turned quads are steered, large upright pictures split (each drawn alone).
        if (renderer->software && shortcuts && texture && mode == SDL_BLENDMODE_BLEND) {
            const bool turned = !upright(quadCorners);
            if (turned ? drawSteered(renderer, texture, quadCorners, true)
                       : drawSplit(renderer, texture, quadCorners, true)) {
                flushClear(renderer);
                if (!shown.empty())
                    drawRun(renderer, texture, modes.back(), shown.data(), int(shown.size() / 4));
                shown.clear();
                modes.clear();
                if (turned)
                    drawSteered(renderer, texture, quadCorners, false);
                else
                    drawSplit(renderer, texture, quadCorners, false);
                continue;
            }
        }
        if (!modes.empty() && modes.back() != mode) {
            flushClear(renderer);
            drawRun(renderer, texture, modes.back(), shown.data(), int(shown.size() / 4));
            shown.clear();
            modes.clear();
        }
        shown.insert(shown.end(), quadCorners, quadCorners + 4);
        modes.push_back(mode);
    }
    if (shown.empty())
        return;
    flushClear(renderer);
    drawRun(renderer, texture, modes.back(), shown.data(), int(shown.size() / 4));
}

// The indices of drawQuads' own layout, four corners a quad.
bool quadIndices(const uint16_t* indices, int indexCount, int vertexCount)
{
    if (indexCount % 6 != 0 || vertexCount != indexCount / 6 * 4)
        return false;
    for (int k = 0; k < indexCount / 6; ++k) {
        const int base = 4 * k;
        const uint16_t* quad = indices + 6 * k;
        if (quad[0] != base || quad[1] != base + 1 || quad[2] != base + 2 || quad[3] != base || quad[4] != base + 2
            || quad[5] != base + 3)
            return false;
    }
    return true;
}

} // namespace

void setDrawShortcuts(bool on)
{
    shortcutsOn = on;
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
    if (quadIndices(indices, indexCount, vertexCount)) {
        drawQuadList(renderer, texture, vertices, vertexCount / 4);
        return;
    }
    flushClear(renderer);
    const SDL_BlendMode mode
        = texture && texture->opaque && allOpaque(vertices, vertexCount) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    submit(renderer, texture, mode, vertices, vertexCount, indices, indexCount);
}

void drawQuads(Renderer* renderer, Texture* texture, const ScreenVertex* corners, int quadCount)
{
    if (!renderer || !renderer->drawing || quadCount <= 0)
        return;
    if (renderer->defers && !renderer->replaying) {
        renderer->list.quads(texture, texture ? texture->serial : 0, corners, quadCount);
        return;
    }
    drawQuadList(renderer, texture, corners, quadCount);
}

Texture* createTexture(Renderer* renderer, const Image& image)
{
    return createTexture(renderer, image, image.width, image.height);
}

Texture* createTexture(Renderer* renderer, const Image& image, int width, int height)
{
    if (!renderer || image.width <= 0 || image.height <= 0 || width < image.width || height < image.height)
        return nullptr;
    // Without drawing no texel is ever read: a one-texel stand-in keeps the texture's
    // place (its size lives with the texture manager) without holding its pixels.
    if (!renderer->drawing)
        width = height = 1;
    SDL_Texture* sdl
        = SDL_CreateTexture(renderer->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!sdl)
        return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
    auto* texture = new Texture;
    texture->sdl = sdl;
    texture->width = width;
    texture->height = height;
    if (!renderer->drawing)
        return texture;
    const int pitch = image.width * int(sizeof(uint32_t));
    const SDL_Rect picture { 0, 0, image.width, image.height };
    SDL_UpdateTexture(sdl, &picture, image.pixels.data(), pitch);
    // SDL's software renderer hands out its textures cleared, which is the padding's
    // transparency already: copying a padded picture was most of making a texture. Other
    // renderers promise nothing about a new texture's texels.
    SDL_RendererInfo info;
    const bool cleared = SDL_GetRendererInfo(renderer->sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!cleared && (width > image.width || height > image.height)) {
        const std::vector<uint32_t> clear(
            std::max(size_t(width - image.width) * size_t(image.height), size_t(width) * size_t(height - image.height)),
            0);
        const SDL_Rect right { image.width, 0, width - image.width, image.height };
        const SDL_Rect below { 0, image.height, width, height - image.height };
        if (right.w > 0)
            SDL_UpdateTexture(sdl, &right, clear.data(), right.w * int(sizeof(uint32_t)));
        if (below.h > 0)
            SDL_UpdateTexture(sdl, &below, clear.data(), below.w * int(sizeof(uint32_t)));
    }
    classifyBlocks(*texture, image);
    return texture;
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
    if (renderer->drawing)
        flushClear(renderer);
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
