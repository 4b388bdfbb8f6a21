#include "actors/CollisionWorld.h"

cCollisionWorld::cCollisionWorld() = default;
cCollisionWorld::~cCollisionWorld() = default;
