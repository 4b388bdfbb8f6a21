/*
 * Creates, owns and walks the entities. Each create call allocates the kind asked for and files it
 * in the map under the map's current size, so ids run 0, 1, 2 until clear() empties the map. The
 * update, draw and animation passes do not read the map: they walk cAutoList<cEntity> from first()
 * through next(). The first manager built with a non-null sprite store records it for every
 * entity's constructor, and it drops that record when it is destroyed.
 */
#include "actors/EntityManager.h"

#include "actors/Enemy.h"
#include "actors/Entity.h"
#include "actors/Player.h"
#include "engine/SpriteManager.h"

namespace {

// Null until a manager is built with a non-null store. A manager given a null store leaves this
// free for the next manager.
cSpriteManager* processSprites = nullptr;

} // namespace

cEntityManager::cEntityManager(cSpriteManager* sprites)
    : spriteManager(sprites)
{
    if (!processSprites)
        processSprites = sprites;
}

cEntityManager::~cEntityManager()
{
    clear();
    // The store may be gone before the next manager is made (each test builds its own
    // graphics); a later manager must not find a dangling one recorded.
    if (processSprites == spriteManager)
        processSprites = nullptr;
}

cSpriteManager* cEntityManager::sharedSpriteManager()
{
    return processSprites;
}

cEntity* cEntityManager::createEntity(int animId)
{
    const int id = static_cast<int>(entities.size());
    auto* entity = new cEntity(id, animId);
    entities[id] = entity;
    return entity;
}

cPlayer* cEntityManager::createPlayer(int animId)
{
    const int id = static_cast<int>(entities.size());
    auto* player = new cPlayer(id, animId);
    entities[id] = player;
    player->animIdle = player->animWalk = player->animJump = player->animDeath = animId;
    return player;
}

cEnemy* cEntityManager::createEnemy(int animId)
{
    const int id = static_cast<int>(entities.size());
    auto* enemy = new cEnemy(id, animId);
    entities[id] = enemy;
    return enemy;
}

cEntity* cEntityManager::find(int id) const
{
    auto found = entities.find(id);
    return found == entities.end() ? nullptr : found->second;
}

void cEntityManager::clear()
{
    deleteAll();
    entities.clear();
    if (spriteManager)
        spriteManager->clearSprites();
}

void cEntityManager::updateAll()
{
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next())
        e->update();
}

void cEntityManager::pauseAll()
{
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next())
        e->pauseAnimation();
}

void cEntityManager::resumeAll()
{
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next())
        e->resumeAnimation();
}

void cEntityManager::restartAllAnimations()
{
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next())
        e->restartAnimation();
}

void cEntityManager::drawAll()
{
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next())
        e->draw();
}

void cEntityManager::deleteAll()
{
    // The loop ends only when first() comes back null, so it relies on each delete taking the
    // entity off the list. clear() empties the map after this.
    while (cEntity* e = cAutoList<cEntity>::first())
        delete e;
}
