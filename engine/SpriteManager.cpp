/*
 * Keeps the sprites in an ordered map keyed by key, with sprite 0 built at construction and
 * returned by getSprite for any absent key. New keys come from nextStoreId, so once clearSprites
 * has removed all but sprite 0, keys start again at 1. Single-key calls ignore absent keys;
 * all-sprite calls walk ascending keys and skip sprite 0.
 */
#include "engine/SpriteManager.h"

#include "engine/StoreIds.h"

cSpriteManager::cSpriteManager()
{
    // Sprite 0 has tag 0 and image 0 and is never erased, so getSprite's at(0) always finds it.
    sprites.try_emplace(0, 0, 0);
}

cSprite* cSpriteManager::createSprite(int imageId)
{
    const int key = nextStoreId(sprites);
    // Built in place with its key as its tag, for example key 3 when sprites 0, 1 and 2 exist; the
    // pointer stays valid until clearSprites erases it.
    return &sprites.try_emplace(key, key, imageId).first->second;
}

cSprite* cSpriteManager::lookup(int key)
{
    auto found = sprites.find(key);
    return found == sprites.end() ? nullptr : &found->second;
}

cSprite* cSpriteManager::getSprite(int key)
{
    cSprite* sprite = lookup(key);
    // Never null: an absent key gives sprite 0, which is then changed by the caller.
    return sprite ? sprite : &sprites.at(0);
}

void cSpriteManager::setImage(int key, int imageId)
{
    if (cSprite* sprite = lookup(key))
        sprite->setImage(imageId);
}

void cSpriteManager::update(int key)
{
    if (cSprite* sprite = lookup(key))
        sprite->update();
}

void cSpriteManager::pause(int key)
{
    if (cSprite* sprite = lookup(key))
        sprite->pauseAnimation();
}

void cSpriteManager::resume(int key)
{
    if (cSprite* sprite = lookup(key))
        sprite->resumeAnimation();
}

void cSpriteManager::restartAnimation(int key)
{
    if (cSprite* sprite = lookup(key))
        sprite->restartAnimation();
}

void cSpriteManager::draw(int key)
{
    if (cSprite* sprite = lookup(key))
        sprite->draw();
}

template <typename Action> void cSpriteManager::forEachButZero(Action action)
{
    for (auto& [key, sprite] : sprites)
        if (key != 0)
            action(sprite);
}

void cSpriteManager::updateAll()
{
    forEachButZero([](cSprite& s) { s.update(); });
}

void cSpriteManager::pauseAll()
{
    forEachButZero([](cSprite& s) { s.pauseAnimation(); });
}

void cSpriteManager::resumeAll()
{
    forEachButZero([](cSprite& s) { s.resumeAnimation(); });
}

void cSpriteManager::restartAll()
{
    forEachButZero([](cSprite& s) { s.restartAnimation(); });
}

void cSpriteManager::drawAll()
{
    forEachButZero([](cSprite& s) { s.draw(); });
}

void cSpriteManager::clearSprites()
{
    // Pointers from createSprite for erased sprites must not be used after this.
    std::erase_if(sprites, [](const auto& item) { return item.first != 0; });
}
