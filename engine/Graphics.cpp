/*
 * Owns the device and everything that holds its textures: init picks the window mode and makes the
 * renderer, then builds the texture, animation, tile, sprite, particle and font stores and
 * publishes the camera, textures and animations to cDrawable and the grid to cTile. A mode change
 * or shutdown makes the stores drop their device textures before the renderer is destroyed.
 * Drawing goes through bindTexture, which only counts changes of texture, and buildQuad, which
 * lays out the four corners the platform renderer draws.
 */
#include "engine/Graphics.h"

#include "engine/AnimationManager.h"
#include "engine/Drawable.h"
#include "engine/FontManager.h"
#include "engine/ParticleManager.h"
#include "engine/Services.h"
#include "engine/SpriteManager.h"
#include "engine/TextureManager.h"
#include "engine/Tile.h"
#include "engine/TileGrid.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"

#include <cmath>
#include <utility>

namespace {

// Rotation leaves corners a hair off whole pixels (cos(pi/2) is not 0 in floats); a quad
// turned by a right angle must still cover whole pixels exactly.
float snapToPixel(float value)
{
    // Only values within a thousandth of an integer are snapped, so 4.9999996 becomes 5.0 while
    // 4.5 stays as it is and ordinary rotated corners keep their fractions.
    float nearest = std::round(value);
    return std::fabs(value - nearest) < 1e-3f ? nearest : value;
}

} // namespace

cGraphics::cGraphics() = default;

cGraphics::~cGraphics()
{
    shutdown();
}

int cGraphics::init(platform::Window* target)
{
    if (!target)
        return E_FAIL;
    window = target;
    seedRandom(platform::randomSeed());
    // The window was made full screen or not by the harness and the player's settings;
    // every headless run asks for the first device in a window.
    fullscreen = !platform::harness().headless && platform::isFullscreen();
    // On a first call renderer is still null, so setFullscreen creates the device instead of
    // taking its no-change early return; the stores are built only once the device exists.
    if (!setFullscreen(fullscreen))
        return E_FAIL;

    frameTimer.reset();
    camera = cCamera {};
    textures = std::make_unique<cTextureManager>(this);
    animations = std::make_unique<cAnimationManager>(this);
    tileGrid = std::make_unique<cTileGrid>(this);
    sprites = std::make_unique<cSpriteManager>();
    particles = std::make_unique<cParticleManager>(this);
    fonts = std::make_unique<cFontManager>(this);
    // Published last, once every store exists; shutdown unpublishes before any store is reset.
    publish(true);
    initialised = true;
    return S_OK;
}

void cGraphics::publish(bool on)
{
    if (on) {
        cDrawable::connect(this, &camera, textures.get(), animations.get());
        cTile::connectGrid(tileGrid.get());
    } else if (cDrawable::connectedGraphics() == this) {
        cDrawable::connect(nullptr, nullptr, nullptr, nullptr);
        cTile::connectGrid(nullptr);
    }
}

bool cGraphics::setFullscreen(bool wanted)
{
    if (renderer && fullscreen == wanted)
        return true;
    fullscreen = wanted;
    // Every store drops the old device's textures and the remembered bound texture is cleared
    // before the device goes, so nothing keeps pointing into it.
    if (renderer) {
        if (textures) {
            textures->releaseAll();
            textures->dropKeptTextures();
        }
        if (tileGrid)
            tileGrid->forgetSheet();
        if (fonts)
            fonts->releaseDeviceTextures();
        currentTexture = nullptr;
        platform::destroyRenderer(renderer);
        renderer = nullptr;
    }
    platform::setWindowFullscreen(window, fullscreen);
    renderer = platform::createRenderer(window, SCREEN_WIDTH, SCREEN_HEIGHT);
    // On failure renderer stays null, so the next call goes straight to creating a device again.
    if (!renderer) {
        showError("Direct3D device could not be created.", ERROR_CAPTION);
        return false;
    }
    return true;
}

void cGraphics::shutdown()
{
    publish(false);
    // The stores hold textures of the device, so they go before it.
    fonts.reset();
    particles.reset();
    sprites.reset();
    tileGrid.reset();
    animations.reset();
    textures.reset();
    currentTexture = nullptr;
    platform::destroyRenderer(renderer);
    renderer = nullptr;
    initialised = false;
}

void cGraphics::beginFrame(bool clear, uint32_t colour)
{
    if (clear)
        platform::clearFrame(renderer, colour);
}

int cGraphics::endFrame(bool present)
{
    if (present)
        platform::presentFrame(renderer);
    return S_OK;
}

void cGraphics::bindTexture(platform::Texture* texture)
{
    // Nothing reaches the device here: only the last texture is tracked and changes counted, so
    // starting from another texture, quads with A, A, then B count two binds.
    if (texture == currentTexture)
        return;
    currentTexture = texture;
    ++bindCount;
}

void cGraphics::forgetTexture(platform::Texture* texture)
{
    // Otherwise a new texture created at a freed one's address would look already bound and go
    // uncounted.
    if (currentTexture == texture)
        currentTexture = nullptr;
}

void cGraphics::buildQuad(platform::ScreenVertex (&corners)[4], const cTexRect& source, const cScreenRect& destination,
    const uint32_t (&colours)[4], float angle, bool flipped)
{
    const auto left = float(destination.left);
    const auto top = float(destination.top);
    const auto right = float(destination.right);
    const auto bottom = float(destination.bottom);
    corners[0] = { left, top, colours[0], source.uLeft, source.vTop };
    corners[1] = { right, top, colours[1], source.uRight, source.vTop };
    corners[2] = { right, bottom, colours[2], source.uRight, source.vBottom };
    corners[3] = { left, bottom, colours[3], source.uLeft, source.vBottom };
    // Only u is swapped between the left and right corners, so the quad keeps its rectangle and v
    // is unchanged.
    if (flipped) {
        std::swap(corners[0].u, corners[1].u);
        std::swap(corners[2].u, corners[3].u);
    }
    // An exact zero skips the trigonometry and the snapping altogether.
    if (angle == 0.0f)
        return;
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (platform::ScreenVertex& corner : corners) {
        const float dx = corner.x - cx;
        const float dy = corner.y - cy;
        // Each corner turns about the centre: at angle pi/2 on the rectangle (0,0)-(10,20), centre
        // (5,10), the top-left (dx -5, dy -10) goes to x 5 + (-10)(1) = -5 and y 10 - (-5)(1) =
        // 15, anticlockwise on a screen whose y grows down; the tiny cos term is snapped away.
        corner.x = snapToPixel(cx + dx * c + dy * s);
        corner.y = snapToPixel(cy - dx * s + dy * c);
    }
}

void cGraphics::drawQuad(platform::Texture* texture, const cTexRect& source, const cScreenRect& destination,
    uint32_t colour, float angle, bool flipped)
{
    const uint32_t colours[4] = { colour, colour, colour, colour };
    drawQuadGradient(texture, source, destination, colours, angle, flipped);
}

void cGraphics::drawQuadGradient(platform::Texture* texture, const cTexRect& source, const cScreenRect& destination,
    const uint32_t (&colours)[4], float angle, bool flipped)
{
    bindTexture(texture);
    platform::ScreenVertex corners[4];
    buildQuad(corners, source, destination, colours, angle, flipped);
    platform::drawQuads(renderer, texture, corners, 1);
}

void cGraphics::drawBatch(platform::Texture* texture, const platform::ScreenVertex* vertices, int vertexCount,
    const uint16_t* indices, int indexCount)
{
    bindTexture(texture);
    platform::drawIndexed(renderer, texture, vertices, vertexCount, indices, indexCount);
}

void cGraphics::drawQuads(platform::Texture* texture, const platform::ScreenVertex* corners, int quadCount)
{
    bindTexture(texture);
    platform::drawQuads(renderer, texture, corners, quadCount);
}

bool cGraphics::drawsPixels() const
{
    // Pixels are skipped only when the run is headless and also asked not to render.
    return !(platform::harness().headless && platform::harness().noRender);
}

bool cGraphics::readFrame(platform::Image& out)
{
    return platform::readFrame(renderer, out);
}

bool cGraphics::saveScreenshot(const std::string& path)
{
    platform::Image frame;
    // The PNG is written only when the frame could be read.
    return readFrame(frame) && platform::savePng(path, frame);
}
