#pragma once
#include <cstddef>
#include <map>

#include "engine/Sprite.h"

// The actors' sprites by key. Sprite 0 is built in and stays; the others live until
// clearSprites, so keys restart at 1 for each level.
class cSpriteManager {
public:
    cSpriteManager();

    cSprite* createSprite(int imageId);
    // Sprite 0 when the key is absent.
    cSprite* getSprite(int key);
    size_t spriteCount() const { return sprites.size(); }

    // By key; nothing happens for an absent key.
    void setImage(int key, int imageId);
    void update(int key);
    void pause(int key);
    void resume(int key);
    void restartAnimation(int key);
    void draw(int key);

    // Every sprite but sprite 0, in key order.
    void updateAll();
    void pauseAll();
    void resumeAll();
    void restartAll();
    void drawAll();

    void clearSprites();

private:
    cSprite* lookup(int key);
    template <typename Action> void forEachButZero(Action action);

    std::map<int, cSprite> sprites;
};
