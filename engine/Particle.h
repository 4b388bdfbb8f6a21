#pragma once
#include <cstdint>

#include "engine/Sprite.h"

class cParticleEffect;

// One sprite of a particle effect's pool: it flies, speeds up or slows down, spins and
// fades by a fixed step of alpha per update. Everything is per update, not per second.
class cParticle : public cSprite {
public:
    cParticle(int tag, int imageId);

    void update() override;
    // The respawn: a new place in the effect's area, direction, scale, tint, fade and speed.
    void restartAnimation() override;
    // Randomised by the effect's jitter on each of red, green and blue; alpha kept.
    void setColour(uint32_t newColour) override;

    cParticleEffect* effect = nullptr;
    cVector2 direction;
    float speed = 0.0f;
    float acceleration;
    float minSpeed = 1.5f;
    float spin = 0.0f;
    uint8_t fade;
};
