/*
 * Keeps the particle effects in an ordered map keyed by id, with effect 0 built at construction
 * and returned by getEffect for any absent id. New effects take the id nextStoreId gives, so once
 * clearEffects has removed all but effect 0, ids start again at 1. The single-id calls do nothing
 * for an absent id, while the all-effects calls walk the map in ascending id order and skip effect
 * 0. loadEffect goes through the owner's texture manager to turn an image name into a region id
 * before creating the effect.
 */
#include "engine/ParticleManager.h"

#include "engine/Graphics.h"
#include "engine/StoreIds.h"
#include "engine/TextureManager.h"

cParticleManager::cParticleManager(cGraphics* graphics)
    : owner(graphics)
{
    // Effect 0 is built with tag 0 and image 0; clearEffects never erases it, so getEffect's at(0)
    // always finds it.
    effects.try_emplace(0, 0, 0);
}

cParticleEffect* cParticleManager::createEffect(int imageId)
{
    const int id = nextStoreId(effects);
    // try_emplace builds the effect in place from (id, imageId), which the deleted copy
    // constructor requires; map nodes do not move, so the pointer stays valid until clearEffects
    // erases the entry.
    return &effects.try_emplace(id, id, imageId).first->second;
}

cParticleEffect* cParticleManager::loadEffect(const std::string& name)
{
    cTextureManager* textures = owner ? owner->getTextureManager() : nullptr;
    // With no owner or no texture manager the effect gets region 0; the rectangle spans u 0..1 and
    // v 0..1, the whole texture.
    const int region = textures ? textures->loadRegion(name, cTexRect { 0.0f, 1.0f, 0.0f, 1.0f }) : 0;
    return createEffect(region);
}

cParticleEffect* cParticleManager::cloneEffect(const cParticleEffect& from)
{
    cParticleEffect* effect = createEffect(from.imageId);
    effect->setAnimated(from.animated);
    effect->setColour(from.colour);
    effect->setCameraRelative(from.cameraRelative);
    effect->x = from.x;
    effect->y = from.y;
    effect->areaX = from.areaX;
    effect->areaY = from.areaY;
    effect->areaWidth = from.areaWidth;
    effect->areaHeight = from.areaHeight;
    effect->minAngle = from.minAngle;
    effect->maxAngle = from.maxAngle;
    effect->rotationBase = from.rotationBase;
    effect->rotationRange = from.rotationRange;
    effect->initialSpeed = from.initialSpeed;
    effect->minSpeed = from.minSpeed;
    effect->acceleration = from.acceleration;
    effect->fadeBase = from.fadeBase;
    effect->oneShot = from.oneShot;
    // The new effect gets its own pool of from.count particles rather than a copy of the
    // template's particles.
    effect->setParticleCount(from.count);
    return effect;
}

cParticleEffect* cParticleManager::lookup(int id)
{
    auto found = effects.find(id);
    return found == effects.end() ? nullptr : &found->second;
}

cParticleEffect* cParticleManager::getEffect(int id)
{
    cParticleEffect* effect = lookup(id);
    // Never null: callers passing an absent id act on the shared effect 0.
    return effect ? effect : &effects.at(0);
}

void cParticleManager::setImage(int id, int imageId)
{
    if (cParticleEffect* effect = lookup(id))
        effect->setImage(imageId);
}

void cParticleManager::update(int id)
{
    if (cParticleEffect* effect = lookup(id))
        effect->update();
}

void cParticleManager::pause(int id)
{
    if (cParticleEffect* effect = lookup(id))
        effect->pauseEffect();
}

void cParticleManager::resume(int id)
{
    if (cParticleEffect* effect = lookup(id))
        effect->resumeEffect();
}

void cParticleManager::restart(int id)
{
    if (cParticleEffect* effect = lookup(id))
        effect->restartAnimation();
}

void cParticleManager::draw(int id)
{
    if (cParticleEffect* effect = lookup(id))
        effect->draw();
}

template <typename Action> void cParticleManager::forEachButZero(Action action)
{
    for (auto& [id, effect] : effects)
        if (id != 0)
            action(effect);
}

void cParticleManager::updateAll()
{
    forEachButZero([](cParticleEffect& e) { e.update(); });
}

void cParticleManager::pauseAll()
{
    forEachButZero([](cParticleEffect& e) { e.pauseEffect(); });
}

void cParticleManager::resumeAll()
{
    forEachButZero([](cParticleEffect& e) { e.resumeEffect(); });
}

void cParticleManager::restartAll()
{
    forEachButZero([](cParticleEffect& e) { e.restartAnimation(); });
}

void cParticleManager::drawAll()
{
    forEachButZero([](cParticleEffect& e) { e.draw(); });
}

void cParticleManager::clearEffects()
{
    // Pointers from createEffect for erased effects must not be used after this.
    std::erase_if(effects, [](const auto& item) { return item.first != 0; });
}
