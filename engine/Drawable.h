#pragma once
#include <cstdint>

#include "engine/AnimationState.h"

class cGraphics;
struct cCamera;
class cTextureManager;
class cAnimationManager;

struct cVector2 {
    float x = 0.0f;
    float y = 0.0f;
};

// Everything shown on screen: a position, a colour and an image, which is a texture region
// or, when animated, a shared animation played with this drawable's own state. Drawing is
// immediate, inside the frame the graphics object opened. Copies carry the animation
// state along, so a copy goes on from the same frame and time.
class cDrawable {
public:
    cDrawable(int tag, int imageId);
    virtual ~cDrawable();
    cDrawable(const cDrawable&) = default;
    cDrawable& operator=(const cDrawable&) = default;

    virtual void update();
    virtual void restartAnimation();
    virtual void setImage(int id);
    virtual bool isCameraRelative() const;
    virtual void setCameraRelative(bool relative);
    virtual cVector2 getPosition() const;
    virtual void setPosition(float newX, float newY);
    virtual void placeAt(float newX, float newY);
    virtual float getX() const;
    virtual void setX(float newX);
    virtual float getY() const;
    virtual void setY(float newY);
    virtual uint32_t getColour() const;
    virtual void setColour(uint32_t newColour);
    virtual bool isAnimated() const;
    virtual void setAnimated(bool on);
    virtual void draw() = 0;

    void pauseAnimation();
    void resumeAnimation();
    void setFrameIndex(uint32_t index);
    uint32_t getFrameIndex() const { return animState.frameIndex; }

    int getTag() const { return tag; }
    int getImage() const { return imageId; }
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }
    const cAnimationState& getAnimationState() const { return animState; }

    // The engine objects every drawable draws through; the graphics object sets them once
    // it has made them. Until then drawables can be made and moved but draw nothing.
    static void connect(cGraphics* graphics, cCamera* camera, cTextureManager* textures, cAnimationManager* animations);
    static cGraphics* connectedGraphics() { return sharedGraphics; }

    int tag;
    int imageId;
    bool visible = true;
    cAnimationState animState;
    bool cameraRelative = false;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t colour = 0xFFFFFFFF;
    bool animated = false;

protected:
    // Where the top-left lands on screen: the position truncated, then moved by the camera.
    void screenPosition(int& sx, int& sy) const;

    static cGraphics* sharedGraphics;
    static cCamera* sharedCamera;
    static cTextureManager* sharedTextures;
    static cAnimationManager* sharedAnimations;
};
