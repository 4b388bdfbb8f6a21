/*
 * Holds the hand-placed content of each level, and one record per level that ties it to its file,
 * map place, play state, beaten flag, callbacks, time limit and block limit. setupLevel does the
 * common teardown and file load, then places that level's content, switches the state and starts
 * the music. The other free functions are transition callbacks that read and write the running
 * session through levelSession(). A finished level marks its progress and asks for the score
 * tally. Leaving a level takes back its score and asks for the overworld. The black power-up warps
 * from 1-2 and 2-1 into their bonus levels.
 */
#include "level/LevelSetups.h"

#include "actors/Enemy.h"
#include "actors/EntityManager.h"
#include "actors/Player.h"
#include "engine/AnimationManager.h"
#include "engine/Audio.h"
#include "engine/Colours.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/TextureManager.h"
#include "engine/platform/Harness.h"
#include "level/Collectible.h"
#include "level/Conveyor.h"
#include "level/Floor.h"
#include "level/Hint.h"
#include "level/LevelEntry.h"
#include "level/LevelSession.h"
#include "level/Lives.h"
#include "level/PowerUp.h"
#include "level/Trigger.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// Short local names for the brown power-up colour and the enemy types, so the placement tables
// stay compact.
constexpr uint32_t COLOUR_BROWN = COLOUR_BROWN_POWER;

constexpr int BLACK_PEN = ENEMY_BLACK_PEN;
constexpr int RED_PEN = ENEMY_RED_PEN;
constexpr int SPIDER = ENEMY_TAPE_SPIDER;
constexpr int CHALK = ENEMY_CHALK;
constexpr int PLANE = ENEMY_PAPER_PLANE;

// A belt's direction as its RunPlace stores it. beltPush turns any nonzero direction into a push
// of +1 and 0 into -1, so BELT_RIGHT pushes toward higher columns.
constexpr int BELT_LEFT = 0;
constexpr int BELT_RIGHT = 1;

// The placements are laid out by hand, a few to a line, as the level maps read.
// clang-format off
// Tutorial.
constexpr HintPlace kTutorialHints[] = {
    {0, 320, 1000}, {1, 690, 1000}, {2, 1000, 875}, {8, 2450, 860}, {9, 465, 424}, {17, 2416, 32},
};
// Each enemy entry is its type and the x and y handed to spawnEnemy.
constexpr EnemyPlace kTutorialEnemies[] = {
    {BLACK_PEN, 1152, 640}, {BLACK_PEN, 128, 700}, {BLACK_PEN, 736, 128},
};
// Each Bebo entry is its x, its y and its tint.
constexpr BeboPlace kTutorialBebos[] = {
    {1100, 473, COLOUR_PURPLE}, {150, 218, COLOUR_GREEN}, {128, 698, COLOUR_ORANGE},
};

// Level 1-1.
constexpr HintPlace kLevel11Hints[] = {
    {3, 64, 928}, {0, 96, 1408}, {1, 304, 1408}, {2, 1192, 1440}, {17, 1696, 32},
};
// Conveyor entries are the anchor column, row, length and direction. For example, {4, 17, 18,
// BELT_LEFT} makes beltPush return -1 for columns 4 through 22 of row 17.
constexpr RunPlace kLevel11Conveyors[] = {{4, 17, 18, BELT_LEFT}, {0, 23, 4, BELT_RIGHT}};
constexpr EnemyPlace kLevel11Enemies[] = {
    {BLACK_PEN, 1024, 1024}, {BLACK_PEN, 1568, 864}, {BLACK_PEN, 1728, 544},
    {BLACK_PEN, 448, 832},   {BLACK_PEN, 1056, 1312},
};
// Each power-up entry is its colour, its position and the callback it runs.
constexpr PowerUpPlace kLevel11PowerUps[] = {
    {COLOUR_GREEN, 96, 1088, powerUpGreen},
    {COLOUR_GREEN, 1216, 704, powerUpGreen},
    {COLOUR_RED, 928, 960, powerUpRed},
};
constexpr BeboPlace kLevel11Bebos[] = {{1024, 152, COLOUR_PURPLE}, {1344, 88, COLOUR_GREEN}};

// Level 1-2.
constexpr HintPlace kLevel12Hints[] = {
    {3, 50, 2110}, {6, 910, 2367}, {4, 170, 2000}, {14, 240, 3936}, {17, 200, 128},
};
constexpr EnemyPlace kLevel12Enemies[] = {
    {BLACK_PEN, 656, 3168}, {SPIDER, 620, 2000},    {SPIDER, 170, 1880},    {SPIDER, 720, 800},
    {SPIDER, 320, 0},       {BLACK_PEN, 900, 1900}, {BLACK_PEN, 900, 2848}, {BLACK_PEN, 120, 1760},
    {BLACK_PEN, 520, 1480}, {BLACK_PEN, 820, 1480},
};
// In 1-2, the black power-up's warpToBonusLevel enters level 2-2.
constexpr PowerUpPlace kLevel12PowerUps[] = {
    {COLOUR_GREEN, 128, 2300, powerUpGreen},
    {COLOUR_BLACK, 304, 3856, warpToBonusLevel},
};
constexpr BeboPlace kLevel12Bebos[] = {
    {160, 2264, COLOUR_RED}, {900, 2680, COLOUR_BLUE}, {304, 570, COLOUR_YELLOW}, {768, 952, COLOUR_DARK_BROWN},
};

// Level 2-1.
constexpr HintPlace kLevel21Hints[] = {
    {4, 416, 1472}, {7, 1234, 1760}, {2, 96, 1568}, {5, 6240, 992}, {14, 6192, 1552}, {17, 6240, 64},
};
// Floor entries are a column, a row and a length.
constexpr RunPlace kLevel21Floors[] = {{194, 35, 4}, {122, 32, 4}};
constexpr EnemyPlace kLevel21Enemies[] = {
    {BLACK_PEN, 4608, 282}, {BLACK_PEN, 4960, 300}, {BLACK_PEN, 5216, 300}, {BLACK_PEN, 6048, 50},
    {BLACK_PEN, 355, 1344}, {BLACK_PEN, 200, 736},  {BLACK_PEN, 510, 520},  {BLACK_PEN, 1250, 96},
    {BLACK_PEN, 1200, 1760}, {BLACK_PEN, 3840, 384}, {BLACK_PEN, 3200, 416}, {BLACK_PEN, 2592, 1344},
    {BLACK_PEN, 3072, 1760}, {BLACK_PEN, 5984, 1504},
    {SPIDER, 728, 310},  {SPIDER, 600, 0},     {SPIDER, 540, 1454},
    {CHALK, 256, 320},   {CHALK, 1344, 416},  {CHALK, 1760, 608},  {CHALK, 1760, 160},  {CHALK, 2144, 512},
    {CHALK, 2784, 288},  {CHALK, 3136, 576},  {CHALK, 3808, 544},  {CHALK, 4288, 576},  {CHALK, 4800, 64},
    {CHALK, 5248, 992},  {CHALK, 5568, 1120}, {CHALK, 5888, 992},  {CHALK, 6144, 800},  {CHALK, 6144, 256},
};
// In 2-1, the black power-up warps to level 3-2.
constexpr PowerUpPlace kLevel21PowerUps[] = {
    {COLOUR_GREEN, 200, 1832, powerUpGreen},   {COLOUR_GREEN, 4000, 1824, powerUpGreen},
    {COLOUR_RED, 4256, 464, powerUpRed},       {COLOUR_BROWN, 5664, 1312, powerUpBrown},
    {COLOUR_BLACK, 6256, 1712, warpToBonusLevel},
};
constexpr BeboPlace kLevel21Bebos[] = {
    {800, 762, COLOUR_RED}, {4288, 410, COLOUR_ORANGE}, {6272, 1272, COLOUR_YELLOW},
    {0, 570, COLOUR_RED},   {2048, 378, COLOUR_ORANGE}, {3120, 922, COLOUR_YELLOW},
};

// Level 3-1.
constexpr HintPlace kLevel31Hints[] = {{17, 112, 2528}};
constexpr EnemyPlace kLevel31Enemies[] = {
    {PLANE, 448, 192},    {PLANE, 768, 1952},   {PLANE, 864, 2112},   {PLANE, 736, 992},   {PLANE, 96, 2464},
    {SPIDER, 2608, 2224}, {SPIDER, 2640, 1904}, {SPIDER, 2384, 1648}, {SPIDER, 2736, 1424},
    {SPIDER, 3088, 1776}, {SPIDER, 2192, 1200}, {SPIDER, 2832, 976},
    {BLACK_PEN, 1408, 864}, {BLACK_PEN, 2528, 864}, {BLACK_PEN, 2240, 192}, {BLACK_PEN, 1216, 192},
    {BLACK_PEN, 1632, 1792},
    {RED_PEN, 1088, 2720}, {RED_PEN, 1760, 2720}, {RED_PEN, 3136, 2752}, {RED_PEN, 1184, 1088},
    {RED_PEN, 1792, 64},   {RED_PEN, 1120, 448},  {RED_PEN, 1728, 2304}, {RED_PEN, 224, 1984},
};
constexpr RunPlace kLevel31Conveyors[] = {
    {77, 89, 3, BELT_LEFT}, {81, 89, 3, BELT_LEFT}, {85, 89, 3, BELT_LEFT},
    {89, 89, 3, BELT_LEFT}, {93, 89, 3, BELT_LEFT},
};
constexpr RunPlace kLevel31Floors[] = {{3, 82, 3}, {14, 75, 6}};
constexpr PowerUpPlace kLevel31PowerUps[] = {
    {COLOUR_GREEN, 1984, 1568, powerUpGreen}, {COLOUR_GREEN, 64, 800, powerUpGreen},
    {COLOUR_BROWN, 2048, 2176, powerUpBrown}, {COLOUR_RED, 896, 1344, powerUpRed},
};
constexpr BeboPlace kLevel31Bebos[] = {
    {160, 1658, COLOUR_GREEN}, {2048, 1690, COLOUR_BLUE}, {2048, 1306, COLOUR_PURPLE},
    {544, 282, COLOUR_GREEN},        {3136, 1690, COLOUR_CYAN}, {1504, 1114, COLOUR_PURPLE},
    {3136, 634, COLOUR_GREEN},       {1536, 474, COLOUR_BLUE},  {0, 762, COLOUR_GREEN},
    {64, 2202, COLOUR_PURPLE},
};

// Level 2-2: no Bebos, so its exit is open from the start.
constexpr HintPlace kLevel22Hints[] = {{17, 1072, 1248}, {16, 352, 1376}};
constexpr RunPlace kLevel22Floors[] = {{33, 43, 3}, {17, 40, 4}};
constexpr EnemyPlace kLevel22Enemies[] = {
    {BLACK_PEN, 1408, 1472}, {BLACK_PEN, 640, 1472}, {BLACK_PEN, 96, 32},   {BLACK_PEN, 608, 448},
    {BLACK_PEN, 480, 1184},  {BLACK_PEN, 1312, 384}, {BLACK_PEN, 1280, 128},
    {CHALK, 1120, 864}, {CHALK, 320, 64}, {CHALK, 608, 608}, {CHALK, 288, 672},
};
constexpr PowerUpPlace kLevel22PowerUps[] = {
    {COLOUR_RED, 64, 384, powerUpRed},       {COLOUR_RED, 224, 1536, powerUpRed},
    {COLOUR_GREEN, 1440, 1536, powerUpGreen}, {COLOUR_BROWN, 64, 1248, powerUpBrown},
};

// Level 3-2: no Bebos either.
constexpr HintPlace kLevel32Hints[] = {{17, 7824, 384}, {16, 256, 384}};
constexpr EnemyPlace kLevel32Enemies[] = {
    {RED_PEN, 1056, 512},    {RED_PEN, 5024, 96},     {RED_PEN, 6752, 512},
    {BLACK_PEN, 1184, 384},  {BLACK_PEN, 1696, 512}, {BLACK_PEN, 2720, 512}, {BLACK_PEN, 3712, 512},
    {BLACK_PEN, 3968, 384},  {BLACK_PEN, 4576, 384}, {BLACK_PEN, 4768, 224}, {BLACK_PEN, 4960, 96},
    {BLACK_PEN, 5664, 96},   {BLACK_PEN, 6016, 224}, {BLACK_PEN, 6368, 416},
    {CHALK, 7872, 320},
    {PLANE, 4288, 512},
};
constexpr RunPlace kLevel32Conveyors[] = {{23, 19, 6, BELT_LEFT}, {222, 19, 11, BELT_LEFT}};
constexpr PowerUpPlace kLevel32PowerUps[] = {
    {COLOUR_RED, 4288, 576, powerUpRed}, {COLOUR_RED, 2208, 576, powerUpRed},
};
// clang-format on

// One record per level: everything the setups, the entrances, the level ends and the
// checker know about it. The design tools' copy of the placements
// (tools/levels/src/placements.py) is held to this by a test.
// clang-format off
constexpr LevelSetup kLevels[] = {
    {"tutorial.tbnl", 0, 0, STATE_TUTORIAL, NO_BEATEN_FLAG, NO_BEATEN_FLAG, enterTutorial, enterOverworld,
        604.0f, 40, kTutorialHints, {}, {}, kTutorialEnemies, {}, kTutorialBebos},
    {"newtutorial.tbnl", 1, 1, STATE_LEVEL_1_1, LEVEL_INDEX_1_1, LEVEL_INDEX_1_1, enterLevel11, onLevelComplete,
        604.0f, 40, kLevel11Hints, {}, kLevel11Conveyors, kLevel11Enemies, kLevel11PowerUps, kLevel11Bebos},
    {"level1final.tbnl", 1, 2, STATE_LEVEL_1_2, LEVEL_INDEX_1_2, LEVEL_INDEX_1_2, enterLevel12, onLevelComplete,
        354.0f, 50, kLevel12Hints, {}, {}, kLevel12Enemies, kLevel12PowerUps, kLevel12Bebos},
    {"level2fin.tbnl", 2, 1, STATE_LEVEL_2_1, LEVEL_INDEX_2_1, LEVEL_INDEX_2_1, enterLevel21, onLevelComplete,
        354.0f, 75, kLevel21Hints, kLevel21Floors, {}, kLevel21Enemies, kLevel21PowerUps, kLevel21Bebos},
    {"snowlevel1.tbnl", 3, 1, STATE_LEVEL_3_1, LEVEL_INDEX_3_1, LEVEL_INDEX_3_1, enterLevel31, onLevelComplete,
        504.0f, 100, kLevel31Hints, kLevel31Floors, kLevel31Conveyors, kLevel31Enemies, kLevel31PowerUps,
        kLevel31Bebos},
    {"level1bonus.tbnl", 2, 2, STATE_LEVEL_2_2, LEVEL_INDEX_2_2, LEVEL_INDEX_1_2, enterLevel22, onLevelComplete,
        254.0f, 75, kLevel22Hints, kLevel22Floors, {}, kLevel22Enemies, kLevel22PowerUps, {}},
    {"level2bonus.tbnl", 3, 2, STATE_LEVEL_3_2, LEVEL_INDEX_3_2, LEVEL_INDEX_2_1, enterLevel32, onLevelComplete,
        254.0f, 75, kLevel32Hints, {}, kLevel32Conveyors, kLevel32Enemies, kLevel32PowerUps, {}},
};
// clang-format on

} // namespace

namespace {

// The steps every single-player level setup shares; false when the level file failed.
bool setupLevelCommon(cLevelSession& session, const LevelSetup& level)
{
    // Fonts, animations, entities, both player pointers and the pause buttons are cleared before
    // the load, so nothing from the previous screen carries over.
    gGraphics->getFontManager()->releaseAllFonts();
    gGraphics->getAnimationManager()->clearAnimations();
    session.entityManager.clear();
    session.player = nullptr;
    session.player2 = nullptr;
    session.clearButtons();

    // On a failed load, the previous screen is still intact. The error is shown and the main menu
    // is requested, and setupLevel then places nothing.
    if (!session.loadLevelFile(level.file)) {
        showError("Unable to open level file.");
        session.stateId = STATE_MAIN_MENU;
        return false;
    }
    // The exit is the only trigger at this point, and it gets the callback from the level's
    // record; the tutorial's record uses enterOverworld.
    if (cTrigger* levelEnd = cAutoList<cTrigger>::first())
        levelEnd->callback = level.levelEnd;
    session.levelFrame.setupHud();
    // The limit comes from the record; for example, the tutorial gets 604 and 1-2 gets 354. The
    // stopwatch restarts from 0.
    session.timeLimitTimer.resetWithDuration(level.timeLimit);
    session.levelStopwatch.resetWithDuration(0.0f);
    session.levelFrame.setupPauseMenu();
    // Only the tutorial restarts lives, score and extra-life awards; the numbered levels carry
    // them over.
    if (level.playState == STATE_TUTORIAL) {
        session.lives = STARTING_LIVES;
        session.score = 0;
        session.extraLivesAwarded = 0;
    }
    session.worldNumber = level.world;
    session.levelNumber = level.level;
    session.levelScore = 0;
    // The block allowance comes from the record; for example, it is 40 in the tutorial and 100 in
    // 3-1.
    session.blockDrawer.reset(level.blockLimit);
    // The player is spawned last, after the HUD, the timers and the pause menu are ready.
    session.levelFrame.spawnPlayer();
    return true;
}

// Floors and conveyors are stamped once, after every piece of their kind exists, and only when the
// level has any. Enemy animations are loaded before the first spawn.
void placeContent(const LevelSetup& level, cLevelSession& session)
{
    for (const HintPlace& hint : level.hints)
        new cHint(hint.kind, hint.x, hint.y);
    if (!level.floors.empty()) {
        for (const RunPlace& floor : level.floors)
            new cFloor(floor.column, floor.row, floor.length);
        stampFloors();
    }
    if (!level.conveyors.empty()) {
        for (const RunPlace& belt : level.conveyors)
            new cConveyor(belt.column, belt.row, belt.length, belt.direction);
        stampConveyors();
    }
    loadEnemyAnimations();
    for (const EnemyPlace& enemy : level.enemies)
        spawnEnemy(enemy.type, session.entityManager, enemy.x, enemy.y);
    for (const PowerUpPlace& powerUp : level.powerUps)
        new cPowerUp(powerUp.colour, powerUp.x, powerUp.y, powerUp.callback);
    for (const BeboPlace& bebo : level.bebos)
        new cCollectible(bebo.x, bebo.y, bebo.tint);
}

} // namespace

// The state switches to the level's play state only once its content is placed; after a failed
// load, the main-menu request stays.
void setupLevel(cLevelSession& session, const LevelSetup& level)
{
    if (!setupLevelCommon(session, level))
        return;
    placeContent(level, session);
    session.stateId = level.playState;
    if (gAudio)
        gAudio->play(session.music);
}

// All seven records, in table order: the tutorial, the five numbered levels and then the two bonus
// levels.
std::span<const LevelSetup> levelSetups()
{
    return kLevels;
}

// A linear search by play state. Each state appears at most once in the table, and a state with no
// record, such as the overworld, gives null.
const LevelSetup* levelSetupFor(int playState)
{
    for (const LevelSetup& level : kLevels)
        if (level.playState == playState)
            return &level;
    return nullptr;
}

// A level with a beaten flag sets the map position to that flag. It counts toward levelsBeaten
// only when the flag goes from 0 to 1, so a replay is not counted twice. The tutorial, with no
// flag, skips all of this and the cue. Every path still asks for the score tally.
void onLevelComplete()
{
    cLevelSession& gsm = *levelSession();
    const LevelSetup* level = levelSetupFor(gsm.stateId);
    if (level && level->beatenFlag != NO_BEATEN_FLAG) {
        gsm.mapPosition = level->beatenFlag;
        if (gsm.beatenFlags[level->beatenFlag] == 0)
            ++gsm.levelsBeaten;
        gsm.beatenFlags[level->beatenFlag] = 1;
        gsm.firstTimeThrough = 0;
        if (gAudio)
            gAudio->playCue("level_complete.wav");
    }
    gsm.stateId = requestFor(STATE_SCORE_TALLY);
}

// Entering a different state settles the finished level's scoring. Re-entering the running state
// with a live player takes back the level's score instead, and a dead player changes nothing here.
void prepareLevelEntry(int target)
{
    cLevelSession& gsm = *levelSession();
    if (target != gsm.stateId) {
        gsm.finishLevelScoring();
        return;
    }
    if (gsm.player && !gsm.player->isDead())
        forfeitLevelScore();
}

// The black power-up is set in any state. Only 1-2 and 2-1 then switch to their bonus levels, 2-2
// and 3-2.
void warpToBonusLevel()
{
    cLevelSession& gsm = *levelSession();
    if (gsm.player)
        gsm.player->setPowerUp(COLOUR_BLACK);
    if (gsm.stateId == STATE_LEVEL_1_2)
        enterLevel22();
    else if (gsm.stateId == STATE_LEVEL_2_1)
        enterLevel32();
}

// This removes the level's points and any lives they earned. If POINTS_PER_LIFE were 1000, a score
// of 2500 with a level score of 800 drops to 1700. taken is then 1700/1000 - 2500/1000 = 1 - 2 =
// -1, so one life and one awarded life are removed.
void forfeitLevelScore()
{
    cLevelSession& gsm = *levelSession();
    gsm.score -= gsm.levelScore;
    const int s = gsm.score;
    const int taken = s / POINTS_PER_LIFE - (s + gsm.levelScore) / POINTS_PER_LIFE;
    gsm.lives += taken;
    gsm.extraLivesAwarded += taken;
}

// The score is always forfeited first. A beaten level returns the map to its own flag, and an
// unbeaten bonus level returns it to its exitPosition; for example, 2-2 returns to 1-2.
void exitLevelToOverworld()
{
    cLevelSession& gsm = *levelSession();
    forfeitLevelScore();
    const LevelSetup* level = levelSetupFor(gsm.stateId);
    // Leaving the tutorial keeps the overworld's place; a bonus level not yet beaten puts
    // the player back on the level that warped there.
    if (gsm.stateId == STATE_TUTORIAL)
        gsm.score = 0;
    else if (level && level->beatenFlag != NO_BEATEN_FLAG)
        gsm.mapPosition = gsm.beatenFlags[level->beatenFlag] ? level->beatenFlag : level->exitPosition;
    else
        gsm.mapPosition = MAP_POSITION_NONE;
    // The stopwatch is stopped and cleared so the level's time gives no bonus later.
    gsm.levelStopwatch.stopAndClear();
    gsm.stateId = requestFor(STATE_OVERWORLD);
}

// Nothing is prefetched without an initialised graphics service, or when the harness runs headless
// with rendering off.
void prefetchLevelPictures()
{
    // In the order a level asks for them, so the first it wants are the first ready.
    static const std::vector<std::string> pictures { "loading.png", "Particle01.png", "wipe.png", "HUD.png",
        "fading_block.png", "crayongauge.png", "exit_arrow.png", "pauseLayer.png", "button01.png", "button04.png",
        "button07.png", "button05.png", "grey_sprite_sheet.png", "grey_die_sheet.png", "Particle02.png",
        "hint_exit.png", "pen_sprite_sheet.png", "red_pen_sprite_sheet.png", "chalk_sprite_sheet.png",
        "plane_sprite_sheet.png", "tape_spider_sprite_sheet.png", "newer_cursor.png" };
    if (gGraphics && gGraphics->isInitialised() && !(platform::harness().headless && platform::harness().noRender))
        gGraphics->getTextureManager()->prefetch(pictures);
}
