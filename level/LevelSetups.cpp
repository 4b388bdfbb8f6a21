#include "level/LevelSetups.h"

#include "actors/EntityManager.h"
#include "engine/AnimationManager.h"
#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "level/LevelEntry.h"
#include "level/Trigger.h"

struct LevelSetup {
    const char* file;
    int world;
    int level;
    int playState;
    Callback levelEnd;
    float timeLimit;
    int blockLimit;
};

namespace {

constexpr LevelSetup kTutorial { "tutorial.tbnl", 0, 0, STATE_TUTORIAL, enterOverworld, 604.0f, 40 };
constexpr LevelSetup kLevel11 { "newtutorial.tbnl", 1, 1, STATE_LEVEL_1_1, onLevelComplete, 604.0f, 40 };
constexpr LevelSetup kLevel12 { "level1final.tbnl", 1, 2, STATE_LEVEL_1_2, onLevelComplete, 354.0f, 50 };
constexpr LevelSetup kLevel21 { "level2fin.tbnl", 2, 1, STATE_LEVEL_2_1, onLevelComplete, 354.0f, 75 };
constexpr LevelSetup kLevel31 { "snowlevel1.tbnl", 3, 1, STATE_LEVEL_3_1, onLevelComplete, 504.0f, 100 };
constexpr LevelSetup kLevel22 { "level1bonus.tbnl", 2, 2, STATE_LEVEL_2_2, onLevelComplete, 254.0f, 75 };
constexpr LevelSetup kLevel32 { "level2bonus.tbnl", 3, 2, STATE_LEVEL_3_2, onLevelComplete, 254.0f, 75 };

struct Finish {
    int playState;
    int flag;
};

// The beaten flag of each numbered level, which is also its place on the overworld.
constexpr Finish kFinishes[] = {
    { STATE_LEVEL_1_1, LEVEL_INDEX_1_1 },
    { STATE_LEVEL_1_2, LEVEL_INDEX_1_2 },
    { STATE_LEVEL_2_1, LEVEL_INDEX_2_1 },
    { STATE_LEVEL_3_1, LEVEL_INDEX_3_1 },
    { STATE_LEVEL_2_2, LEVEL_INDEX_2_2 },
    { STATE_LEVEL_3_2, LEVEL_INDEX_3_2 },
};

} // namespace

bool cGameStateManager::setupLevelCommon(const LevelSetup& level)
{
    gGraphics->getFontManager()->releaseAllFonts();
    gGraphics->getAnimationManager()->clearAnimations();
    entityManager.clear();
    player = nullptr;
    player2 = nullptr;
    gButtonManager->clear();

    if (!loadLevelFile(level.file)) {
        showError("Unable to open level file.");
        stateId = STATE_MAIN_MENU;
        return false;
    }
    if (cTrigger* levelEnd = cAutoList<cTrigger>::first())
        levelEnd->callback = level.levelEnd;
    setupHud();
    timeLimitTimer.resetWithDuration(level.timeLimit);
    levelStopwatch.resetWithDuration(0.0f);
    setupPauseMenu();
    if (level.playState == STATE_TUTORIAL) {
        lives = 3;
        score = 0;
        extraLivesAwarded = 0;
    }
    worldNumber = level.world;
    levelNumber = level.level;
    levelScore = 0;
    blockDrawer.reset(level.blockLimit);
    spawnPlayer();
    return true;
}

namespace {

// The last step of every level setup, after its content is placed.
void startPlay(const LevelSetup& level)
{
    gGameStateManager->stateId = level.playState;
    if (gAudio)
        gAudio->play(gGameStateManager->music);
}

} // namespace

void cGameStateManager::setupTutorial()
{
    if (!setupLevelCommon(kTutorial))
        return;
    startPlay(kTutorial);
}

void cGameStateManager::setupNewTutorial()
{
    if (!setupLevelCommon(kLevel11))
        return;
    startPlay(kLevel11);
}

void cGameStateManager::setupLevel1Final()
{
    if (!setupLevelCommon(kLevel12))
        return;
    startPlay(kLevel12);
}

void cGameStateManager::setupLevel2Fin()
{
    if (!setupLevelCommon(kLevel21))
        return;
    startPlay(kLevel21);
}

void cGameStateManager::setupSnowLevel1()
{
    if (!setupLevelCommon(kLevel31))
        return;
    startPlay(kLevel31);
}

void cGameStateManager::setupLevel1Bonus()
{
    if (!setupLevelCommon(kLevel22))
        return;
    startPlay(kLevel22);
}

void cGameStateManager::setupLevel2Bonus()
{
    if (!setupLevelCommon(kLevel32))
        return;
    startPlay(kLevel32);
}

void onLevelComplete()
{
    cGameStateManager& gsm = *gGameStateManager;
    for (const Finish& finish : kFinishes) {
        if (finish.playState != gsm.stateId)
            continue;
        gsm.mapPosition = finish.flag;
        if (gsm.beatenFlags[finish.flag] == 0)
            ++gsm.levelsBeaten;
        gsm.beatenFlags[finish.flag] = 1;
        gsm.firstTimeThrough = 0;
    }
    gsm.stateId = requestFor(STATE_SCORE_TALLY);
}

void forfeitLevelScore()
{
    cGameStateManager& gsm = *gGameStateManager;
    gsm.score -= gsm.levelScore;
    const int s = gsm.score;
    const int taken = s / 1000 - (s + gsm.levelScore) / 1000;
    gsm.lives += taken;
    gsm.extraLivesAwarded += taken;
}

void exitLevelToOverworld()
{
    cGameStateManager& gsm = *gGameStateManager;
    forfeitLevelScore();
    switch (gsm.stateId) {
    case STATE_TUTORIAL:
        gsm.score = 0;
        break;
    case STATE_LEVEL_1_2:
        gsm.mapPosition = LEVEL_INDEX_1_2;
        break;
    case STATE_LEVEL_2_2:
        gsm.mapPosition = gsm.beatenFlags[LEVEL_INDEX_2_2] ? LEVEL_INDEX_2_2 : LEVEL_INDEX_1_2;
        break;
    case STATE_LEVEL_2_1:
        gsm.mapPosition = LEVEL_INDEX_2_1;
        break;
    case STATE_LEVEL_3_2:
        gsm.mapPosition = gsm.beatenFlags[LEVEL_INDEX_3_2] ? LEVEL_INDEX_3_2 : LEVEL_INDEX_2_1;
        break;
    case STATE_LEVEL_3_1:
        gsm.mapPosition = LEVEL_INDEX_3_1;
        break;
    case STATE_LEVEL_1_1:
        gsm.mapPosition = LEVEL_INDEX_1_1;
        break;
    default:
        gsm.mapPosition = MAP_POSITION_NONE;
        break;
    }
    gsm.levelStopwatch.stopAndClear();
    gsm.stateId = requestFor(STATE_OVERWORLD);
}
