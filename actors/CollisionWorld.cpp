/*
 * Applies the per-frame physics rules against the tile grid. update() runs either the two-player
 * match path or the single-player path. The match path does arena shrinking, controls, gravity and
 * tile resolution for each entity, then bumps the players apart. The single-player path does
 * controls, gravity and tile resolution, then the enemy and collectible contact passes. The
 * ground, wall, ceiling and gap queries map an entity's position to cells with gridFloor and read
 * them through cellOf, which treats a missing grid or an off-grid cell as empty. update,
 * shrinkArena and checkRoundOver share the arena state: arenaStarted, arenaStep and arenaTimer.
 */
#include "actors/CollisionWorld.h"

#include "actors/Controls.h"
#include "actors/Enemy.h"
#include "actors/Entity.h"
#include "actors/Input.h"
#include "actors/LevelHooks.h"
#include "actors/PlaySession.h"
#include "actors/Player.h"
#include "engine/Audio.h"
#include "engine/Colours.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"

#include <cstdlib>
#include <utility>

namespace {

// The match level's floor that the arena eats away, and the edge tiles it leaves behind.
constexpr int ARENA_FIRST_COLUMN = 15;
constexpr int ARENA_LAST_COLUMN = 34;
constexpr int ARENA_TOP_ROW = 19;
constexpr int ARENA_ROWS = 3;
constexpr int ARENA_LAST_STEP = 10;
constexpr int ARENA_EDGE_TOP_TYPE = 22;
constexpr int ARENA_EDGE_BODY_TYPE = 30;
// The matchClass that gets the high jump impulse and the stronger rising gravity during a match.
constexpr int MATCH_HIGH_JUMPER = 1;
// Pixels the body box is shifted right for the ceiling test.
constexpr int CEILING_BOX_INSET = 5;
constexpr int POINTS_PER_ENEMY = 100;

// Null when there is no graphics service; every query below then sees only empty cells.
cTileGrid* tileGrid()
{
    return gGraphics ? gGraphics->getTileGrid() : nullptr;
}

bool insideGrid(int column, int row)
{
    return column >= 0 && row >= 0 && column < static_cast<int>(GRID_CELLS) && row < static_cast<int>(GRID_CELLS);
}

// What the rules read of a cell. Queries look at neighbours up to two cells away; one that
// falls off the grid reads as an empty, non-solid cell at the origin, like a cleared cell.
struct CellView {
    bool solid = false;
    int pixelX = 0;
    int pixelY = 0;
    int width = TILE_SIZE;
    int height = TILE_SIZE;
    float x = 0.0f;
    float y = 0.0f;
};

// Reads through a const reference, so the const overload of cellAt serves queries that never
// change the grid.
CellView cellOf(int column, int row)
{
    cTileGrid* grid = tileGrid();
    if (!grid || !insideGrid(column, row))
        return CellView {};
    const cTile& cell = std::as_const(*grid).cellAt(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
    return CellView { cell.solid, cell.pixelX, cell.pixelY, cell.width, cell.height, cell.getX(), cell.getY() };
}

bool solidAt(int column, int row)
{
    return cellOf(column, row).solid;
}

// Only negative indices are clamped, to 0; indices past the far edge are kept and read as empty
// through cellOf.
int clampToGrid(int cell)
{
    return cell < 0 ? 0 : cell;
}

cBox rectOf(const CellView& cell)
{
    return cBox { cell.pixelX, cell.pixelY, cell.width, cell.height };
}

// The row holding the pixel just below the sprite's bottom edge: y 100 and height 28 give
// floor(128 / 32) = 4.
int feetRow(const cEntity& e)
{
    return gridFloor(e.getY() + e.sprite->getHeight());
}

cPlayer* firstPlayer()
{
    const cPlaySession* session = playSession();
    return session ? session->player : nullptr;
}

// True only for the session's first player, matched by address, while it holds the given power
// colour.
bool isFirstPlayerWith(const cEntity& e, uint32_t colour)
{
    const cPlayer* player = firstPlayer();
    return player && static_cast<const cEntity*>(player) == &e && player->powerColour == colour;
}

bool inMatch()
{
    const cPlaySession* session = playSession();
    return session && session->inMatch();
}

// A grid line walks monotonically; once it has left the grid on the side it moves to, every
// cell it would still test is off the grid and empty.
bool leftForGood(int column, int row, int stepX, int stepY)
{
    const int last = static_cast<int>(GRID_CELLS) - 1;
    return (column < 0 && stepX < 0) || (column > last && stepX > 0) || (row < 0 && stepY < 0)
        || (row > last && stepY > 0);
}

} // namespace

cCollisionWorld::cCollisionWorld()
{
    arenaTimer.stopAndClear();
}

cCollisionWorld::~cCollisionWorld() = default;

// Grounded needs a solid cell in the feet row at the left column or the one to its right, a
// velocity that is not rising, and a box that straddles that cell's top edge. A box ending exactly
// on the edge (top 100, height 28, cell top 128) does not count. A solid cell above the left
// column rejects the result unless the cell above to the right is solid too.
bool cCollisionWorld::isOnGround(const cEntity& e) const
{
    const int c = clampToGrid(gridFloor(e.getX()));
    const int r = clampToGrid(feetRow(e));
    const CellView under = cellOf(c, r);
    return (under.solid || solidAt(c + 1, r)) && e.velocity.y >= 0.0f && e.top < under.pixelY
        && e.top + e.height > under.pixelY && (solidAt(c + 1, r - 1) || !solidAt(c, r - 1));
}

// Uses the cell one row above the feet in the left column, or the one two rows up. The left edge
// after this frame's truncated x velocity must fall strictly inside that cell's pixel span.
bool cCollisionWorld::isBlockedLeft(const cEntity& e) const
{
    const int c = clampToGrid(gridFloor(e.getX()));
    const int r = clampToGrid(feetRow(e));
    const CellView beside = cellOf(c, r - 1);
    const int nextLeft = e.left + truncToInt(e.velocity.x);
    return (solidAt(c, r - 2) || beside.solid) && beside.pixelX < nextLeft && nextLeft < beside.pixelX + beside.width;
}

// Looks in the column under the sprite's right edge. It is blocked when either of the two rows
// above the feet is solid and the moved box straddles the left edge of the feet-row cell.
bool cCollisionWorld::isBlockedRight(const cEntity& e) const
{
    const int c = clampToGrid(gridFloor(e.getX() + e.sprite->getWidth()));
    const int r = clampToGrid(feetRow(e));
    const CellView ahead = cellOf(c, r);
    const int nextLeft = e.left + truncToInt(e.velocity.x);
    return (solidAt(c, r - 1) || solidAt(c, r - 2)) && nextLeft < ahead.pixelX && nextLeft + e.width > ahead.pixelX;
}

// Only while rising. It tests the shifted body box against the cells one row below the entity's
// top row, in its column and the next; rectsTouch needs the cell top strictly below the box top
// and within its height.
bool cCollisionWorld::hitsCeiling(const cEntity& e) const
{
    const int c = clampToGrid(gridFloor(e.getX()));
    const int r = clampToGrid(gridFloor(e.getY()));
    const cBox body { e.left + CEILING_BOX_INSET, e.top, e.width, e.height };
    const CellView above = cellOf(c, r + 1);
    const CellView aboveRight = cellOf(c + 1, r + 1);
    return e.velocity.y < 0.0f
        && ((above.solid && rectsTouch(body, rectOf(above)))
            || (rectsTouch(body, rectOf(aboveRight)) && aboveRight.solid));
}

// Looks one column ahead when moving right and at the entity's own column otherwise; a negative
// column reports no gap rather than reading the empty off-grid cell.
bool cCollisionWorld::isGapAhead(const cEntity& e) const
{
    const int c = gridFloor(e.getX()) + (e.velocity.x > 0.0f ? 1 : 0);
    if (c < 0)
        return false;
    return !solidAt(c, feetRow(e));
}

// Walks the grid line from the truncated start cell along the truncated offset and stops at the
// first solid cell. Each branch tests at most ay - 1 or ax - 1 cells, so a zero-length or one-cell
// line tests nothing and is clear.
bool cCollisionWorld::isLineClear(float x0, float y0, float x1, float y1) const
{
    int c = truncToInt(x0);
    int r = truncToInt(y0);
    // The offsets are long long so that 2 * ay and 2 * ax cannot overflow even when truncToInt
    // saturates at 1e9.
    const long long dx = truncToInt(x1 - x0);
    const long long dy = truncToInt(y1 - y0);
    const int sx = dx >= 0 ? 1 : -1;
    const int sy = dy >= 0 ? 1 : -1;
    const long long ax = std::llabs(dx);
    const long long ay = std::llabs(dy);
    if (ay >= ax) {
        // Steep lines never test their start cell.
        long long acc = 2 * ay;
        for (long long i = 0; i < ay - 1; ++i) {
            r += sy;
            if (acc >= 2 * ay) {
                c += sx;
                acc -= 2 * ay;
            }
            acc += 2 * ax;
            if (solidAt(c, r))
                return false;
            if (leftForGood(c, r, sx, sy))
                return true;
        }
    } else {
        // Shallow lines test their start cell but not the last cell they reach.
        long long acc = 2 * ay;
        long long inc = 0;
        for (long long i = 0; i < ax - 1; ++i) {
            if (solidAt(c, r))
                return false;
            c += sx;
            acc += inc;
            if (acc >= ax) {
                r += sy;
                inc -= 2 * ax;
            }
            inc += 2 * ay;
            if (leftForGood(c, r, sx, sy))
                return true;
        }
    }
    return true;
}

bool cCollisionWorld::isSolid(int column, int row) const
{
    return solidAt(column, row);
}

// Returns at the first entity whose box touches; rectsTouch is not symmetric, and here the
// entity's box is its first argument.
bool cCollisionWorld::isEntityInRect(int x, int y, int w, int h) const
{
    const cBox rect { x, y, w, h };
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next())
        if (rectsTouch(e->box(), rect))
            return true;
    return false;
}

void cCollisionWorld::jump(cEntity& e, float impulse)
{
    // Every jump sounds with the first player's jump, whoever jumps.
    cPlayer* player = firstPlayer();
    if (playSession() && playSession()->effectsAudible() && player && gAudio)
        gAudio->play(player->jumpSound);
    e.jumping = true;
    // In a match the impulse argument is ignored and matchClass picks the impulse; outside one,
    // only a green-power first player jumps high and everyone else uses the given impulse.
    if (inMatch())
        e.velocity.y = e.matchClass == MATCH_HIGH_JUMPER ? -HIGH_JUMP_IMPULSE : -JUMP_IMPULSE;
    else
        e.velocity.y = isFirstPlayerWith(e, COLOUR_GREEN) ? -HIGH_JUMP_IMPULSE : -impulse;
}

void cCollisionWorld::update()
{
    const cPlaySession* session = playSession();
    if (!session)
        return;
    cPlayer* player = session->player;
    if (inMatch()) {
        cPlayer* second = session->player2;
        // The first match frame only starts the arena timer; shrinking starts on later frames.
        if (!arenaStarted) {
            arenaTimer.reset();
            arenaStarted = true;
        } else {
            shrinkArena();
        }
        if (player && second && !player->isDead() && !second->isDead())
            twoPlayerControls();
        // Per entity: rising gravity, then falling gravity, then tile resolution, so the
        // corrections see this frame's final velocity.
        for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next()) {
            risingGravity(*e);
            fallingGravity(*e);
            resolveTiles(*e);
        }
        if (player && second)
            bumpPlayers(*player, *second);
        return;
    }

    // A dead player gets no controls; its speed is zeroed once it is grounded.
    if (player) {
        if (!player->isDead())
            singlePlayerControls(*player);
        else if (isOnGround(*player))
            player->speed = 0.0f;
    }
    for (cEntity* e = cAutoList<cEntity>::first(); e; e = cAutoList<cEntity>::next()) {
        risingGravity(*e);
        fallingGravity(*e);
        resolveTiles(*e);
    }
    if (player) {
        checkEnemies(*player);
        if (gLevelHooks)
            gLevelHooks->touchCollectibles(*player);
    }
}

// A falling entity (positive y velocity) leaves its jump. Otherwise, while jumping, rising gravity
// is added, stronger for high jumpers.
void cCollisionWorld::risingGravity(cEntity& e)
{
    if (e.velocity.y > 0.0f) {
        e.jumping = false;
        return;
    }
    if (!e.jumping)
        return;
    const bool highJumper = inMatch() ? e.matchClass == MATCH_HIGH_JUMPER : isFirstPlayerWith(e, COLOUR_GREEN);
    e.velocity.y += highJumper ? HIGH_RISE_GRAVITY : GRAVITY;
}

void cCollisionWorld::fallingGravity(cEntity& e)
{
    // Without a jump, an airborne yellow-power first player falls at a fixed GLIDE_FALL and others
    // speed up by GRAVITY. Jumping entities get GRAVITY below as well, so a normal jump loses 0.16
    // per frame and from -3.0 stops rising after 19 frames, and a high jump from -5.5 stops after
    // 17. Speed grows only while below MAX_FALL, so it can exceed it by less than one step.
    if (!e.jumping && e.velocity.y < MAX_FALL && !isOnGround(e)) {
        if (isFirstPlayerWith(e, COLOUR_YELLOW)) {
            e.velocity.y = GLIDE_FALL;
            e.sprite->setImage(e.animJump);
        } else {
            e.velocity.y += GRAVITY;
        }
        return;
    }
    if (e.velocity.y < MAX_FALL)
        e.velocity.y += GRAVITY;
}

void cCollisionWorld::resolveTiles(cEntity& e)
{
    // Every flag is read before anything moves: a correction must not change what the
    // other tests of this frame see.
    const bool ceiling = hitsCeiling(e);
    const bool ground = isOnGround(e);
    const bool wallLeft = isBlockedLeft(e);
    const bool wallRight = isBlockedRight(e);
    const int c0 = clampToGrid(gridFloor(e.getX()));
    const int r0 = clampToGrid(gridFloor(e.getY()));

    // The ceiling snap puts the entity CEILING_DROP pixels below the cell one row below its top
    // row; when a left wall is found too, the combined case further down decides.
    if (ceiling && !wallLeft) {
        e.velocity.y = 0.0f;
        e.jumping = false;
        e.setY(cellOf(c0, r0 + 1).y + CEILING_DROP);
    }

    if (ground) {
        const int cg = clampToGrid(gridFloor(e.getX()));
        const int rg = clampToGrid(feetRow(e));
        e.velocity.y = 0.0f;
        e.jumping = false;
        // Sinks the entity one pixel into the ground cell rather than resting exactly on its top.
        // A non-zero beltPush from the level hooks sets a fixed push whose sign follows it.
        e.setY(cellOf(cg, rg).y - static_cast<float>(e.height) + 1.0f);
        if (const int push = gLevelHooks ? gLevelHooks->beltPush(cg, rg) : 0)
            e.pushX = push > 0 ? CONVEYOR_PUSH : -CONVEYOR_PUSH;
    }

    if (wallRight && !ceiling) {
        const int cr = clampToGrid(gridFloor(e.getX() + e.sprite->getWidth()));
        const int rr = clampToGrid(gridFloor(e.getY()));
        e.velocity.x = 0.0f;
        // Puts the right edge against the cell under the sprite's right edge.
        e.setX(cellOf(cr, rr).x - static_cast<float>(e.width));
    }

    int cl = gridFloor(e.sprite->getX());
    if (cl < 0)
        cl = 1;
    const int rl = clampToGrid(gridFloor(e.sprite->getY()));
    if (wallLeft && !ceiling) {
        e.velocity.x = 0.0f;
        // Places the entity WALL_CLEARANCE, 34 pixels, right of the cell's x, just over one tile.
        e.setX(cellOf(cl, rl).x + WALL_CLEARANCE);
    }

    // With both a left wall and a ceiling, each correction needs its own cell test. The ceiling
    // snap runs only if the cell below is solid and a neighbour backs it up, and the wall snap
    // only if the entity's own cell is solid.
    if (wallLeft && ceiling) {
        if (solidAt(cl, rl + 1)
            && (solidAt(cl + 1, rl + 1) || solidAt(cl + 2, rl + 1) || (cl != 0 && solidAt(cl - 1, rl - 1)))) {
            e.velocity.y = 0.0f;
            e.jumping = false;
            e.setY(cellOf(cl, rl + 1).y + CEILING_DROP);
        }
        if (solidAt(cl, rl)) {
            e.velocity.x = 0.0f;
            e.setX(cellOf(cl, rl).x + WALL_CLEARANCE);
        }
    }
}

void cCollisionWorld::checkEnemies(cPlayer& player)
{
    // Stops as soon as the player dies, and skips harmless enemies. With red power, a touched
    // enemy dies and is hidden, and clearing harmful keeps it from scoring twice; 100 points go to
    // both scores before the extra-life check. Any other touch kills the player.
    for (cEnemy* enemy = cAutoList<cEnemy>::first(); enemy; enemy = cAutoList<cEnemy>::next()) {
        if (player.isDead())
            break;
        if (!enemy->harmful)
            continue;
        if (!circlesOverlap(player.circle(), enemy->circle()))
            continue;
        if (player.powerColour == COLOUR_RED) {
            enemy->harmful = false;
            enemy->setDead(true);
            enemy->sprite->setVisible(false);
            cPlaySession& session = *playSession();
            session.score += POINTS_PER_ENEMY;
            session.levelScore += POINTS_PER_ENEMY;
            session.awardExtraLives();
        } else {
            player.setDead(true);
        }
    }
}

// One step at most every ARENA_STEP_SECONDS, steps 0 to 10. Step n clears columns 15 + n and 34 -
// n in rows 19 to 21 and retypes the next columns inward as edge tiles, with the top type on row
// 19; step 0 clears 15 and 34 and retypes 16 and 33.
void cCollisionWorld::shrinkArena()
{
    cTileGrid* grid = tileGrid();
    if (!grid || arenaTimer.elapsed() < ARENA_STEP_SECONDS || arenaStep > ARENA_LAST_STEP)
        return;
    const int n = arenaStep;
    for (int row = ARENA_TOP_ROW; row < ARENA_TOP_ROW + ARENA_ROWS; ++row) {
        for (int column : { ARENA_FIRST_COLUMN + n, ARENA_LAST_COLUMN - n }) {
            cTile& gone = grid->cellAt(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
            gone.visible = false;
            gone.solid = false;
        }
        const int edgeType = row == ARENA_TOP_ROW ? ARENA_EDGE_TOP_TYPE : ARENA_EDGE_BODY_TYPE;
        for (int column : { ARENA_FIRST_COLUMN + 1 + n, ARENA_LAST_COLUMN - 1 - n })
            grid->cellAt(static_cast<uint32_t>(column), static_cast<uint32_t>(row)).setTileType(edgeType);
    }
    ++arenaStep;
    arenaTimer.lap();
}

void cCollisionWorld::bumpPlayers(cPlayer& first, cPlayer& second)
{
    // On overlap, the player further left is placed one sprite width left of the other; on equal x
    // that is the second player. The horizontal velocities swap, scaled by the mass ratio: masses
    // 1 and 2 with velocities 2 and 0 give 0 and 1.
    if (!circlesOverlap(first.circle(), second.circle()))
        return;
    if (second.getX() > first.getX())
        first.setX(second.getX() - second.sprite->getWidth());
    else
        second.setX(first.getX() - first.sprite->getWidth());
    const float firstVelocity = first.velocity.x;
    const float secondVelocity = second.velocity.x;
    first.velocity.x = secondVelocity * second.mass / first.mass;
    second.velocity.x = firstVelocity * first.mass / second.mass;
}

bool cCollisionWorld::checkRoundOver()
{
    cPlaySession* session = playSession();
    cPlayer* first = session ? session->player : nullptr;
    cPlayer* second = session ? session->player2 : nullptr;
    if (!first || !second)
        return false;
    // A player is out once below levelHeight. One faller gives the other a match win, and both in
    // the same frame counts for neither. The arena flags reset so the next match update restarts
    // the timer and the steps.
    const float bottom = static_cast<float>(session->levelHeight);
    const bool firstOut = first->getY() > bottom;
    const bool secondOut = second->getY() > bottom;
    if (!firstOut && !secondOut)
        return false;
    if (firstOut != secondOut) {
        if (secondOut)
            ++session->matchesWonP1;
        else
            ++session->matchesWonP2;
    }
    arenaStarted = false;
    arenaStep = 0;
    return true;
}

void cCollisionWorld::singlePlayerControls(cPlayer& player)
{
    // A world driven without input devices (a simulation or a test) moves by velocity alone.
    if (gInput)
        ::singlePlayerControls(*this, player);
}

void cCollisionWorld::twoPlayerControls()
{
    if (gInput)
        ::twoPlayerControls(*this, *playSession()->player, *playSession()->player2);
}
