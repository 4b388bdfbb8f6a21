#include "actors/Input.h"
#include "engine/Services.h"
#include "game/GameStateManager.h"
#include "game/Screens.h"

void setupFileSelect()
{
    gGameStateManager->stateId = STATE_FILE_SELECT;
}

void updateFileSelect()
{
    if (gInput->isKeyPressed(DIK_ESCAPE))
        goToMainMenu();
}

void renderFileSelect() {}
