/*
 * Entrance callbacks for the tutorial, the six numbered levels and the match. Each one records
 * itself in the session as the way back in and sets the session's state to the request for its
 * play state. Before that, the numbered levels reset the player's power-up to black, prepare the
 * entry unless they come from the overworld, and clear the level stopwatch. entranceForRequest
 * maps a request back to its callback.
 */
#include "level/LevelEntry.h"

#include "actors/Player.h"
#include "engine/Colours.h"
#include "level/LevelSession.h"
#include "level/LevelSetups.h"

namespace {

// The stored callback is what a death with lives left, or the pause menu's Restart, calls to enter
// the same level again.
void enter(Callback self, int playState)
{
    levelSession()->reentryCallback = self;
    levelSession()->stateId = requestFor(playState);
}

// The numbered levels also settle the score of the level being left (a restart or a warp)
// before they ask for their setup.
void enterNumbered(Callback self, int playState)
{
    cLevelSession& gsm = *levelSession();
    if (gsm.player)
        gsm.player->setPowerUp(COLOUR_BLACK);
    // Coming from the overworld there is no level being left, so no entry is prepared.
    if (gsm.stateId != STATE_OVERWORLD)
        prepareLevelEntry(playState);
    gsm.levelStopwatch.stopAndClear();
    enter(self, playState);
}

} // namespace

// clang-format off
void enterTutorial() { enter(enterTutorial, STATE_TUTORIAL); }
void enterLevel11() { enterNumbered(enterLevel11, STATE_LEVEL_1_1); }
void enterLevel12() { enterNumbered(enterLevel12, STATE_LEVEL_1_2); }
void enterLevel21() { enterNumbered(enterLevel21, STATE_LEVEL_2_1); }
void enterLevel22() { enterNumbered(enterLevel22, STATE_LEVEL_2_2); }
void enterLevel31() { enterNumbered(enterLevel31, STATE_LEVEL_3_1); }
void enterLevel32() { enterNumbered(enterLevel32, STATE_LEVEL_3_2); }
void enterMultiplayer() { enter(enterMultiplayer, STATE_MULTIPLAYER); }
// clang-format on

Callback entranceForRequest(int request)
{
    if (request == requestFor(STATE_MULTIPLAYER))
        return enterMultiplayer;
    if (request == requestFor(STATE_OVERWORLD))
        return enterOverworld;
    // Any other request goes to the level setup table; a request with no setup gives null.
    const LevelSetup* level = levelSetupFor(request - 1);
    return level ? level->entrance : nullptr;
}
