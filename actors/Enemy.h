#pragma once
#include "actors/Entity.h"
#include "base/AutoList.h"

class cBehaviors;
class cEntityManager;

// Enemy type numbers the level setups spawn by.
inline constexpr int ENEMY_BLACK_PEN = 0;
inline constexpr int ENEMY_RED_PEN = 1;
inline constexpr int ENEMY_BLACK_PEN_2 = 2;
inline constexpr int ENEMY_RED_PEN_2 = 3;
inline constexpr int ENEMY_TAPE_SPIDER = 7;
inline constexpr int ENEMY_CHALK = 8;
inline constexpr int ENEMY_PAPER_PLANE = 9;

// An entity driven by a behaviour. Harmful from the start; only the red power-up's touch
// beats it, and a beaten enemy stays in the lists, hidden and harmless.
class cEnemy : public cEntity, public cAutoList<cEnemy> {
public:
    cEnemy(int id, int animId);
    ~cEnemy() override;

    void update() override;
    void setPosition(float x, float y) override;
    void placeAt(float x, float y) override;
    void setX(float x) override;
    void setY(float y) override;

    int trackX = 0;
    int trackY = 0;
    float lastCentreX = 0.0f;
    float lastCentreY = 0.0f;
    cBehaviors* behaviour = nullptr; // owned
    int type = 0;

private:
    void track();
};

// The enemy of that type placed for a spawn point at (x, y); null for an unknown type.
cEnemy* spawnEnemy(int type, cEntityManager& manager, float x, float y);

// Loads the five enemy sheets and makes their animations; each level setup calls it
// before it spawns enemies.
void loadEnemyAnimations();
