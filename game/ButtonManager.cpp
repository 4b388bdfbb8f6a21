#include "game/ButtonManager.h"

cButtonManager::cButtonManager(cGraphics* g) : graphics(g) {}
cButtonManager::~cButtonManager() = default;

void cButtonManager::removeAll() {}
