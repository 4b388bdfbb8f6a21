/*
 * Builds the session with starting lives and answers two progress questions, and lets the free
 * goToMainMenu callback reach the running session.
 */
#include "level/LevelSession.h"

cLevelSession::cLevelSession(cSpriteManager* sprites)
    : crayonGauge(&blockDrawer)
    , entityManager(sprites)
{
    lives = STARTING_LIVES;
}

bool cLevelSession::allBebosCollected() const
{
    // A level with no Bebos has a total of 0, so this is true from the start.
    return collectedCount >= collectibleTotal;
}

bool cLevelSession::allLevelsBeaten() const
{
    for (uint8_t flag : beatenFlags)
        if (flag != 1)
            return false;
    return true;
}

void goToMainMenu()
{
    levelSession()->goToMainMenu();
}
