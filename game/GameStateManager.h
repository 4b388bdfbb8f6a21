#pragma once
#include <cstdint>
#include <string>

#include "actors/EntityManager.h"
#include "actors/TileDrawer.h"
#include "base/Timer.h"
#include "engine/Services.h"
#include "engine/Tile.h"
#include "game/StateIds.h"
#include "game/VolumeControl.h"
#include "level/CrayonGauge.h"
#include "level/Lives.h"

class cSpriteManager;
class cParticleEffect;
class cPlayer;
struct LevelSetup;

// The central game object: the state machine, the player's progress, and the running
// level's bookkeeping. Every screen and level reaches it through gGameStateManager.
class cGameStateManager {
public:
    explicit cGameStateManager(cSpriteManager* spriteStore);
    ~cGameStateManager();

    cGameStateManager(const cGameStateManager&) = delete;
    cGameStateManager& operator=(const cGameStateManager&) = delete;

    // The three calls of every frame, in this order.
    void setupRequestedState();
    void update();
    void render();

    void finishSetup();

    // The level frame.
    void updateLevel();
    void renderLevel();
    void updateWipe();
    void updateCamera();
    void drawHud();
    // After the HUD: the arrow to the open exit while the exit is off screen.
    void drawExitArrow();
    // Hints and collectibles, between the tile grid's background pass and the actors.
    void drawLevelContent();
    void updateLevelExit();
    void setupHud();
    void setupPauseMenu();
    void spawnPlayer();
    void pause();
    void resume();

    // The overworld's and the match's own setups; every other level is set up from its
    // record by setupLevel.
    void setupOverworld();
    void setupMultiLevel();
    // The two match fighters, each with a class drawn at random.
    void spawnMatchPlayers();

    void awardExtraLives();
    bool allBebosCollected() const;
    bool allLevelsBeaten() const;
    void goToMainMenu();
    // Adds the time and draw bonuses of a finished level to its score.
    void finishLevelScoring();

    // Reads a level file into the tile grid after releasing the previous screen; false,
    // with nothing changed, when the file cannot be opened or is not a valid level file.
    bool loadLevelFile(const std::string& fileName);
    void showLoadingScreen();
    void startWipe();
    // Deletes every level content object: triggers, hints, conveyors, collectibles, floors.
    void destroyLevelContent();

    // The current slot's save file.
    void writeSave();
    bool readSave(const std::string& fileName);

    uint8_t beatenFlags[LEVEL_COUNT] = {};
    int levelWidth = 0;
    int levelHeight = 0;
    int lives = STARTING_LIVES;
    int levelNumber = 0;
    int worldNumber = 0;
    int score = 0;
    int levelScore = 0;
    cTimerEx levelStopwatch;
    int extraLivesAwarded = 0;
    int drawAllowance = 0;
    cVolumeControl masterVolume;
    cVolumeControl musicVolume;
    cVolumeControl effectsVolume;
    cTile loadingTile;
    int collectedCount = 0;
    int collectibleTotal = 0;
    int mapPosition = MAP_POSITION_NONE;
    uint8_t firstTimeThrough = 1;
    int overworldBackground = 1;
    int levelsBeaten = 0;
    int saveSlot = 0;
    uint8_t newGamePending = 0;
    uint8_t loadPending = 0;
    int bestLevelScore[LEVEL_COUNT] = {};
    int highScore = 0;
    int matchesWonP1 = 0;
    int matchesWonP2 = 0;
    int timeBonusTier = 0;
    Callback reentryCallback = missingCallback;
    int stateId = 3;
    bool paused = false;
    bool wipeActive = false;
    unsigned int wipeIndex = 0;
    int playerStartX = 0;
    int playerStartY = 0;
    cTimerEx timeLimitTimer;
    cTileDrawer blockDrawer;
    cCrayonGauge crayonGauge;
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
    cTile fadingBlockTile;
    cTile wipeTiles[6];
    // Points to the open exit from the screen's edge while the exit is off screen.
    cSprite exitArrow { 0, 0 };
    // The running screen's or level's music (a sound id).
    int music = 0;
    cEntityManager entityManager;
    // The running level's actors, held by the entity manager; player2 only in the match.
    cPlayer* player = nullptr;
    cPlayer* player2 = nullptr;

private:
    struct PlayerAnimations {
        int idle = 0;
        int walk = 0;
        int jump = 0;
        int death = 0;
    };

    void runSetup(int request);
    // The grey figure's idle, walk, jump and death animations, shared by every spawn.
    PlayerAnimations buildPlayerAnimations();
    // The steps every single-player level setup shares; false when the level file failed.
    bool setupLevelCommon(const LevelSetup& level);
    void setupLevel(const LevelSetup& level);
    void drawCantDrawMarker();
    void moveCursorToMouse();
    void updateScreen();
    void renderScreen();

    cSpriteManager* spriteStore;
    bool saveFailureReported = false;
};

// Free transition actions used as button, key and trigger callbacks.
void goToMainMenu();
void resumeGame();
