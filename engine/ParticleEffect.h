#pragma once
#include <cstdint>
#include <vector>

#include "engine/Drawable.h"
#include "engine/Particle.h"
#include "engine/platform/Renderer.h"

// An emitter: a fixed pool of particles spawned at random points of a rectangle, flying in
// a random direction within an angle range (0° right, 90° up), and spawned again once they
// have faded out. Its own position, colour, image and animated flag are the particles'
// template. Inert until setParticleCount.
class cParticleEffect : public cDrawable {
public:
    cParticleEffect(int tag, int imageId);
    cParticleEffect(const cParticleEffect&) = delete;
    cParticleEffect& operator=(const cParticleEffect&) = delete;

    void update() override;
    void restartAnimation() override;
    void setImage(int id) override;
    void setCameraRelative(bool relative) override;
    void setPosition(float newX, float newY) override;
    void placeAt(float newX, float newY) override;
    void setX(float newX) override;
    void setY(float newY) override;
    void setColour(uint32_t newColour) override;
    void setAnimated(bool on) override;
    void draw() override;
    virtual void pauseEffect();
    virtual void resumeEffect();
    virtual int getParticleValue() const;
    virtual void setParticleValue(int value);

    void setSpawnArea(int areaLeft, int areaTop, int areaW, int areaH);
    // Makes a fresh pool of n invisible particles and starts spawning.
    void setParticleCount(uint32_t n);

    bool isInitialised() const { return initialised; }
    const std::vector<cParticle>& getParticles() const { return particles; }
    // Whoever may change a particle wakes a spent pool.
    std::vector<cParticle>& getParticles()
    {
        spent = false;
        return particles;
    }

    uint32_t spawned = 0;
    bool oneShot = false;
    bool jitterEveryUpdate = false;
    uint8_t jitter = 80;
    uint8_t fadeBase = 2;
    int particleValue = 0;
    uint32_t count = 0;
    int areaX = 0;
    int areaY = 0;
    int areaWidth = 1;
    int areaHeight = 1;
    int minAngle = 0;
    int maxAngle = 360;
    int rotationBase = 0;
    int rotationRange = 360;
    float initialSpeed = 2.0f;
    float minSpeed = 1.5f;
    float acceleration;

private:
    // A one-shot pool that has spawned its last particle and seen every particle fade out.
    bool isSpent() const;

    bool initialised = false;
    // Found spent at an update and not touched since: its particles are neither drawn nor
    // read again before a restart places, tints and speeds each of them afresh.
    bool spent = false;
    std::vector<cParticle> particles;
    std::vector<platform::ScreenVertex> drawnQuads;
};
