/*
 * Stores animations by id as lists of texture-region frames with a duration in milliseconds for
 * each frame, and advances, pauses and draws caller-held cAnimationState objects against them. The
 * manager keeps no progress of its own: each state carries its own frame index, timer, pause flag
 * and loop count, and every call names the animation id it applies to. Id 0 is a built-in
 * one-frame fallback that clearAnimations keeps and findAnimation returns for unknown ids. A call
 * with an unknown id leaves the state alone, and drawing goes through the owning graphics' texture
 * manager.
 */
#include "engine/AnimationManager.h"

#include "engine/Graphics.h"
#include "engine/StoreIds.h"
#include "engine/TextureManager.h"

#include <algorithm>

void cAnimation::setFrameRegion(uint32_t index, int regionId)
{
    // An index past the end appends rather than resizing, so the frame goes in the next free
    // position.
    if (index < frames.size())
        frames[index] = regionId;
    else
        frames.push_back(regionId);
}

void cAnimation::setFrameDuration(uint32_t index, uint32_t milliseconds)
{
    if (index < durations.size())
        durations[index] = milliseconds;
    else
        durations.push_back(milliseconds);
}

void cAnimation::setAllDurations(uint32_t milliseconds)
{
    std::fill(durations.begin(), durations.end(), milliseconds);
}

cAnimationManager::cAnimationManager(cGraphics* graphics)
    : owner(graphics)
{
    // The fallback shows region 0 for 1 ms, and loopCount -1 makes it repeat without end.
    animations[0] = cAnimation { { 0 }, { 1 }, -1 };
}

int cAnimationManager::createAnimation(const std::vector<int>& regions, uint32_t milliseconds)
{
    return createAnimationTimed(regions, std::vector<uint32_t>(regions.size(), milliseconds));
}

int cAnimationManager::createAnimationTimed(const std::vector<int>& regions, const std::vector<uint32_t>& milliseconds)
{
    const int id = nextStoreId(animations);
    cAnimation& animation = animations[id];
    animation.frames = regions;
    animation.durations = milliseconds;
    // Durations are cut or padded to the frame count, padding with the last given value or 0;
    // regions {4,5,6} with {100} get 100 ms each.
    animation.durations.resize(animation.frames.size(), milliseconds.empty() ? 0 : milliseconds.back());
    return id;
}

int cAnimationManager::createFromSheet(int textureId, uint32_t count, uint32_t milliseconds, uint32_t frameWidth,
    uint32_t frameHeight, int16_t originX, int16_t originY)
{
    cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    // Without a texture manager both sizes are 1 and every frame gets region 0.
    const float width = textures ? float(textures->textureWidth(textureId)) : 1.0f;
    const float height = textures ? float(textures->textureHeight(textureId)) : 1.0f;
    const float du = float(frameWidth) / width;
    const float dv = float(frameHeight) / height;
    const float u0 = float(originX) / width;
    const float vTop = std::max(float(originY) / height, 0.0f);
    const float vBottom = std::min(float(originY) / height + dv, 1.0f);
    std::vector<int> regions;
    for (uint32_t i = 0; i < count; ++i) {
        // Frames lie side by side from originX; a 256-pixel-wide texture with 64-pixel frames
        // gives du = 0.25, so frame 2 spans u 0.5 to 0.75, clamped to 0..1.
        const float uLeft = u0 + du * float(i);
        const cTexRect rect { std::max(uLeft, 0.0f), std::min(uLeft + du, 1.0f), vTop, vBottom };
        regions.push_back(textures ? textures->createRegion(textureId, rect) : 0);
    }
    return createAnimation(regions, milliseconds);
}

int cAnimationManager::loadSheet(const std::string& name, uint32_t count, uint32_t milliseconds, uint32_t frameWidth,
    uint32_t frameHeight, int16_t originX, int16_t originY)
{
    cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    const int texture = textures ? textures->loadTexture(name) : 0;
    return createFromSheet(texture, count, milliseconds, frameWidth, frameHeight, originX, originY);
}

void cAnimationManager::clearAnimations()
{
    std::erase_if(animations, [](const auto& item) { return item.first != 0; });
}

cAnimation* cAnimationManager::lookup(int id)
{
    auto found = animations.find(id);
    return found == animations.end() ? nullptr : &found->second;
}

cAnimation& cAnimationManager::findAnimation(int id)
{
    cAnimation* animation = lookup(id);
    return animation ? *animation : animations.at(0);
}

void cAnimationManager::update(cAnimationState& state, int id)
{
    cAnimation* animation = lookup(id);
    if (!animation || state.paused || animation->frames.empty())
        return;
    const auto frameCount = uint32_t(animation->frames.size());
    // An index that setFrame left past the end is pulled back to the last frame before its
    // duration is read.
    if (state.frameIndex > frameCount - 1)
        state.frameIndex = frameCount - 1;
    const float shown = float(animation->durations[state.frameIndex]) / 1000.0f;
    if (state.timer.elapsed() < shown)
        return;
    // Restarting the timer drops whatever time the frame overran: a slow frame rate slows
    // the animation down instead of skipping frames.
    if (state.frameIndex + 1 < frameCount) {
        ++state.frameIndex;
        state.timer.reset();
        return;
    }
    // loopsDone counts replays, so loopCount 2 plays the frames three times: the first two passes
    // end with replays that raise loopsDone to 1 and then 2, and at 2 the state stops.
    if (animation->loopCount != -1 && state.loopsDone >= animation->loopCount) {
        state.paused = true; // rests on the last frame; the timer keeps running
        return;
    }
    ++state.loopsDone;
    state.frameIndex = 0;
    state.timer.reset();
}

void cAnimationManager::pause(cAnimationState& state, int id)
{
    if (!lookup(id))
        return;
    state.timer.pause();
    state.paused = true;
}

void cAnimationManager::resume(cAnimationState& state, int id)
{
    if (!lookup(id))
        return;
    // The timer resumes only from a pause, so resuming a running state does not move its start.
    if (state.paused)
        state.timer.resume();
    state.paused = false;
}

void cAnimationManager::restart(cAnimationState& state, int id)
{
    if (!lookup(id))
        return;
    state.frameIndex = 0;
    state.timer.reset();
    state.paused = false;
    state.loopsDone = 0;
}

void cAnimationManager::setFrame(cAnimationState& state, int id, uint32_t index)
{
    cAnimation* animation = lookup(id);
    if (!animation)
        return;
    if (index < animation->frames.size())
        state.frameIndex = index;
    else if (animation->frames.empty())
        state.frameIndex = 0;
    else
        state.frameIndex = uint32_t(animation->frames.size()); // drawn as the last frame
    state.timer.reset();
}

int cAnimationManager::currentRegion(const cAnimationState& state, int id)
{
    cAnimation* animation = lookup(id);
    // Reports region 0 for an unknown id or an index past the end, without changing the state.
    if (!animation || state.frameIndex >= animation->frames.size())
        return 0;
    return animation->frames[state.frameIndex];
}

int cAnimationManager::regionToDraw(cAnimationState& state, int id)
{
    cAnimation* animation = lookup(id);
    if (!animation || animation->frames.empty())
        return -1;
    const auto frameCount = uint32_t(animation->frames.size());
    // Unlike currentRegion, this clamps the stored index, and a result of -1 means there is
    // nothing to draw.
    if (state.frameIndex > frameCount - 1)
        state.frameIndex = frameCount - 1;
    return animation->frames[state.frameIndex];
}

void cAnimationManager::draw(cAnimationState& state, int id, int x, int y, uint32_t colour, float rotation,
    float scaleX, float scaleY, bool flipped)
{
    const int region = regionToDraw(state, id);
    cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    if (region < 0 || !textures)
        return;
    textures->drawRegion(region, x, y, colour, rotation, scaleX, scaleY, flipped);
}
