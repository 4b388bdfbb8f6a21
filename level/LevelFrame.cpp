#include "game/GameStateManager.h"

void cGameStateManager::updateWipe() {}

void cGameStateManager::updateLevel() {}

void cGameStateManager::renderLevel() {}
