/*
 * Gives each drawable the shared engine pointers, plain accessors, and animation controls that
 * edit animState directly. update hands that state to the shared animation manager.
 */
#include "engine/Drawable.h"

#include "engine/AnimationManager.h"
#include "engine/Graphics.h"

cGraphics* cDrawable::sharedGraphics = nullptr;
cCamera* cDrawable::sharedCamera = nullptr;
cTextureManager* cDrawable::sharedTextures = nullptr;
cAnimationManager* cDrawable::sharedAnimations = nullptr;

// The pointers are static, so every drawable, including ones made before this call, draws through
// the same objects afterwards.
void cDrawable::connect(cGraphics* graphics, cCamera* camera, cTextureManager* textures, cAnimationManager* animations)
{
    sharedGraphics = graphics;
    sharedCamera = camera;
    sharedTextures = textures;
    sharedAnimations = animations;
}

cDrawable::cDrawable(int newTag, int newImageId)
    : tag(newTag)
    , imageId(newImageId)
{
}

cDrawable::~cDrawable() = default;

void cDrawable::update()
{
    // A drawable that is not animated, or one created before connect, keeps its state untouched.
    if (animated && sharedAnimations)
        sharedAnimations->update(animState, imageId);
}

void cDrawable::restartAnimation()
{
    if (!animated)
        return;
    // Clearing loopsDone and paused lets an animation whose last loop had ended play again.
    animState.frameIndex = 0;
    animState.timer.reset();
    animState.paused = false;
    animState.loopsDone = 0;
}

void cDrawable::setImage(int id)
{
    imageId = id;
}

bool cDrawable::isCameraRelative() const
{
    return cameraRelative;
}

void cDrawable::setCameraRelative(bool relative)
{
    cameraRelative = relative;
}

cVector2 cDrawable::getPosition() const
{
    return cVector2 { x, y };
}

void cDrawable::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
}

void cDrawable::placeAt(float newX, float newY)
{
    setPosition(newX, newY);
}

float cDrawable::getX() const
{
    return x;
}

void cDrawable::setX(float newX)
{
    x = newX;
}

float cDrawable::getY() const
{
    return y;
}

void cDrawable::setY(float newY)
{
    y = newY;
}

uint32_t cDrawable::getColour() const
{
    return colour;
}

void cDrawable::setColour(uint32_t newColour)
{
    colour = newColour;
}

bool cDrawable::isAnimated() const
{
    return animated;
}

void cDrawable::setAnimated(bool on)
{
    animated = on;
}

void cDrawable::pauseAnimation()
{
    if (!animated)
        return;
    animState.timer.pause();
    animState.paused = true;
}

void cDrawable::resumeAnimation()
{
    if (!animated)
        return;
    // The timer resumes only after a pause, so resuming an animation that is already running
    // leaves its timer alone.
    if (animState.paused)
        animState.timer.resume();
    animState.paused = false;
}

void cDrawable::setFrameIndex(uint32_t index)
{
    if (animated)
        animState.frameIndex = index;
}

void cDrawable::screenPosition(int& sx, int& sy) const
{
    // int() truncates toward zero: x = 10.7 with camera x = 3 gives sx = 7, and x = -0.5 gives 0
    // before the camera is applied.
    sx = int(x);
    sy = int(y);
    if (cameraRelative && sharedCamera) {
        sx -= sharedCamera->x;
        sy -= sharedCamera->y;
    }
}
