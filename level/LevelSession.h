#pragma once
#include <cstdint>
#include <string>

#include "actors/EntityManager.h"
#include "actors/PlaySession.h"
#include "base/Timer.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Tile.h"
#include "level/CrayonGauge.h"
#include "level/LevelFrame.h"
#include "level/Lives.h"
#include "level/StateIds.h"

class cParticleEffect;
class cSpriteManager;

// The player's progress and the running level's bookkeeping, as the level code reads and
// writes them: the state id, the level's timers and counts, the pause, the wipe, the scene
// tiles. The game's state manager is one and implements the calls below; the level code
// reaches it only through levelSession(), never through game/'s headers.
class cLevelSession : public cPlaySession {
public:
    explicit cLevelSession(cSpriteManager* sprites);
    ~cLevelSession() override = default;

    cLevelSession(const cLevelSession&) = delete;
    cLevelSession& operator=(const cLevelSession&) = delete;

    bool inMatch() const override { return stateId == STATE_MULTIPLAYER; }
    bool inTutorial() const override { return stateId == STATE_TUTORIAL; }

    bool allBebosCollected() const;
    bool allLevelsBeaten() const;

    // The calls the game keeps above the level, which the state manager implements.
    // The current slot's save file.
    virtual void writeSave() = 0;
    // True when the game was loaded from the file.
    virtual bool readSave(const std::string& fileName) = 0;
    // Adds the time and draw bonuses of a finished level to its score.
    virtual void finishLevelScoring() = 0;
    // Settles the running state (progress reset, match count or save) and asks for the menu.
    virtual void goToMainMenu() = 0;
    // The music volume, 0 to 1, that a level's new music starts at.
    virtual float musicVolumeLevel() const = 0;
    // The pause menu's buttons, kept by the game's button manager with every other button.
    virtual void clearButtons() = 0;
    virtual void addButton(const char* label, Callback callback, unsigned x, unsigned y, const char* image,
        unsigned width, unsigned height)
        = 0;
    virtual void updateButtons() = 0;
    virtual void drawButtons() = 0;

    // The level loader (LevelLoader.cpp).
    // Reads a level file into the tile grid after releasing the previous screen; false,
    // with nothing changed, when the file cannot be opened or is not a valid level file.
    bool loadLevelFile(const std::string& fileName);
    void showLoadingScreen();
    void startWipe();
    // Deletes every level content object: triggers, hints, conveyors, collectibles, floors.
    void destroyLevelContent();

    // The running state, or the request for the next one (level/StateIds.h).
    int stateId = 3;
    // The way back into the running level: a death or a restart calls it.
    Callback reentryCallback = missingCallback;

    // The player's progress, as the save file keeps it.
    uint8_t beatenFlags[LEVEL_COUNT] = {};
    int levelsBeaten = 0;
    int mapPosition = MAP_POSITION_NONE;
    int overworldBackground = 1;
    uint8_t firstTimeThrough = 1;
    int extraLivesAwarded = 0;
    int highScore = 0;
    // The save slot in use (1 to 3), and what the overworld's setup does with it.
    int saveSlot = 0;
    uint8_t newGamePending = 0;
    uint8_t loadPending = 0;

    // The running level: its place on the map, its size and start, its Bebos.
    int worldNumber = 0;
    int levelNumber = 0;
    int levelWidth = 0;
    int playerStartX = 0;
    int playerStartY = 0;
    int collectedCount = 0;
    int collectibleTotal = 0;
    // The level's clock for the time bonus, and its time limit.
    cTimerEx levelStopwatch;
    cTimerEx timeLimitTimer;
    bool paused = false;
    cCrayonGauge crayonGauge;
    // The wipe that opens a level: its pieces move out one after another.
    bool wipeActive = false;
    unsigned int wipeIndex = 0;
    cTile wipeTiles[6];
    // The level exit's sparkle, held by the particle store.
    cParticleEffect* levelEndEffect = nullptr;
    // Scene tiles the screens and levels give images as they need.
    cTile backgroundTile;
    cTile sceneTile1;
    cTile sceneTile2;
    cTile sceneTile3;
    cTile sceneTile4;
    cTile sceneTile5;
    cTile hudTile;
    cTile pauseTile;
    cTile lifeIconTile;
    cTile cursorTile;
    cTile cursorBlockedTile;
    cTile loadingTile;
    // Points to the open exit from the screen's edge while the exit is off screen.
    cSprite exitArrow { 0, 0 };
    // The running screen's or level's music (a sound id).
    int music = 0;
    cEntityManager entityManager;
    // The frame code of every level state; the setups build its HUD and pause menu.
    cLevelFrame levelFrame { *this };
};

// The running game, or null before start-up and after shut-down.
cLevelSession* levelSession();

// Transition actions used as button, key and trigger callbacks.
void goToMainMenu();
void resumeGame();
