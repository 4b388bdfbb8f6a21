/*
 * Draws and measures a sprite either as a fixed texture region, when not animated and imageId is a
 * region id, or through the shared animation manager, when imageId names an animation and
 * animState tracks its frame. draw hands the sprite straight to one of those managers, while
 * prepareQuad produces the four corner vertices for a batched draw instead; both start from
 * screenPosition. Sizes come from the texture manager's region size times the scale, or 1 times
 * the scale when no texture manager is set.
 */
#include "engine/Sprite.h"

#include "engine/AnimationManager.h"
#include "engine/Graphics.h"
#include "engine/TextureManager.h"
#include "engine/platform/Renderer.h"

cSprite::cSprite(int newTag, int newImageId)
    : cDrawable(newTag, newImageId)
{
    cameraRelative = true;
    animated = true;
}

void cSprite::update()
{
    // A paused animation, or no animation manager, leaves the frame where it is.
    if (animated && !animState.paused && sharedAnimations)
        sharedAnimations->update(animState, imageId);
}

void cSprite::draw()
{
    if (!visible)
        return;
    int sx = 0, sy = 0;
    screenPosition(sx, sy);
    if (animated) {
        if (sharedAnimations)
            sharedAnimations->draw(animState, imageId, sx, sy, colour, rotation, scaleX, scaleY, flipped);
    } else if (sharedTextures) {
        sharedTextures->drawRegion(imageId, sx, sy, colour, rotation, scaleX, scaleY, flipped);
    }
}

void cSprite::drawAt(float atX, float atY)
{
    // Moving the sprite for the duration of draw lets screenPosition use the given point; the old
    // position is put back afterwards.
    const float savedX = x;
    const float savedY = y;
    x = atX;
    y = atY;
    draw();
    x = savedX;
    y = savedY;
}

int cSprite::regionShown()
{
    if (!animated)
        return imageId;
    // regionToDraw takes animState by reference, which is why this is not const; -1 means nothing
    // to draw.
    return sharedAnimations ? sharedAnimations->regionToDraw(animState, imageId) : -1;
}

int cSprite::measuredRegion() const
{
    if (!animated)
        return imageId;
    if (!sharedAnimations)
        return 0;
    const cAnimation& animation = sharedAnimations->findAnimation(imageId);
    // An animation with no frames measures as region -1.
    return animation.frames.empty() ? -1 : animation.frames.front();
}

float cSprite::getWidth() const
{
    const float width = sharedTextures ? sharedTextures->regionWidth(measuredRegion()) : 1.0f;
    return width * scaleX;
}

float cSprite::getHeight() const
{
    const float height = sharedTextures ? sharedTextures->regionHeight(measuredRegion()) : 1.0f;
    return height * scaleY;
}

void cSprite::settleShownRegion()
{
    // regionShown is called only for what it does to animState; its result is dropped.
    if (visible && sharedTextures)
        regionShown();
}

bool cSprite::prepareQuad(platform::ScreenVertex (&corners)[4], platform::Texture*& texture)
{
    if (!visible || !sharedTextures)
        return false;
    int sx = 0, sy = 0;
    screenPosition(sx, sy);
    const int region = regionShown();
    cScreenRect destination;
    cTexRect source;
    // Region 0 yields a null texture, so its quad is drawn untextured.
    if (region < 0 || !sharedTextures->regionPlacement(region, sx, sy, scaleX, scaleY, destination, source, texture))
        return false;
    // The same colour on all four corners gives a flat tint rather than a gradient.
    const uint32_t colours[4] = { colour, colour, colour, colour };
    cGraphics::buildQuad(corners, source, destination, colours, rotation, flipped);
    return true;
}
