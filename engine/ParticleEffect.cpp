#include "engine/ParticleEffect.h"

#include "engine/Colours.h"
#include "engine/Graphics.h"
#include "engine/Random.h"
#include "engine/platform/Renderer.h"

#include <algorithm>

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
    // A death burst waits spent for its enemy's death, and a level holds one per enemy:
    // the updates of a spent pool move, speed and tint particles nobody sees, and only the
    // random draws of the tints matter (the game reads the same sequence).
    if (spent && oneShot && spawned > count) {
        if (jitterEveryUpdate && jitter != 0)
            skipRandom(3 * uint64_t(particles.size()));
        return;
    }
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
    spent = isSpent();
}

bool cParticleEffect::isSpent() const
{
    if (!oneShot || spawned <= count)
        return false;
    // An animated or paused particle would not update as the others do.
    return std::all_of(particles.begin(), particles.end(), [](const cParticle& particle) {
        return !particle.visible && alphaOf(particle.colour) == 0 && !particle.animated && !particle.animState.paused
            && particle.effect != nullptr;
    });
}

void cParticleEffect::restartAnimation()
{
    spent = false;
    animState.paused = false;
    if (!initialised)
        return;
    spawned = 0;
    for (cParticle& particle : particles)
        particle.restartAnimation();
}

void cParticleEffect::setImage(int id)
{
    spent = false;
    imageId = id;
    for (cParticle& particle : particles)
        particle.setImage(id);
}

void cParticleEffect::setCameraRelative(bool relative)
{
    spent = false;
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
    spent = false;
    colour = newColour;
    for (cParticle& particle : particles)
        particle.setColour(newColour);
}

void cParticleEffect::setAnimated(bool on)
{
    spent = false;
    animated = on;
    for (cParticle& particle : particles)
        particle.setAnimated(on);
}

void cParticleEffect::draw()
{
    if (!initialised || !visible || count == 0 || !sharedGraphics)
        return;
    // Building a pool's quads was most of a --no-render frame, and they would go nowhere.
    if (!sharedGraphics->drawsPixels()) {
        for (cParticle& particle : particles)
            particle.settleShownRegion();
        return;
    }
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
    spent = false;
    animState.paused = true;
    for (cParticle& particle : particles)
        particle.pauseAnimation();
}

void cParticleEffect::resumeEffect()
{
    spent = false;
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
    spent = false;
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
    spent = false;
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
