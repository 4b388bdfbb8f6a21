#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/Timer.h"
#include "engine/Colours.h"
#include "engine/Random.h"
#include "engine/Rects.h"
#include "engine/platform/ScreenSize.h"

namespace platform {
struct Window;
struct Renderer;
struct Texture;
struct Image;
struct ScreenVertex;
} // namespace platform

class cTextureManager;
class cAnimationManager;
class cTileGrid;
class cSpriteManager;
class cParticleManager;
class cFontManager;

// The world pixel shown at the screen's top-left; every camera-relative drawable is
// shifted by it.
struct cCamera {
    int32_t x = 0;
    int32_t y = 0;
};

// The graphics device and the frame: opens a frame cleared to a colour, draws quads in
// screen pixels, presents, and owns the frame timer, the camera and the engine's stores.
class cGraphics {
public:
    cGraphics();
    ~cGraphics();

    cGraphics(const cGraphics&) = delete;
    cGraphics& operator=(const cGraphics&) = delete;

    // Negative on failure (no window, or no device could be made).
    int init(platform::Window* window);
    // (Re)makes the device windowed or full screen; a change forgets every texture.
    bool setFullscreen(bool wanted);
    void shutdown();

    void beginFrame(bool clear, uint32_t colour);
    void beginFrame(uint32_t clearColour) { beginFrame(true, clearColour); }
    // Returns the result of ending the scene (0), whether or not it presents.
    int endFrame(bool present = true);

    // One quad. A null texture fills it with the colour. The angle is in radians and a
    // positive angle turns the image anticlockwise on screen about the rectangle's centre;
    // flipped mirrors the image left to right inside the same rectangle.
    void drawQuad(platform::Texture* texture, const cTexRect& source, const cScreenRect& destination, uint32_t colour,
        float angle, bool flipped);
    // The same with one colour per corner: top-left, top-right, bottom-right, bottom-left.
    void drawQuadGradient(platform::Texture* texture, const cTexRect& source, const cScreenRect& destination,
        const uint32_t (&colours)[4], float angle, bool flipped);
    // Many prepared quads with one texture, in one call (tile batches, particle pools).
    void drawBatch(platform::Texture* texture, const platform::ScreenVertex* vertices, int vertexCount,
        const uint16_t* indices, int indexCount);
    void drawQuads(platform::Texture* texture, const platform::ScreenVertex* corners, int quadCount);

    // The four corners drawQuadGradient would draw, in its order.
    static void buildQuad(platform::ScreenVertex (&corners)[4], const cTexRect& source, const cScreenRect& destination,
        const uint32_t (&colours)[4], float angle, bool flipped);

    // Writes the last presented frame as a PNG.
    bool saveScreenshot(const std::string& path);
    // The frame as drawn so far (the presented one after endFrame).
    bool readFrame(platform::Image& out);

    // How many times a texture other than the last bound one was bound for drawing: a run
    // of quads with one texture binds it once.
    long long textureBinds() const { return bindCount; }
    // A texture about to be destroyed must not be taken for the bound one.
    void forgetTexture(platform::Texture* texture);

    cTimer* getFrameTimer() { return &frameTimer; }
    bool isInitialised() const { return initialised; }
    // False in a headless run without drawing: quads given to the device go nowhere.
    bool drawsPixels() const;
    bool isFullscreen() const { return fullscreen; }
    platform::Renderer* getRenderer() { return renderer; }

    cTextureManager* getTextureManager() { return textures.get(); }
    cAnimationManager* getAnimationManager() { return animations.get(); }
    cTileGrid* getTileGrid() { return tileGrid.get(); }
    cSpriteManager* getSpriteManager() { return sprites.get(); }
    cParticleManager* getParticleManager() { return particles.get(); }
    cFontManager* getFontManager() { return fonts.get(); }

    cCamera camera;

private:
    void bindTexture(platform::Texture* texture);
    void publish(bool on);

    platform::Window* window = nullptr;
    platform::Renderer* renderer = nullptr;
    bool initialised = false;
    bool fullscreen = true;
    cTimer frameTimer;
    std::unique_ptr<cTextureManager> textures;
    std::unique_ptr<cAnimationManager> animations;
    std::unique_ptr<cTileGrid> tileGrid;
    std::unique_ptr<cSpriteManager> sprites;
    std::unique_ptr<cParticleManager> particles;
    std::unique_ptr<cFontManager> fonts;
    platform::Texture* currentTexture = nullptr;
    long long bindCount = 0;
};
