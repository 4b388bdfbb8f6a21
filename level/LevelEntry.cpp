#include "level/LevelEntry.h"

#include "game/GameStateManager.h"

namespace {

void enter(Callback self, int playState)
{
    gGameStateManager->reentryCallback = self;
    gGameStateManager->stateId = requestFor(playState);
}

struct Entrance {
    int playState;
    Callback callback;
};

constexpr Entrance kEntrances[] = {
    {STATE_MULTIPLAYER, enterMultiplayer}, {STATE_TUTORIAL, enterTutorial},
    {STATE_LEVEL_1_2, enterLevel12},       {STATE_LEVEL_2_2, enterLevel22},
    {STATE_LEVEL_2_1, enterLevel21},       {STATE_LEVEL_3_2, enterLevel32},
    {STATE_LEVEL_3_1, enterLevel31},       {STATE_LEVEL_1_1, enterLevel11},
    {STATE_OVERWORLD, enterOverworld},
};

} // namespace

void enterTutorial() { enter(enterTutorial, STATE_TUTORIAL); }
void enterLevel11() { enter(enterLevel11, STATE_LEVEL_1_1); }
void enterLevel12() { enter(enterLevel12, STATE_LEVEL_1_2); }
void enterLevel21() { enter(enterLevel21, STATE_LEVEL_2_1); }
void enterLevel22() { enter(enterLevel22, STATE_LEVEL_2_2); }
void enterLevel31() { enter(enterLevel31, STATE_LEVEL_3_1); }
void enterLevel32() { enter(enterLevel32, STATE_LEVEL_3_2); }
void enterMultiplayer() { enter(enterMultiplayer, STATE_MULTIPLAYER); }

Callback entranceForRequest(int request)
{
    for (const Entrance& entrance : kEntrances)
        if (requestFor(entrance.playState) == request)
            return entrance.callback;
    return nullptr;
}
