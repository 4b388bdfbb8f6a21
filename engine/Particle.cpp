/*
 * Moves, fades and respawns one particle of an effect: restartAnimation places it in the owning
 * effect's spawn area with a random scale, direction, tint, fade step and speed, and update then
 * advances it each frame until its alpha reaches 0 and it is hidden for the effect to respawn.
 * Without an effect the spawn values fall back to fixed defaults or the particle's own values.
 */
#include "engine/Particle.h"

#include "engine/AnimationManager.h"
#include "engine/Colours.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"

#include <algorithm>
#include <cmath>

cParticle::cParticle(int newTag, int newImageId)
    : cSprite(newTag, newImageId)
    , acceleration((randomFloat() - 0.5f) / 10.0f)
    , fade(uint8_t(randomInt(5, 2)))
{
}

void cParticle::update()
{
    if (animState.paused)
        return;
    // Acceleration may be negative, but speed never drops below minSpeed.
    speed = std::max(speed + acceleration, minSpeed);
    colour = addAlpha(colour, int8_t(-int(fade)));
    if (alphaOf(colour) == 0)
        visible = false;
    // Re-jittering draws three random numbers per update when jitter is non-zero; a spent effect
    // skips the same count so the sequence stays the same.
    if (effect && effect->jitterEveryUpdate)
        setColour(colour);
    x += direction.x * speed;
    y += direction.y * speed;
    rotation += spin;
    cSprite::update();
}

void cParticle::restartAnimation()
{
    cSprite::restartAnimation();
    const float scale = randomFloat() * 1.25f;
    scaleX = scaleY = scale;
    const cParticleEffect* owner = effect;
    const int spawnX = owner ? owner->areaX + randomRaw() % owner->areaWidth : 0;
    const int spawnY = owner ? owner->areaY + randomRaw() % owner->areaHeight : 0;

    // Centred on the spawn point by the size it will be drawn at.
    int region = imageId;
    if (animated)
        region = sharedAnimations ? sharedAnimations->currentRegion(animState, imageId) : 0;
    const int w = sharedTextures ? int(sharedTextures->regionWidth(region) * scale) : 0;
    const int h = sharedTextures ? int(sharedTextures->regionHeight(region) * scale) : 0;
    // A region 16 pixels wide at scale 0.5 gives w 8, so a spawn x of 100 puts the sprite's left
    // edge at 96.
    setPosition(float(spawnX - w / 2), float(spawnY - h / 2));

    int angle = owner ? owner->minAngle : 0;
    if (owner && owner->minAngle != owner->maxAngle)
        angle += randomInt(uint32_t(owner->maxAngle - owner->minAngle), 0);
    // y grows downwards, so a positive angle turns towards the top of the screen.
    const float theta = -float(angle) * PI / 180.0f;
    const float dx = std::cos(theta);
    const float dy = std::sin(theta);
    const float length = std::sqrt(dx * dx + dy * dy);
    direction = cVector2 { dx / length, dy / length };

    setColour(owner ? owner->getColour() : colour);
    const uint8_t base = owner ? owner->fadeBase : 2;
    fade = uint8_t(randomInt(uint32_t(float(base) * 2.5f), base));
    speed = owner ? owner->initialSpeed : speed;
}

void cParticle::setColour(uint32_t newColour)
{
    const int amount = effect ? effect->jitter : 0;
    if (amount == 0) {
        colour = newColour;
        return;
    }
    auto jittered = [amount](uint32_t channel) {
        // The offset is drawn once per channel and the result clamped to 0..255, so a red of 250
        // with jitter 10 can rise no higher than 255.
        return uint32_t(std::clamp(int(channel) + randomInt(uint32_t(2 * amount), -amount), 0, 255));
    };
    const uint32_t red = jittered((newColour >> 16) & 0xFF);
    const uint32_t green = jittered((newColour >> 8) & 0xFF);
    const uint32_t blue = jittered(newColour & 0xFF);
    colour = (newColour & 0xFF000000u) | red << 16 | green << 8 | blue;
}
