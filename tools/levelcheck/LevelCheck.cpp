/*
 * Checks shipped levels by loading each through the game's own setup in a headless run with no
 * rendering. checkLevel finds the file in allLevels, which holds the game's level table plus the
 * overworld and match maps, and hands it to checkSingle, checkOverworld or checkMatch. Each of
 * these calls setUp through the game state manager, then checks spawn places against the solid
 * cells. It then runs SETTLE_FRAMES frames on the virtual clock, checks who stands on ground, and,
 * for single levels and the overworld, removes the enemies and runs a reach search whose results
 * become findings. Checker binds gGameStateManager when it is built, so startGameServices must
 * succeed before checkLevel runs.
 */
#include "levelcheck/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "actors/CollisionWorld.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/App.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "game/GameStateManager.h"
#include "level/Collectible.h"
#include "level/LevelEntry.h"
#include "level/LevelFile.h"
#include "level/LevelSetups.h"
#include "level/PowerUp.h"
#include "level/Trigger.h"
#include "levelcheck/Reach.h"

namespace {

// Long enough for the loading picture to go and for every pen to drop onto its ground;
// short enough that no chalk has started to fall (they wait three seconds).
constexpr int SETTLE_FRAMES = 60;
// A start or a cage this far above its ground still counts as standing on it.
constexpr int GROUND_SLACK = 8;
// Cages are drawn 72 x 72 and set a pixel or two into their ground.
constexpr int CAGE_SIZE = 72;
// checkBox lets the cage's last three pixel rows sit in solid cells, and the ground search in
// checkCollectibles starts from the row these rows reach.
constexpr int CAGE_SINK = 3;
// The spider rests this far below its pivot, and its swing is tested over ±60 degrees about
// straight down.
constexpr float SPIDER_TAPE = 300.0f;
constexpr float SPIDER_SWING_DEGREES = 60.0f;
// The chalk's 100 x 100 frame is mostly clear: its stick is drawn in x 21-80, y 7-95 of
// the frame (the opaque pixels of chalk_sprite_sheet.png). Its box touching a cell with
// only those clear margins shows nothing wrong, and the game's tile tests for it look
// only under and over its left columns.
constexpr int CHALK_STICK_LEFT = 21;
constexpr int CHALK_STICK_TOP = 7;
constexpr int CHALK_STICK_WIDTH = 60;
constexpr int CHALK_STICK_HEIGHT = 89;
// The match arena's floor (rows and columns the arena shrink eats away).
constexpr int ARENA_FIRST_ROW = 19;
// checkMatch's failure text spells these bounds out as literals, so a change here must be made
// there too.
constexpr int ARENA_LAST_ROW = 21;
constexpr int ARENA_FIRST_COLUMN = 15;
constexpr int ARENA_LAST_COLUMN = 34;
// A jump the main route needs should leave the feet this far above the landing.
constexpr float FAIR_MARGIN = 24.0f;
// Out-of-view landings named in one warning; the rest are counted.
constexpr size_t UNSEEN_LISTED = 4;

// Picks which of the three check methods checkLevel runs.
enum class Setup { Single, Overworld, Match };

struct LevelEntryInfo {
    const char* file;
    Setup setup;
    int playState; // Single: its play state; Overworld: levelsBeaten choosing the file
};

// The single-player levels come from the game's own level table; these have setups of
// their own.
constexpr LevelEntryInfo kOtherLevels[] = {
    { "overworld.tbnl", Setup::Overworld, 0 },
    { "overworld2.tbnl", Setup::Overworld, 2 },
    { "overworld3.tbnl", Setup::Overworld, 4 },
    { "overworld4.tbnl", Setup::Overworld, 6 },
    { "multilevel.tbnl", Setup::Match, STATE_MULTIPLAYER },
};

// Built on the first call: the game's level table in its own order, then kOtherLevels.
const std::vector<LevelEntryInfo>& allLevels()
{
    static const std::vector<LevelEntryInfo> levels = [] {
        std::vector<LevelEntryInfo> list;
        for (const LevelSetup& level : levelSetups())
            list.push_back({ level.file, Setup::Single, level.playState });
        list.insert(list.end(), std::begin(kOtherLevels), std::end(kOtherLevels));
        return list;
    }();
    return levels;
}

struct Named {
    Callback callback;
    const char* name;
};

// Matched by callback pointer, so a trigger with a callback not listed here is named just
// "trigger".
constexpr Named kTriggerNames[] = {
    { powerUpGreen, "green power-up" },
    { powerUpRed, "red power-up" },
    { powerUpBrown, "brown power-up" },
    { warpToBonusLevel, "black warp" },
    { enterLevel11, "1-1 entrance" },
    { enterLevel12, "1-2 entrance" },
    { enterLevel21, "2-1 entrance" },
    { enterLevel22, "2-2 entrance" },
    { enterLevel31, "3-1 entrance" },
    { enterLevel32, "3-2 entrance" },
};

const char* triggerName(const cTrigger& trigger)
{
    // The level-end kind is tested first, so an exit is always called "exit", whatever its
    // callback.
    if (trigger.kind == TRIGGER_KIND_LEVEL_END)
        return "exit";
    for (const Named& named : kTriggerNames)
        if (trigger.callback == named.callback)
            return named.name;
    return "trigger";
}

// Only on the overworld do these entrances count as required goals in checkReach.
bool isEntrance(const cTrigger& trigger)
{
    for (Callback entrance : { enterLevel11, enterLevel12, enterLevel21, enterLevel22, enterLevel31, enterLevel32 })
        if (trigger.callback == entrance)
            return true;
    return false;
}

const char* enemyName(int type)
{
    switch (type) {
    case ENEMY_BLACK_PEN:
    case ENEMY_BLACK_PEN_2:
        return "pen";
    case ENEMY_RED_PEN:
    case ENEMY_RED_PEN_2:
        return "red pen";
    case ENEMY_TAPE_SPIDER:
        return "tape spider";
    case ENEMY_CHALK:
        return "chalk";
    case ENEMY_PAPER_PLANE:
        return "paper plane";
    default:
        return "enemy";
    }
}

// Only pens must stand on ground once the level has settled.
bool isPen(int type)
{
    return type == ENEMY_BLACK_PEN || type == ENEMY_BLACK_PEN_2 || type == ENEMY_RED_PEN || type == ENEMY_RED_PEN_2;
}

// Reads the level file from the assets a second time to get its tile sheet; a file that cannot be
// read or parsed gives an empty name, for which arrowTilesOf returns only the two right-pointing
// signposts.
std::string tileSheetOf(const std::string& file)
{
    std::string text;
    std::string error;
    LevelFileData data;
    if (!platform::readWholeFile(platform::resolveAssetPath("assets\\levels\\" + file), text)
        || !parseLevelFile(text, data, error))
        return "";
    return data.tileSheet;
}

std::string point(float x, float y)
{
    // Rounds to the nearest whole pixel, halves away from zero: (12.5, 3.4) gives "(13,3)".
    return "(" + std::to_string(int(std::lround(x))) + "," + std::to_string(int(std::lround(y))) + ")";
}

std::string cellName(int column, int row)
{
    return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

bool solidCell(int column, int row)
{
    // Cells off the grid count as not solid, so a box hanging past the edge is caught only by
    // checkBounds.
    if (column < 0 || row < 0 || column >= int(GRID_CELLS) || row >= int(GRID_CELLS))
        return false;
    return gGraphics->getTileGrid()->cellAt(uint32_t(column), uint32_t(row)).solid;
}

// Solid cells under a box of whole pixels, leaving out the box's last `slackBottom` rows of
// pixels.
std::vector<std::pair<int, int>> solidUnder(int x, int y, int w, int h, int slackBottom = 0)
{
    std::vector<std::pair<int, int>> cells;
    // This is the last pixel row still tested: y 100, h 96 and slack 3 test rows 100 to 192.
    const int bottom = y + h - 1 - slackBottom;
    for (int row = gridFloor(float(y)); row <= gridFloor(float(bottom)); ++row)
        for (int column = gridFloor(float(x)); column <= gridFloor(float(x + w - 1)); ++column)
            if (solidCell(column, row))
                cells.emplace_back(column, row);
    return cells;
}

// Solid cells a circle overlaps.
std::vector<std::pair<int, int>> solidUnderCircle(float x, float y, float r)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = gridFloor(y - r); row <= gridFloor(y + r); ++row)
        for (int column = gridFloor(x - r); column <= gridFloor(x + r); ++column) {
            if (!solidCell(column, row))
                continue;
            // Clamping the centre into the cell gives the cell's nearest point to it; the strict <
            // means a circle only touching a cell edge does not count.
            const float nx = std::clamp(x, float(column * TILE_SIZE), float(column * TILE_SIZE + TILE_SIZE));
            const float ny = std::clamp(y, float(row * TILE_SIZE), float(row * TILE_SIZE + TILE_SIZE));
            if ((nx - x) * (nx - x) + (ny - y) * (ny - y) < r * r)
                cells.emplace_back(column, row);
        }
    return cells;
}

class Checker {
public:
    explicit Checker(LevelReport& r)
        : report(r)
    {
    }

    // Of the four kinds, only a failure makes LevelReport::failed() true.
    void fail(const std::string& text) { report.findings.push_back({ Finding::Kind::Failure, text }); }
    void warn(const std::string& text) { report.findings.push_back({ Finding::Kind::Warning, text }); }
    void note(const std::string& text) { report.findings.push_back({ Finding::Kind::Note, text }); }
    void figure(const std::string& text) { report.findings.push_back({ Finding::Kind::Figure, text }); }

    void checkSingle(int playState);
    void checkOverworld(int levelsBeaten);
    void checkMatch();

private:
    bool setUp(int request, Callback entrance);
    void runFrames(int frames);
    void checkGrid();
    void checkBounds(const std::string& what, float x, float y);
    void checkBox(const std::string& what, int x, int y, int w, int h, int slackBottom);
    void checkBody(const std::string& what, const cEntity& body);
    void checkStart(const std::string& where);
    void checkEnemiesAtSpawn();
    void checkEnemiesSettled();
    void checkCollectibles();
    void checkTriggers();
    struct Start {
        std::string where; // " from position 2"; empty for the level's one start
        ReachStart at;
    };
    void checkReach(const std::vector<Start>& starts, bool overworld);
    // The main route: the routes to every Bebo and to the exit, each the one with the most
    // room to spare that the search found.
    void reportRoute(const std::vector<ReachRoute>& routes, const std::vector<std::string>& names,
        const std::vector<bool>& required);
    void removeEnemies();

    LevelReport& report;
    // Bound when the Checker is built, so gGameStateManager must already exist.
    cGameStateManager& gsm = *gGameStateManager;
};

// Lives are reset to 3 before the setup so a level never starts on a game-over count.
bool Checker::setUp(int request, Callback entrance)
{
    gsm.stateId = request;
    gsm.reentryCallback = entrance;
    gsm.lives = 3;
    gsm.setupRequestedState();
    // A successful setup leaves the state one below the request, at its play state.
    if (gsm.stateId != request - 1) {
        fail("the setup did not reach its play state (state " + std::to_string(gsm.stateId) + ")");
        return false;
    }
    if (!gsm.player) {
        fail("the setup made no player");
        return false;
    }
    return true;
}

void Checker::runFrames(int frames)
{
    // The loop stops as soon as the state changes, for example on a death or the level's end, so
    // callers check the state afterwards.
    const int playState = gsm.stateId;
    for (int frame = 0; frame < frames; ++frame) {
        // Each step sees exactly one frame period of virtual time, however long it takes in real
        // time.
        platform::advanceVirtualClockPast(FRAME_PERIOD);
        mainLoopStep();
        if (gsm.stateId != playState)
            return;
    }
}

void Checker::checkGrid()
{
    // Compares the level's pixel size with the grid's pixel size; the "500 x 500" in the message
    // is a literal.
    if (gsm.levelWidth > int(GRID_CELLS) * TILE_SIZE || gsm.levelHeight > int(GRID_CELLS) * TILE_SIZE)
        fail("level of " + std::to_string(gsm.levelWidth) + " x " + std::to_string(gsm.levelHeight)
            + " pixels is larger than the 500 x 500 grid");
}

void Checker::checkBounds(const std::string& what, float x, float y)
{
    // The range is half open: x equal to levelWidth is already outside.
    if (x < 0.0f || y < 0.0f || x >= float(gsm.levelWidth) || y >= float(gsm.levelHeight))
        fail(what + " outside the level (" + std::to_string(gsm.levelWidth) + " x " + std::to_string(gsm.levelHeight)
            + ")");
}

void Checker::checkBox(const std::string& what, int x, int y, int w, int h, int slackBottom)
{
    const auto cells = solidUnder(x, y, w, h, slackBottom);
    if (!cells.empty())
        fail(what + " inside solid cell " + cellName(cells.front().first, cells.front().second));
}

// A walking body placed with its feet in the ground is lifted onto it by the first ground
// resolution, so only solid cells above its feet row put it inside the ground.
void Checker::checkBody(const std::string& what, const cEntity& body)
{
    // The feet row is the cell row holding the sprite's bottom edge. If that row starts at pixel
    // 160 and the box ends at 190, the slack is 30, so only cells above pixel 160 are tested; the
    // slack is at least 1.
    const int feetRow = gridFloor(body.getY() + body.sprite->getHeight());
    const int slack = std::max(1, body.top + body.height - feetRow * TILE_SIZE);
    checkBox(what, body.left, body.top, body.width, body.height, slack);
}

// Right after the setup: the start as the level file gives it.
void Checker::checkStart(const std::string& where)
{
    cPlayer& player = *gsm.player;
    const std::string what = "player start" + where + " at " + point(player.getX(), player.getY());
    checkBounds(what, player.getX(), player.getY());
    checkBody(what, player);
}

void Checker::checkEnemiesAtSpawn()
{
    int number = 0;
    for (cEnemy* enemy = cAutoList<cEnemy>::first(); enemy; enemy = cAutoList<cEnemy>::next()) {
        ++number;
        const std::string name = std::string(enemyName(enemy->type)) + " #" + std::to_string(number);
        switch (enemy->type) {
        case ENEMY_TAPE_SPIDER: {
            // The spawn point is the pivot; the spider itself is the circle at the tape's end.
            const float pivotX = enemy->centreX;
            // The enemy's centre is where the spider hangs at rest; its spawn point is the pivot
            // one tape length above.
            const float pivotY = enemy->centreY - SPIDER_TAPE;
            const std::string what = name + " at " + point(pivotX, pivotY);
            checkBounds(what, pivotX, pivotY);
            const float r = enemy->radius;
            // A centre inside a solid cell fails and skips the swing checks; an overlap alone is
            // only a warning.
            if (solidCell(gridFloor(enemy->centreX), gridFloor(enemy->centreY))) {
                fail(what + ": the spider at " + point(enemy->centreX, enemy->centreY) + " is inside solid cell "
                    + cellName(gridFloor(enemy->centreX), gridFloor(enemy->centreY)));
                break;
            }
            const auto hanging = solidUnderCircle(enemy->centreX, enemy->centreY, r);
            if (!hanging.empty())
                warn(what + ": the spider at " + point(enemy->centreX, enemy->centreY)
                    + " starts overlapping solid cell " + cellName(hanging.front().first, hanging.front().second));
            std::vector<std::pair<int, int>> swept;
            // Tests 121 whole-degree positions; sin moves x and cos moves y, so 0 degrees hangs
            // straight below the pivot. Cells met at several angles are counted once.
            for (float degrees = -SPIDER_SWING_DEGREES; degrees <= SPIDER_SWING_DEGREES; degrees += 1.0f) {
                const float a = degrees * 3.14159265f / 180.0f;
                for (const auto& cell :
                    solidUnderCircle(pivotX + std::sin(a) * SPIDER_TAPE, pivotY + std::cos(a) * SPIDER_TAPE, r))
                    if (std::find(swept.begin(), swept.end(), cell) == swept.end())
                        swept.push_back(cell);
            }
            if (!swept.empty())
                warn(what + ": its swing passes through " + std::to_string(swept.size()) + " solid cell(s), first "
                    + cellName(swept.front().first, swept.front().second));
            break;
        }
        case ENEMY_CHALK: {
            // The chalk's centre uses its body width but its sprite height.
            const float x = enemy->getX() + float(enemy->width) / 2.0f;
            const float y = enemy->getY() + float(enemy->sprite->getHeight()) / 2.0f;
            const std::string what = name + " at " + point(x, y);
            checkBounds(what, x, y);
            if (solidCell(gridFloor(x), gridFloor(y))) {
                fail(what + " inside solid cell " + cellName(gridFloor(x), gridFloor(y)));
                break;
            }
            const auto cells = solidUnder(
                enemy->left + CHALK_STICK_LEFT, enemy->top + CHALK_STICK_TOP, CHALK_STICK_WIDTH, CHALK_STICK_HEIGHT);
            if (!cells.empty())
                warn(what + " starts with its stick in solid cell "
                    + cellName(cells.front().first, cells.front().second));
            // It drops onto the first ground under its two left columns, as isOnGround sees it.
            const int column = gridFloor(enemy->getX());
            bool ground = false;
            for (int row = gridFloor(float(enemy->top + enemy->height)); row * TILE_SIZE < gsm.levelHeight && !ground;
                 ++row)
                ground = solidCell(column, row) || solidCell(column + 1, row);
            if (!ground)
                fail(what + " has no ground to drop onto");
            break;
        }
        case ENEMY_PAPER_PLANE: {
            const std::string what = name + " at " + point(enemy->getX(), enemy->getY());
            checkBounds(what, enemy->getX(), enemy->getY());
            // Only the plane's last pixel row may touch a solid cell.
            checkBox(what, enemy->left, enemy->top, enemy->width, enemy->height, 1);
            break;
        }
        default: {
            const std::string what = name + " at " + point(enemy->getX(), enemy->getY());
            checkBounds(what, enemy->getX(), enemy->getY());
            checkBody(what, *enemy);
            break;
        }
        }
    }
}

void Checker::checkEnemiesSettled()
{
    int number = 0;
    for (cEnemy* enemy = cAutoList<cEnemy>::first(); enemy; enemy = cAutoList<cEnemy>::next()) {
        ++number;
        if (!isPen(enemy->type))
            continue;
        if (!gCollisionWorld->isOnGround(*enemy))
            fail(std::string(enemyName(enemy->type)) + " #" + std::to_string(number) + " is not on the ground after "
                + std::to_string(SETTLE_FRAMES) + " frames (at " + point(enemy->getX(), enemy->getY()) + ")");
    }
}

void Checker::checkCollectibles()
{
    int number = 0;
    for (cCollectible* bebo = cAutoList<cCollectible>::first(); bebo; bebo = cAutoList<cCollectible>::next()) {
        ++number;
        // The cage is placed from its cage tile's pixels and always has the fixed 72 × 72 size.
        const int x = bebo->cageTile->pixelX;
        const int y = bebo->cageTile->pixelY;
        const int w = CAGE_SIZE;
        const int h = CAGE_SIZE;
        const std::string what = "Bebo #" + std::to_string(number) + " at " + point(float(x), float(y));
        checkBounds(what, float(x), float(y));
        checkBox(what, x, y, w, h, CAGE_SINK);
        // Ground: the nearest solid top under any of the cage's columns.
        int gap = -1;
        // Stops after the first row with any solid cell under the cage. A cage at y 100 ends at
        // 172: ground starting at 176 is a gap of 4 and passes, ground at 192 is 20 and fails. A
        // cage sunk into its ground gives a gap of 0.
        for (int row = gridFloor(float(y + h - CAGE_SINK)); row * TILE_SIZE < gsm.levelHeight && gap < 0; ++row)
            for (int column = gridFloor(float(x)); column <= gridFloor(float(x + w - 1)); ++column)
                if (solidCell(column, row))
                    gap = std::max(0, row * TILE_SIZE - (y + h));
        if (gap < 0)
            fail(what + " has no ground under its cage");
        else if (gap > GROUND_SLACK)
            fail(what + " floats " + std::to_string(gap) + " px above its ground");
    }
}

void Checker::checkTriggers()
{
    for (cTrigger* trigger = cAutoList<cTrigger>::first(); trigger; trigger = cAutoList<cTrigger>::next()) {
        const cCircle c = trigger->getCircle();
        const std::string what = std::string(triggerName(*trigger)) + " at " + point(c.x, c.y);
        checkBounds(what, c.x, c.y);
        // Only the trigger circle's centre is tested, not its whole area.
        if (solidCell(gridFloor(c.x), gridFloor(c.y)))
            fail(what + " inside solid cell " + cellName(gridFloor(c.x), gridFloor(c.y)));
    }
}

void Checker::removeEnemies()
{
    // Enemies are left out of the reach search: their own paths decide whether a place
    // can be passed, not the map.
    while (cEnemy* enemy = cAutoList<cEnemy>::first()) {
        gsm.entityManager.entities.erase(enemy->id);
        delete enemy;
    }
}

void Checker::checkReach(const std::vector<Start>& starts, bool overworld)
{
    removeEnemies();
    struct Goal {
        std::string name;
        bool required;
    };
    std::vector<ReachTarget> targets;
    std::vector<Goal> goals;
    int number = 0;
    for (cCollectible* bebo = cAutoList<cCollectible>::first(); bebo; bebo = cAutoList<cCollectible>::next()) {
        ++number;
        // Targets and goals are filled in step, Bebos first and then triggers, so index i in the
        // search result is goals[i].
        targets.push_back({ "", bebo->circle, true });
        goals.push_back({ "Bebo #" + std::to_string(number) + " at "
                + point(float(bebo->cageTile->pixelX), float(bebo->cageTile->pixelY)),
            true });
    }
    for (cTrigger* trigger = cAutoList<cTrigger>::first(); trigger; trigger = cAutoList<cTrigger>::next()) {
        // The exit, the black warp and, on the overworld, the level entrances are required; any
        // other trigger, such as a power-up, is only warned about when it cannot be reached.
        const bool required = trigger->kind == TRIGGER_KIND_LEVEL_END || trigger->callback == warpToBonusLevel
            || (overworld && isEntrance(*trigger));
        const cCircle c = trigger->getCircle();
        targets.push_back({ "", c, false });
        goals.push_back({ std::string(triggerName(*trigger)) + " at " + point(c.x, c.y), required });
    }

    ReachOptions options;
    options.levelHeight = float(gsm.levelHeight);
    options.levelWidth = float(gsm.levelWidth);
    // In the match, in 2-2, in 3-2 and on the overworld the search gets no crayon blocks to draw.
    const bool drawing = !(gsm.stateId == STATE_MULTIPLAYER || gsm.stateId == STATE_LEVEL_2_2
        || gsm.stateId == STATE_LEVEL_3_2 || gsm.stateId == STATE_OVERWORLD);
    options.crayonCapacity = drawing ? gsm.blockDrawer.capacity : 0;
    std::vector<ReachStart> at;
    for (const Start& start : starts)
        at.push_back(start.at);
    // checkSingle passes no starts, so its findings carry an empty place.
    const ReachResult result = searchReach(*gsm.player, targets, at, options);

    if (result.budgetExhausted)
        warn("reach search stopped at its frame budget after " + std::to_string(result.places)
            + " places: what it did not reach may still be reachable");
    for (size_t s = 0; s < result.blocksNeeded.size(); ++s) {
        // The result has one row per start; a row beyond the given starts gets an empty place.
        const std::string where = s < starts.size() ? starts[s].where : "";
        for (size_t i = 0; i < goals.size(); ++i) {
            const int blocks = result.blocksNeeded[s][i];
            // A negative count means the goal was not reached from this start.
            if (blocks < 0) {
                const std::string text = goals[i].name + " is not reachable" + where;
                if (goals[i].required)
                    fail(text);
                else
                    warn(text);
                continue;
            }
            if (blocks > 0)
                note(goals[i].name + " needs " + std::to_string(blocks) + " crayon block(s)" + where);
            if (result.needsDigging[s][i])
                note(goals[i].name + " is reached only by digging" + where);
        }
    }
    note("reach: " + std::to_string(result.places) + " standing places, " + std::to_string(result.frames)
        + " frames simulated");
    // The route is reported only for single levels whose search returned exactly one set of
    // routes.
    if (!overworld && result.routes.size() == 1) {
        std::vector<std::string> names;
        std::vector<bool> required;
        for (const Goal& goal : goals) {
            names.push_back(goal.name);
            required.push_back(goal.required);
        }
        reportRoute(result.routes[0], names, required);
    }
}

void Checker::reportRoute(
    const std::vector<ReachRoute>& routes, const std::vector<std::string>& names, const std::vector<bool>& required)
{
    // The routes to the Bebos and the exit share their first legs: each leg counts once.
    std::vector<std::string> legs;
    const RouteJump* tightest = nullptr;
    std::string tightestGoal;
    int climbs = 0;
    std::vector<std::string> unseen;
    int announced = 0;
    const std::vector<ArrowTile> arrows = arrowTilesOf(tileSheetOf(report.file));
    std::vector<std::string> capped;
    // Adds a landing point only once, however many routes pass it.
    auto cap = [&capped](const std::string& spot) {
        if (std::find(capped.begin(), capped.end(), spot) == capped.end())
            capped.push_back(spot);
    };
    for (size_t i = 0; i < routes.size(); ++i) {
        // Only routes that were found to required goals make up the main route.
        if (!required[i] || !routes[i].found)
            continue;
        const std::vector<RouteJump>& jumps = routes[i].jumps;
        for (size_t j = 0; j < jumps.size(); ++j) {
            const RouteJump& jump = jumps[j];
            // The route's take-offs have their room in their margins, but a player jumps on
            // from where it landed first: where the route walks elsewhere before its next
            // climb, a ceiling over the landing must still leave that climb's room.
            if (j + 1 < jumps.size() && jumps[j + 1].climbs) {
                const RouteJump& next = jumps[j + 1];
                // Y grows downward, so fromY - toY is the next climb's rise. A next climb from 400
                // to 300 needs 100 + 24 = 124 px of headroom, so a landing with only 110 px is
                // listed.
                const bool walksOn = next.fromX != jump.toX || next.fromY != jump.toY;
                if (walksOn && jump.landingHeadroom < next.fromY - next.toY + FAIR_MARGIN)
                    cap(point(jump.toX, jump.toY));
            }
            const std::string leg = point(jump.fromX, jump.fromY) + " to " + point(jump.toX, jump.toY);
            // Legs are deduplicated by their text only after the ceiling test, so that test also
            // runs on shared legs.
            if (std::find(legs.begin(), legs.end(), leg) != legs.end())
                continue;
            legs.push_back(leg);
            if (!jump.landingInView) {
                if (announcedByArrow(jump, arrows))
                    ++announced;
                else
                    unseen.push_back(leg);
            }
            if (!jump.climbs)
                continue;
            ++climbs;
            // The first leg with the smallest margin wins a tie; the pointer stays valid because
            // routes outlives this function.
            if (!tightest || jump.margin < tightest->margin) {
                tightest = &jump;
                tightestGoal = names[i];
            }
        }
    }
    // A margin of 0 means the feet never rose above the landing's top: the jump only made it
    // because a jumper whose feet reach a ledge's top row is set on it.
    std::string text = "route: " + std::to_string(legs.size()) + " jump(s) and drop(s), " + std::to_string(climbs)
        + " climbing; smallest height margin ";
    if (tightest)
        text += std::to_string(int(std::floor(tightest->margin))) + " px (" + point(tightest->fromX, tightest->fromY)
            + " to " + point(tightest->toX, tightest->toY) + ", on the way to " + tightestGoal + ")";
    else
        text += "none (no climbing jump)";
    // With 10 legs, 2 unseen and 1 announced, this reports 7 of 10 in view and 1 more announced.
    text += "; " + std::to_string(legs.size() - unseen.size() - size_t(announced)) + " of "
        + std::to_string(legs.size()) + " landing(s) in view at take-off, " + std::to_string(announced)
        + " more announced by an arrow";
    figure(text);
    if (tightest && tightest->margin < FAIR_MARGIN)
        warn("the main route's tightest jump leaves " + std::to_string(int(std::floor(tightest->margin)))
            + " px to spare, less than " + std::to_string(int(FAIR_MARGIN)));
    if (!capped.empty()) {
        std::string listed;
        for (size_t i = 0; i < capped.size(); ++i)
            listed += (i ? ", " : "") + capped[i];
        warn("main route lands under a ceiling lower than the next climb needs: " + listed);
    }
    if (!unseen.empty()) {
        std::string listed;
        // With 6 unseen landings, the warning lists four and "and 2 more", and the note below
        // lists all six.
        for (size_t i = 0; i < unseen.size() && i < UNSEEN_LISTED; ++i)
            listed += (i ? ", " : "") + unseen[i];
        if (unseen.size() > UNSEEN_LISTED)
            listed += " and " + std::to_string(unseen.size() - UNSEEN_LISTED) + " more";
        warn("main route lands out of view at take-off, with no arrow: " + listed);
        // The warning stays short; whoever reworks the map needs every one of them.
        if (unseen.size() > UNSEEN_LISTED) {
            std::string all;
            for (size_t i = 0; i < unseen.size(); ++i)
                all += (i ? ", " : "") + unseen[i];
            note("every landing out of view at take-off with no arrow: " + all);
        }
    }
}

void Checker::checkSingle(int playState)
{
    // A single level is requested through its play state's request and the entrance the game would
    // use for it.
    const int request = requestFor(playState);
    if (!setUp(request, entranceForRequest(request)))
        return;
    checkGrid();
    checkStart("");
    checkEnemiesAtSpawn();
    checkCollectibles();
    checkTriggers();

    // Taken before settling, so the drop to the ground can be measured.
    const float startY = gsm.player->getY();
    runFrames(SETTLE_FRAMES);
    // Surviving means the state is unchanged and a living player exists.
    if (gsm.stateId != playState || !gsm.player || gsm.player->isDead()) {
        fail("the player does not survive the first " + std::to_string(SETTLE_FRAMES) + " frames standing still");
        return;
    }
    cPlayer& player = *gsm.player;
    if (!gCollisionWorld->isOnGround(player))
        fail("player start is not on the ground after " + std::to_string(SETTLE_FRAMES) + " frames (at "
            + point(player.getX(), player.getY()) + ")");
    else if (player.getY() - startY > float(GROUND_SLACK))
        warn("player start drops " + std::to_string(int(player.getY() - startY)) + " px to its ground");
    checkEnemiesSettled();
    checkReach({}, false);
}

void Checker::checkOverworld(int levelsBeaten)
{
    // Every entrance exists when every level is beaten; the exit then opens too.
    std::vector<Start> starts;
    // Enters the overworld from the main menu once for the file's own start and once for each
    // position from 0 to 5, every beaten flag set and levelsBeaten choosing which overworld file
    // loads.
    for (int position : { int(MAP_POSITION_NONE), 0, 1, 2, 3, 4, 5 }) {
        gsm.levelsBeaten = levelsBeaten;
        std::fill(std::begin(gsm.beatenFlags), std::end(gsm.beatenFlags), uint8_t(1));
        gsm.mapPosition = position;
        gsm.newGamePending = 0;
        gsm.loadPending = 0;
        gsm.saveSlot = 0; // no save file is written
        gsm.stateId = STATE_MAIN_MENU;
        enterOverworld();
        // enterOverworld has already set the state, so setUp asks for that same request.
        if (!setUp(gsm.stateId, enterOverworld))
            return;
        const std::string where
            = position == MAP_POSITION_NONE ? " from the file's start" : " from position " + std::to_string(position);
        // The grid and the triggers do not depend on the position, so they are checked once, from
        // the file's start.
        if (position == MAP_POSITION_NONE) {
            checkGrid();
            checkTriggers();
        }
        checkStart(position == MAP_POSITION_NONE ? "" : " of position " + std::to_string(position));
        runFrames(SETTLE_FRAMES);
        if (gsm.stateId != STATE_OVERWORLD || !gsm.player || gsm.player->isDead()) {
            fail("the player does not survive the first frames" + where);
            // A position that fails here adds no start, and the other positions still run.
            continue;
        }
        if (!gCollisionWorld->isOnGround(*gsm.player))
            fail("player is not on the ground" + where + " (at " + point(gsm.player->getX(), gsm.player->getY()) + ")");
        // Each start is taken after settling, where the player stands on the ground.
        starts.push_back({ where, ReachStart { gsm.player->getX(), gsm.player->getY() } });
    }
    // The positions differ only in where the player is put: one search from all of them.
    if (gsm.stateId == STATE_OVERWORLD && gsm.player)
        checkReach(starts, true);
}

void Checker::checkMatch()
{
    // The match's request uses enterMultiplayer as its entrance.
    if (!setUp(requestFor(STATE_MULTIPLAYER), enterMultiplayer))
        return;
    checkGrid();
    checkTriggers();
    if (!gsm.player2) {
        fail("the match setup made no second player");
        return;
    }
    for (cPlayer* p : { gsm.player, gsm.player2 })
        checkBody(
            std::string(p == gsm.player ? "player 1" : "player 2") + " spawn at " + point(p->getX(), p->getY()), *p);
    runFrames(SETTLE_FRAMES);
    if (gsm.stateId != STATE_MULTIPLAYER || !gsm.player || !gsm.player2) {
        fail("the match does not last its first " + std::to_string(SETTLE_FRAMES) + " frames");
        return;
    }
    for (cPlayer* p : { gsm.player, gsm.player2 }) {
        const std::string what
            = std::string(p == gsm.player ? "player 1" : "player 2") + " at " + point(p->getX(), p->getY());
        // The feet row and the columns come from the sprite's size, not the body box.
        const int row = gridFloor(p->getY() + p->sprite->getHeight());
        const int first = gridFloor(p->getX());
        const int last = gridFloor(p->getX() + p->sprite->getWidth() - 1.0f);
        if (!gCollisionWorld->isOnGround(*p))
            fail(what + " is not on the ground after " + std::to_string(SETTLE_FRAMES) + " frames");
        else if (row < ARENA_FIRST_ROW || row > ARENA_LAST_ROW || first < ARENA_FIRST_COLUMN
            || last > ARENA_LAST_COLUMN)
            fail(what + " stands on cell row " + std::to_string(row) + ", columns " + std::to_string(first) + "-"
                + std::to_string(last) + ", off the arena floor (rows 19-21, columns 15-34)");
    }
}

// The player's feet in its sprite, and how near the take-off an arrow must stand to speak
// for a jump: on the take-off's ground or up to three rows above it, and at most three
// cells beyond the stretch between take-off and landing.
constexpr float FEET_X = 24.0f;
// Route points are shifted by FEET_X and FEET_Y to the feet. HUD_BAND_HEIGHT is the top band of
// the screen in which an arrow does not count as seen.
constexpr float FEET_Y = 96.0f;
constexpr float ARROW_RISE = 96.0f;
constexpr float ARROW_SLACK = 96.0f;
constexpr float HUD_BAND_HEIGHT = 48.0f;

} // namespace

// Every sheet's two signposts point right; the snowy sheet's star cells hold signposts
// pointing down, left, down-left and down-right.
std::vector<ArrowTile> arrowTilesOf(const std::string& sheet)
{
    // Each entry is a tile type, then dx, then dy; announcedByArrow accepts one with dy of 0 or
    // more whose dx is 0 or the jump's side.
    std::vector<ArrowTile> arrows { { 39, 1, 0 }, { 46, 1, 0 } };
    if (sheet == "snowy_tiles.png")
        arrows.insert(arrows.end(), { { 54, 0, 1 }, { 55, -1, 0 }, { 62, -1, 1 }, { 63, 1, 1 } });
    return arrows;
}

// A landing out of view at take-off still gives fair warning when an arrow on screen at
// take-off, beside the ledge the jump leaves, points down or toward the landing's side.
bool announcedByArrow(const RouteJump& jump, const std::vector<ArrowTile>& arrows)
{
    const float fromX = jump.fromX + FEET_X;
    const float fromY = jump.fromY + FEET_Y;
    const float toX = jump.toX + FEET_X;
    // The side is -1 when the landing lies more than half a tile to the left, 1 when more than
    // half a tile to the right, else 0; a straight drop therefore takes only arrows with dx 0.
    const int side = toX < fromX - float(TILE_SIZE) / 2 ? -1 : (toX > fromX + float(TILE_SIZE) / 2 ? 1 : 0);
    const cTileGrid& grid = *gGraphics->getTileGrid();
    // The cells on screen at take-off: below the HUD band down to the screen's bottom, clamped at
    // 0 here and at the grid's end in the loops.
    const int firstColumn = std::max(0, int(std::floor(jump.cameraX / float(TILE_SIZE))));
    const int lastColumn = int(std::floor((jump.cameraX + float(SCREEN_WIDTH) - 1.0f) / float(TILE_SIZE)));
    const int firstRow = std::max(0, int(std::floor((jump.cameraY + HUD_BAND_HEIGHT) / float(TILE_SIZE))));
    const int lastRow = int(std::floor((jump.cameraY + float(SCREEN_HEIGHT) - 1.0f) / float(TILE_SIZE)));
    for (int row = firstRow; row <= lastRow && row < int(GRID_CELLS); ++row) {
        const float centreY = float(row * TILE_SIZE + TILE_SIZE / 2);
        // Keeps rows whose centre lies from ARROW_RISE above the take-off's feet down to the feet.
        if (centreY < fromY - ARROW_RISE || centreY > fromY)
            continue;
        for (int column = firstColumn; column <= lastColumn && column < int(GRID_CELLS); ++column) {
            const cTile& cell = grid.cellAt(uint32_t(column), uint32_t(row));
            // Only cells that are not solid are looked at for an arrow.
            if (cell.solid)
                continue;
            const float centreX = float(column * TILE_SIZE + TILE_SIZE / 2);
            // Keeps columns within ARROW_SLACK of the stretch between take-off and landing.
            if (centreX < std::min(fromX, toX) - ARROW_SLACK || centreX > std::max(fromX, toX) + ARROW_SLACK)
                continue;
            for (const ArrowTile& arrow : arrows)
                if (cell.tileType == arrow.type && arrow.dy >= 0 && (arrow.dx == 0 || arrow.dx == side))
                    return true;
        }
    }
    return false;
}

bool LevelReport::failed() const
{
    // Warnings, notes and figures never make a report fail.
    return std::any_of(
        findings.begin(), findings.end(), [](const Finding& f) { return f.kind == Finding::Kind::Failure; });
}

const std::vector<std::string>& shippedLevels()
{
    // Keeps allLevels' order and its duplicates.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (const LevelEntryInfo& level : allLevels())
            names.emplace_back(level.file);
        return names;
    }();
    return files;
}

bool isShippedLevel(const std::string& file)
{
    const auto& files = shippedLevels();
    return std::find(files.begin(), files.end(), file) != files.end();
}

bool startGameServices(const std::string& dataDir)
{
    // The options are set before the window is created; noRender and the virtual clock let frames
    // run without drawing or waiting.
    platform::HarnessOptions& options = platform::harness();
    options.headless = true;
    options.noRender = true;
    options.dataDir = dataDir;
    platform::useVirtualClock();
    if (!createAppWindow("Tobrin level check", SCREEN_WIDTH, SCREEN_HEIGHT))
        return false;
    initServices();
    // The checks use both globals, so the start counts as a success only when both exist.
    return gGameStateManager != nullptr && gCollisionWorld != nullptr;
}

void stopGameServices()
{
    shutdownServices();
}

LevelReport checkLevel(const std::string& file)
{
    const auto started = std::chrono::steady_clock::now();
    LevelReport report;
    report.file = file;
    Checker checker(report);
    // Every entry naming the file is checked into one report; a file not listed gives a report
    // with no findings, which does not count as failed.
    for (const LevelEntryInfo& level : allLevels()) {
        if (file != level.file)
            continue;
        switch (level.setup) {
        case Setup::Single:
            checker.checkSingle(level.playState);
            break;
        case Setup::Overworld:
            checker.checkOverworld(level.playState);
            break;
        case Setup::Match:
            checker.checkMatch();
            break;
        }
    }
    // The time is wall time for the whole check, setup and reach search included.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}
