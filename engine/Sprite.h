#pragma once
#include "engine/Drawable.h"

namespace platform {
struct ScreenVertex;
struct Texture;
} // namespace platform

// A freely placed image: rotation, scale and left-right mirroring on top of a drawable.
// Animated unless told otherwise, so a new sprite's image id names an animation.
class cSprite : public cDrawable {
public:
    cSprite(int tag, int imageId);

    void update() override;
    void draw() override;
    // Draws at (x, y) without moving the sprite.
    virtual void drawAt(float atX, float atY);

    // The image's size times the scale; an animated sprite measures its first frame.
    float getWidth() const;
    float getHeight() const;
    void setScale(float scale) { scaleX = scaleY = scale; }

    // The quad draw() would draw now and its texture; false when it would draw nothing.
    // Particle pools gather these to draw many sprites in one call.
    bool prepareQuad(platform::ScreenVertex (&corners)[4], platform::Texture*& texture);
    // What prepareQuad does to the sprite itself, without the quad: an animation's frame
    // past its end is brought back to the last (a pool that builds no quads still does it).
    void settleShownRegion();

    int userValue = 0;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool flipped = false;

protected:
    // The region drawn now: the current frame when animated; -1 when nothing is drawn.
    int regionShown();
    int measuredRegion() const;
};
