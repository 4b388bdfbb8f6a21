#pragma once
#include <cstdint>

#include "engine/platform/Image.h"

// The drawing verbs the engine needs and nothing more: open and present a frame, draw
// textured or plain quads with a tint per corner, make and drop textures, read the frame
// back. Behind it is SDL's renderer, drawing either to the window or, headless, into an
// off-screen image through the same software path, so what a test reads is what a player
// would see.
namespace platform {

struct Window;
struct Renderer;
struct Texture;

// One corner in screen pixels (x right, y down), its ARGB tint, its texture coordinates
// in 0..1 of the texture's full size.
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t colour = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};

// Draws frames of width × height for the window: scaled and letterboxed into a real
// window, or into an off-screen image when the window is the headless one. Blending is
// source alpha over inverse source alpha and texels are sampled nearest. Null on failure.
Renderer* createRenderer(Window* window, int width, int height);
void destroyRenderer(Renderer* renderer);

void clearFrame(Renderer* renderer, uint32_t colour);
void presentFrame(Renderer* renderer);

// Quads as four corners each (top-left, top-right, bottom-right, bottom-left), all drawn
// with one call. A null texture fills with the corner colours alone.
void drawQuads(Renderer* renderer, Texture* texture, const ScreenVertex* corners, int quadCount);
// Triangles by 16-bit index into the vertices, in one call.
void drawIndexed(Renderer* renderer, Texture* texture, const ScreenVertex* vertices, int vertexCount,
    const uint16_t* indices, int indexCount);

// Drawing leaves out, copies or steers round what would change no pixel (see drawQuads);
// off, every quad goes to SDL as given, which tests compare against.
void setDrawShortcuts(bool on);

Texture* createTexture(Renderer* renderer, const Image& image);
// A texture of width × height (at least the image's) with the image at its top left and
// every other texel transparent black.
Texture* createTexture(Renderer* renderer, const Image& image, int width, int height);
void destroyTexture(Texture* texture);

// The frame as it stands (after presentFrame: the frame presented).
bool readFrame(Renderer* renderer, Image& out);

} // namespace platform
