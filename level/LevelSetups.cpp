#include "game/GameStateManager.h"

// Each setup ends by switching to its level's play state.
void cGameStateManager::setupTutorial() { stateId = STATE_TUTORIAL; }
void cGameStateManager::setupNewTutorial() { stateId = STATE_LEVEL_1_1; }
void cGameStateManager::setupLevel1Final() { stateId = STATE_LEVEL_1_2; }
void cGameStateManager::setupLevel2Fin() { stateId = STATE_LEVEL_2_1; }
void cGameStateManager::setupSnowLevel1() { stateId = STATE_LEVEL_3_1; }
void cGameStateManager::setupLevel1Bonus() { stateId = STATE_LEVEL_2_2; }
void cGameStateManager::setupLevel2Bonus() { stateId = STATE_LEVEL_3_2; }
