#pragma once
#include <map>

class cEntity;
class cPlayer;
class cEnemy;
class cSpriteManager;

// Creates and owns every entity, keyed by id. Ids are the number of entries at creation,
// so they restart at 0 after clear(). The passes walk the list of live entities in
// creation order.
class cEntityManager {
public:
    explicit cEntityManager(cSpriteManager* sprites);
    ~cEntityManager();

    cEntityManager(const cEntityManager&) = delete;
    cEntityManager& operator=(const cEntityManager&) = delete;

    cEntity* createEntity(int animId);
    cPlayer* createPlayer(int animId);
    cEnemy* createEnemy(int animId);
    // Null when no entity has the id.
    cEntity* find(int id) const;
    // Deletes every entity and empties the map, then the sprite store.
    void clear();

    void updateAll();
    void pauseAll();
    void resumeAll();
    void restartAllAnimations();
    void drawAll();
    void deleteAll();

    // The store every entity takes its sprite from: the first manager's.
    static cSpriteManager* sharedSpriteManager();

    std::map<int, cEntity*> entities;
    cSpriteManager* spriteManager;
};
