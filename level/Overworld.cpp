#include "game/GameStateManager.h"

void cGameStateManager::setupOverworld() { stateId = STATE_OVERWORLD; }
void cGameStateManager::setupMultiLevel() { stateId = STATE_MULTIPLAYER; }
