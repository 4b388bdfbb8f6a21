#include "actors/Input.h"
#include "engine/Services.h"
#include "game/GameStateManager.h"
#include "game/Screens.h"

namespace {

void leaveOnEscape()
{
    if (gInput->isKeyPressed(DIK_ESCAPE))
        goToMainMenu();
}

} // namespace

void setupScoreTally()
{
    gGameStateManager->stateId = STATE_SCORE_TALLY;
}

void updateScoreTally() {}

void renderScoreTally() {}

void setupWinScreen()
{
    gGameStateManager->stateId = STATE_WIN;
}

void updateWinScreen()
{
    leaveOnEscape();
}

void renderWinScreen() {}

void setupLoseScreen()
{
    gGameStateManager->stateId = STATE_LOSE;
}

void updateLoseScreen()
{
    leaveOnEscape();
}

void renderLoseScreen() {}
