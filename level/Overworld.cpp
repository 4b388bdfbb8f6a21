/*
 * Builds the overworld map and the two-player match level, and moves the game into the overworld.
 * enterOverworld only adjusts the session and requests the overworld's setup, which setupOverworld
 * runs at the next frame. setupOverworld clears the last level, loads the map chosen by
 * overworldBackground, reads a pending save, places one entrance per row of kOverworldEntrances by
 * its beaten flag, and writes the save back. setupMultiLevel and spawnMatchPlayers build the match
 * in the same way, with two fighters whose classes are drawn at random.
 */
#include "level/Overworld.h"

#include "actors/CollisionWorld.h"
#include "actors/Player.h"
#include "engine/AnimationManager.h"
#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/Hint.h"
#include "level/LevelEntry.h"
#include "level/LevelSession.h"
#include "level/LevelSetups.h"
#include "level/PowerUp.h"
#include "level/Trigger.h"

namespace {

// The entrance power-up's colour: the first for a beaten level, the second for one not yet beaten.
constexpr uint32_t ENTRANCE_BEATEN = 0xFF00FFFF;
constexpr uint32_t ENTRANCE_NOT_BEATEN = 0xFFFF00FF;

constexpr int HINT_MOVEMENT = 0;
constexpr int HINT_JUMP = 1;

// By overworldBackground 1 to 4: the map grows greener paths as the game goes on.
constexpr const char* OVERWORLD_FILES[] = {
    "overworld.tbnl",
    "overworld2.tbnl",
    "overworld3.tbnl",
    "overworld4.tbnl",
};

struct MapSpot {
    float x;
    float y;
};

// Where the player stands by mapPosition: beside the entrance of the level it came from.
constexpr MapSpot kMapSpots[LEVEL_COUNT] = {
    { 576.0f, 512.0f },
    { 1344.0f, 384.0f },
    { 2048.0f, 160.0f },
    { 2208.0f, 512.0f },
    { 2432.0f, 96.0f },
    { 2848.0f, 512.0f },
};

// One overworld entrance. flag indexes session.beatenFlags; x and y place the power-up that runs
// enter; signX and signY place the sign hint, which is handed world, level and theme.
struct OverworldEntrance {
    int flag;
    float x;
    float y;
    Callback enter;
    float signX;
    float signY;
    int world;
    int level;
    int theme;
    // Bonus levels are found through warps first; until then only a question mark shows.
    bool bonus;
};

constexpr OverworldEntrance kOverworldEntrances[] = {
    { LEVEL_INDEX_1_1, 528.0f, 576.0f, enterLevel11, 464.0f, 448.0f, 1, 1, 1, false },
    { LEVEL_INDEX_1_2, 1280.0f, 448.0f, enterLevel12, 1216.0f, 320.0f, 1, 2, 1, false },
    { LEVEL_INDEX_2_1, 1984.0f, 224.0f, enterLevel21, 1920.0f, 96.0f, 2, 1, 2, false },
    { LEVEL_INDEX_3_1, 2144.0f, 576.0f, enterLevel31, 2080.0f, 448.0f, 3, 1, 3, false },
    { LEVEL_INDEX_2_2, 2400.0f, 160.0f, enterLevel22, 2336.0f, 32.0f, 2, 2, 2, true },
    { LEVEL_INDEX_3_2, 2800.0f, 576.0f, enterLevel32, 2736.0f, 448.0f, 3, 2, 3, true },
};

constexpr float EXIT_SIGN_X = 3024.0f;
constexpr float EXIT_SIGN_Y = 512.0f;
constexpr float MOVEMENT_HINT_X = 64.0f;
constexpr float JUMP_HINT_X = 256.0f;
constexpr float FIRST_HINTS_Y = 576.0f;

constexpr const char* SAVE_FILES[] = { "file1.sav", "file2.sav", "file3.sav" };

constexpr float MATCH_START_X[2] = { 736.0f, 864.0f };
constexpr float MATCH_START_Y = 324.0f;

void placeEntrance(const OverworldEntrance& entrance, bool beaten)
{
    // Power-ups and hints belong to their instance lists, which the next level load empties.
    if (entrance.bonus && !beaten) {
        // An unbeaten bonus level gets no power-up, so it cannot be entered from the map; only the
        // question hint stands at the sign's place.
        new cHint(HINT_QUESTION, entrance.signX, entrance.signY, 0, 0, 0);
        return;
    }
    new cPowerUp(beaten ? ENTRANCE_BEATEN : ENTRANCE_NOT_BEATEN, entrance.x, entrance.y, entrance.enter);
    // Only normal levels reach this point unbeaten, so they get the plain sign; beaten ones pick
    // the bonus or the level variant.
    int sign = HINT_LEVEL_SIGN;
    if (beaten)
        sign = entrance.bonus ? HINT_BONUS_SIGN_BEATEN : HINT_LEVEL_SIGN_BEATEN;
    new cHint(sign, entrance.signX, entrance.signY, entrance.world, entrance.level, entrance.theme);
}

void startMusic(const cLevelSession& session)
{
    if (gAudio)
        gAudio->play(session.music);
}

} // namespace

// Every two beaten levels move to the next map: 0–1 give 1, 2–3 give 2, 4–5 give 3, and 6 or more
// give 4; a negative count gives 1.
int overworldBackgroundFor(int levelsBeaten)
{
    if (levelsBeaten < 2)
        return 1;
    if (levelsBeaten < 4)
        return 2;
    if (levelsBeaten < 6)
        return 3;
    return 4;
}

// Adjusts the session, then requests the overworld's setup through requestFor, so setupOverworld
// runs at the start of the next frame.
void enterOverworld()
{
    cLevelSession& gsm = *levelSession();
    // Leaving the tutorial prompt starts a new game, so setupOverworld will not read a save.
    if (gsm.stateId == STATE_TUTORIAL_PROMPT) {
        gsm.newGamePending = 1;
        gsm.loadPending = 0;
    }
    // Finishing the tutorial also starts a fresh run: no map position, so the spawn point stands,
    // no score, and the starting lives.
    if (gsm.stateId == STATE_TUTORIAL) {
        gsm.mapPosition = MAP_POSITION_NONE;
        gsm.score = 0;
        gsm.extraLivesAwarded = 0;
        gsm.lives = STARTING_LIVES;
        gsm.newGamePending = 1;
        gsm.loadPending = 0;
    }
    // Set here so setupOverworld loads the map that matches the progress; for example, 3 beaten
    // levels load overworld2.tbnl.
    gsm.overworldBackground = overworldBackgroundFor(gsm.levelsBeaten);
    gsm.levelStopwatch.stopAndClear();
    gsm.stateId = requestFor(STATE_OVERWORLD);
    gsm.reentryCallback = enterOverworld;
}

// It runs only once the exit is open, which on the overworld needs every level beaten (see
// exitOpen in Trigger.cpp).
void onOverworldExit()
{
    levelSession()->stateId = requestFor(STATE_WIN);
}

void onMatchLevelEnd() { }

void setupOverworld(cLevelSession& session)
{
    // The level loader releases the fonts, so they are left to it here.
    gGraphics->getAnimationManager()->clearAnimations();
    session.entityManager.clear();
    session.player = nullptr;
    session.player2 = nullptr;
    session.clearButtons();

    // Only backgrounds 1 to 4 pick a file. A failed load reports the error and sets the main
    // menu's running state directly, so nothing below runs.
    if (session.overworldBackground >= 1 && session.overworldBackground <= 4
        && !session.loadLevelFile(OVERWORLD_FILES[session.overworldBackground - 1])) {
        showError("Unable to open level file.");
        session.stateId = STATE_MAIN_MENU;
        return;
    }
    // The first trigger in the list gets the overworld's exit action, replacing whatever callback
    // it had before.
    if (cTrigger* levelEnd = cAutoList<cTrigger>::first())
        levelEnd->callback = onOverworldExit;

    session.levelFrame.setupHud();
    session.timeLimitTimer.resetWithDuration(0.0f);
    session.levelStopwatch.resetWithDuration(0.0f);
    session.levelScore = 0;

    new cHint(HINT_EXIT, EXIT_SIGN_X, EXIT_SIGN_Y);
    // The player has to exist before the map position is applied, because that position is set on
    // session.player.
    session.levelFrame.spawnPlayer();

    // A save is read only for a load, not for a new game, and only from slots 1 to 3. Both flags
    // are then cleared so later overworld setups do not read it again.
    if (session.newGamePending == 0 && session.loadPending == 1 && session.saveSlot >= 1 && session.saveSlot <= 3)
        session.readSave(SAVE_FILES[session.saveSlot - 1]); // a file that is not there leaves the progress as it is
    session.newGamePending = 0;
    session.loadPending = 0;

    // MAP_POSITION_NONE lies outside 0 to LEVEL_COUNT − 1, so a fresh game keeps the place
    // spawnPlayer chose.
    if (session.mapPosition >= 0 && session.mapPosition < LEVEL_COUNT)
        session.player->setPosition(kMapSpots[session.mapPosition].x, kMapSpots[session.mapPosition].y);

    // Entrances are placed after the save is read, so they show the loaded beaten flags; a flag
    // counts as beaten only when it is exactly 1.
    for (const OverworldEntrance& entrance : kOverworldEntrances)
        placeEntrance(entrance, session.beatenFlags[entrance.flag] == 1);

    if (session.firstTimeThrough == 1) {
        new cHint(HINT_MOVEMENT, MOVEMENT_HINT_X, FIRST_HINTS_Y);
        new cHint(HINT_JUMP, JUMP_HINT_X, FIRST_HINTS_Y);
    }

    session.stateId = STATE_OVERWORLD;
    session.levelFrame.setupPauseMenu();
    if (session.score > session.highScore)
        session.highScore = session.score;
    session.writeSave();
    startMusic(session);
    // The enemies' sheets are not the overworld's own: ready for the level it leads to.
    prefetchLevelPictures();
}

// Runs on the match's request. Unlike the overworld setup, it releases the fonts and clears the
// particle effects itself before loading multilevel.tbnl.
void setupMultiLevel(cLevelSession& session)
{
    gGraphics->getFontManager()->releaseAllFonts();
    gGraphics->getAnimationManager()->clearAnimations();
    gGraphics->getParticleManager()->clearEffects();
    session.entityManager.clear();
    session.player = nullptr;
    session.player2 = nullptr;
    session.clearButtons();

    if (!session.loadLevelFile("multilevel.tbnl")) {
        showError("Unable to open level file.");
        session.stateId = STATE_MAIN_MENU;
        return;
    }
    if (cTrigger* levelEnd = cAutoList<cTrigger>::first())
        levelEnd->callback = onMatchLevelEnd;

    // The match has no time limit: the timer is left stopped at zero.
    session.timeLimitTimer.resetWithDuration(1.0f);
    session.timeLimitTimer.stopAndClear();

    // The arena shrink restarts for each match: not started, timer reset, step 0. The first match
    // frame starts the countdown again.
    if (gCollisionWorld) {
        gCollisionWorld->arenaStarted = false;
        gCollisionWorld->arenaTimer.reset();
        gCollisionWorld->arenaStep = 0;
    }
    spawnMatchPlayers(session);
    // Nobody draws in a match and nothing recharges the meter there, so a meter left
    // empty by the last level would keep its message up for the whole match.
    session.blockDrawer.reset(KEEP_CAPACITY);

    session.stateId = STATE_MULTIPLAYER;
    session.levelFrame.setupPauseMenu();
    startMusic(session);
}

void spawnMatchPlayers(cLevelSession& session)
{
    const int jumpSound = gAudio ? gAudio->loadSound("jump.mp3", true, false, cAudio::SOUND_MODE) : 0;
    const cLevelFrame::PlayerAnimations looks = session.levelFrame.buildPlayerAnimations();
    // Reseeded from the clock so each match can draw different classes.
    reseedRandomFromTicks();

    cPlayer* fighters[2] = {};
    for (int i = 0; i < 2; ++i) {
        cPlayer* fighter = session.entityManager.createPlayer(looks.idle);
        fighter->jumpSound = jumpSound;
        fighter->animWalk = looks.walk;
        fighter->animJump = looks.jump;
        fighter->animDeath = looks.death;
        fighter->speed = PLAYER_SPEED;
        fighter->matchClass = randomInt(MATCH_CLASS_COUNT, 0);
        fighter->setPosition(MATCH_START_X[i], MATCH_START_Y);
        fighters[i] = fighter;
        if (i == 0) {
            gGraphics->camera.x = int(fighter->getX());
            gGraphics->camera.y = int(fighter->getY());
        }
    }
    // Player 2 starts on the right, facing player 1.
    fighters[1]->sprite->flipped = true;
    session.player = fighters[0];
    session.player2 = fighters[1];

    // Applied once both fighters exist: the class sets the sprite's tint, the mass used when the
    // fighters bump, and the walking acceleration.
    for (cPlayer* fighter : fighters) {
        const MatchClass& kind = kMatchClasses[fighter->matchClass];
        fighter->sprite->setColour(kind.tint);
        fighter->mass = kind.mass;
        fighter->walkAccel = kind.walkAccel;
    }
}
