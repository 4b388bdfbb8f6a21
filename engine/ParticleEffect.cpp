#include "engine/ParticleEffect.h"

#include "engine/Graphics.h"
#include "engine/Random.h"
#include "engine/platform/Renderer.h"

cParticleEffect::cParticleEffect(int newTag, int newImageId)
    : cDrawable(newTag, newImageId)
    , acceleration((randomFloat() - 0.5f) / 10.0f)
{
    cameraRelative = true;
    animated = true;
}

void cParticleEffect::update()
{
    if (!initialised || animState.paused)
        return;
    for (cParticle& particle : particles) {
        particle.update();
        // spawned may reach count + 1: a one-shot pool spawns once more than its size.
        if (particle.visible || (oneShot && spawned > count))
            continue;
        if (randomInt(3, 0) != 0)
            continue;
        particle.visible = true;
        ++spawned;
        particle.restartAnimation();
        particle.rotation = float(rotationBase + randomInt(uint32_t(rotationRange), 0));
    }
}

void cParticleEffect::restartAnimation()
{
    animState.paused = false;
    if (!initialised)
        return;
    spawned = 0;
    for (cParticle& particle : particles)
        particle.restartAnimation();
}

void cParticleEffect::setImage(int id)
{
    imageId = id;
    for (cParticle& particle : particles)
        particle.setImage(id);
}

void cParticleEffect::setCameraRelative(bool relative)
{
    cameraRelative = relative;
    for (cParticle& particle : particles)
        particle.setCameraRelative(relative);
}

void cParticleEffect::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    areaX = int(newX);
    areaY = int(newY);
}

void cParticleEffect::placeAt(float newX, float newY)
{
    setPosition(newX, newY);
}

void cParticleEffect::setX(float newX)
{
    x = newX;
    areaX = int(newX);
}

void cParticleEffect::setY(float newY)
{
    y = newY;
    areaY = int(newY);
}

void cParticleEffect::setColour(uint32_t newColour)
{
    colour = newColour;
    for (cParticle& particle : particles)
        particle.setColour(newColour);
}

void cParticleEffect::setAnimated(bool on)
{
    animated = on;
    for (cParticle& particle : particles)
        particle.setAnimated(on);
}

void cParticleEffect::draw()
{
    if (!initialised || !visible || count == 0 || !sharedGraphics)
        return;
    // Consecutive particles with one texture go out as one call; the order of the pool, and
    // so the picture, is the same as drawing them one by one.
    std::vector<platform::ScreenVertex>& run = drawnQuads;
    run.clear();
    platform::Texture* runTexture = nullptr;
    for (cParticle& particle : particles) {
        platform::ScreenVertex corners[4];
        platform::Texture* texture = nullptr;
        if (!particle.prepareQuad(corners, texture))
            continue;
        if (!run.empty() && texture != runTexture) {
            sharedGraphics->drawQuads(runTexture, run.data(), int(run.size() / 4));
            run.clear();
        }
        runTexture = texture;
        run.insert(run.end(), corners, corners + 4);
    }
    if (!run.empty())
        sharedGraphics->drawQuads(runTexture, run.data(), int(run.size() / 4));
}

void cParticleEffect::pauseEffect()
{
    animState.paused = true;
    for (cParticle& particle : particles)
        particle.pauseAnimation();
}

void cParticleEffect::resumeEffect()
{
    animState.paused = false;
    for (cParticle& particle : particles)
        particle.resumeAnimation();
}

int cParticleEffect::getParticleValue() const
{
    return particleValue;
}

void cParticleEffect::setParticleValue(int value)
{
    particleValue = value;
    for (cParticle& particle : particles)
        particle.userValue = value;
}

void cParticleEffect::setSpawnArea(int areaLeft, int areaTop, int areaW, int areaH)
{
    x = float(areaLeft);
    y = float(areaTop);
    areaX = areaLeft;
    areaY = areaTop;
    areaWidth = areaW == 0 ? 1 : areaW;
    areaHeight = areaH == 0 ? 1 : areaH;
}

void cParticleEffect::setParticleCount(uint32_t n)
{
    count = n;
    if (initialised) {
        initialised = false;
        spawned = 0;
    }
    particles.clear();
    particles.shrink_to_fit();
    // Reserved up front: each particle keeps a pointer to this effect, and none may move.
    particles.reserve(n);
    for (uint32_t j = 0; j < n; ++j) {
        cParticle& particle = particles.emplace_back(int(j), imageId);
        particle.effect = this;
        particle.restartAnimation();
        particle.setCameraRelative(cameraRelative);
        particle.userValue = particleValue;
        particle.speed = initialSpeed;
        particle.minSpeed = minSpeed;
        particle.acceleration = acceleration;
        particle.setColour(colour);
        particle.fade = fadeBase;
        particle.setAnimated(animated);
        particle.visible = false; // waits to be spawned
    }
    setImage(imageId);
    initialised = true;
    animState.paused = false;
    spawned = 0;
    update();
}
