#pragma once
#include "actors/Entity.h"
#include "app/AutoList.h"

// An enemy as far as the contact rules need it: in the enemy list, and harmful until it
// is beaten. Behaviours come with the enemies proper.
class cEnemy : public cEntity, public cAutoList<cEnemy> {
public:
    cEnemy(int id, int animId)
        : cEntity(id, animId)
    {
        harmful = true;
    }
};
