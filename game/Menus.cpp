#include "actors/Input.h"
#include "app/Timer.h"
#include "engine/Services.h"
#include "game/GameStateManager.h"
#include "game/Screens.h"
#include "level/LevelEntry.h"

#include <memory>

namespace {

cGameStateManager& gsm()
{
    return *gGameStateManager;
}

bool escapePressed()
{
    return gInput->isKeyPressed(DIK_ESCAPE);
}

bool enterPressed()
{
    return gInput->isKeyPressed(DIK_RETURN);
}

// Started by the intro's first update, not by its setup.
std::unique_ptr<cTimer> introTimer;

} // namespace

void setupIntro()
{
    introTimer.reset();
    gsm().stateId = STATE_INTRO;
}

void updateIntro()
{
    if (!introTimer)
        introTimer = std::make_unique<cTimer>();
    if (gInput->isAnyKeyPressed() || gInput->isAnyButtonPressed() || introTimer->elapsed() > 14.0f)
        goToMainMenu();
}

void renderIntro() {}

void setupMainMenu()
{
    introTimer.reset();
    gsm().stateId = STATE_MAIN_MENU;
}

void updateMainMenu()
{
    if (escapePressed())
        appRunning = false;
    else if (enterPressed())
        gsm().stateId = requestFor(STATE_FILE_SELECT);
}

void renderMainMenu() {}

void setupOptions()
{
    gsm().stateId = STATE_OPTIONS;
}

void updateOptions() {}

void renderOptions() {}

void setupControls()
{
    gsm().stateId = STATE_CONTROLS;
}

void setupControlsMulti()
{
    gsm().stateId = STATE_CONTROLS_MULTI;
}

void updateControls()
{
    if (escapePressed())
        gsm().stateId = requestFor(STATE_OPTIONS);
}

void renderControls() {}

void setupTutorialPrompt()
{
    gsm().stateId = STATE_TUTORIAL_PROMPT;
}

void updateTutorialPrompt()
{
    if (enterPressed())
        enterOverworld();
    else if (escapePressed())
        gsm().stateId = requestFor(STATE_FILE_SELECT);
}

void renderTutorialPrompt() {}

void setupCredits()
{
    gsm().stateId = STATE_CREDITS;
}

void updateCredits()
{
    if (escapePressed())
        goToMainMenu();
}

void renderCredits() {}
