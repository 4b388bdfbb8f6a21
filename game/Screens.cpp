/*
 * Maps a running state id to the setup, update and render functions of its screen, using one
 * static table built on first use.
 */
#include "game/Screens.h"

#include "level/StateIds.h"

const ScreenFunctions* screenForState(int state)
{
    static const ScreenFunctions screens[] = {
        { setupIntro, updateIntro, renderIntro },
        { setupMainMenu, updateMainMenu, renderMainMenu },
        { setupOptions, updateOptions, renderOptions },
        { setupControls, updateControls, renderControls },
        { setupControlsMulti, updateControls, renderControls },
        { setupTutorialPrompt, updateTutorialPrompt, renderTutorialPrompt },
        { setupFileSelect, updateFileSelect, renderFileSelect },
        { setupCredits, updateCredits, renderCredits },
        { setupScoreTally, updateScoreTally, renderScoreTally },
        { setupWinScreen, updateWinScreen, renderWinScreen },
        { setupLoseScreen, updateLoseScreen, renderLoseScreen },
    };
    // Screen states use the even ids 0 to 20, and the table is indexed by state / 2. For example,
    // id 4 gives screens[2], the options entry. Both control screens share one update and one
    // render.
    if (state < STATE_INTRO || state > STATE_LOSE || state % 2 != 0)
        return nullptr;
    return &screens[state / 2];
}
