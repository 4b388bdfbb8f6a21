/*
 * Turns keyboard state from gInput into player movement, animation and power actions; the
 * collision world calls these before gravity. Single-player movement sets velocity straight from
 * the keys, digs, recharges the crayon while standing and grants red power on a key pair.
 * Two-player movement sets accelX instead, towards a speed of 1, and brakes at half that rate.
 * Both use handleJump and the same world's ground and wall queries.
 */
#include "actors/Controls.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "actors/CollisionWorld.h"
#include "actors/Input.h"
#include "actors/PlaySession.h"
#include "actors/Player.h"
#include "actors/TileDrawer.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"

namespace {

constexpr float JUMP_IMPULSE = 3.0f;
// Seconds of standing still on the ground before the crayon recharges.
constexpr float STAND_RECHARGE = 1.0f;
constexpr float TUTORIAL_RECHARGE = 0.5f;
// Speed below which braking stops the player outright instead of pushing it back across zero.
constexpr float STOP_THRESHOLD = 0.1f;

bool anyDown(std::initializer_list<int> keys)
{
    for (int key : keys)
        if (gInput->isKeyDown(key))
            return true;
    return false;
}

bool jumpKey()
{
    return anyDown({ DIK_W, DIK_SPACE, DIK_UP, DIK_NUMPAD8 });
}
bool leftKey()
{
    return anyDown({ DIK_A, DIK_LEFT, DIK_NUMPAD4 });
}
bool rightKey()
{
    return anyDown({ DIK_D, DIK_RIGHT, DIK_NUMPAD6 });
}
bool digKey()
{
    return anyDown({ DIK_S, DIK_DOWN, DIK_NUMPAD5 });
}

// Leaves the sprite alone when it already shows that image.
void showAnimation(cPlayer& p, int anim)
{
    if (p.sprite->getImage() != anim)
        p.sprite->setImage(anim);
}

void handleJump(cCollisionWorld& world, cPlayer& p, bool key)
{
    // Jumps only on a held key while grounded and after a release since the last jump; jumpHeld
    // clears only on release, so holding the key gives one jump.
    if (key && world.isOnGround(p) && !p.jumpHeld) {
        world.jump(p, JUMP_IMPULSE);
        p.jumpHeld = true;
        p.restartAnimation();
    }
    if (!key && p.jumpHeld)
        p.jumpHeld = false;
}

// Bounds are checked before the read, so off-grid cells are never breakable.
bool isBreakable(cTileGrid& grid, int column, int row)
{
    return column >= 0 && row >= 0 && column < int(GRID_CELLS) && row < int(GRID_CELLS)
        && std::as_const(grid).cellAt(uint32_t(column), uint32_t(row)).tileType == TILE_TYPE_BREAKABLE;
}

// Digs in the row just below the feet. If the cell under the left edge is breakable, it and the
// cell under the right edge are dug; otherwise the right cell is tried, then the middle one.
// Example: x 40, width 28, bottom 96 give row 3, left column 1, right 2, middle 1.
void dig(cPlayer& p)
{
    cTileGrid& grid = *gGraphics->getTileGrid();
    const float x = p.sprite->getX();
    const float w = p.sprite->getWidth();
    const int row = int(std::floor((p.sprite->getY() + p.sprite->getHeight()) / float(TILE_SIZE)));
    const int leftColumn = int(std::floor(x / float(TILE_SIZE)));
    const int rightColumn = int(std::floor((x + w) / float(TILE_SIZE)));
    const int middleColumn = int(std::floor((x + w / 2.0f) / float(TILE_SIZE)));
    if (isBreakable(grid, leftColumn, row)) {
        digBreakable(grid, leftColumn, row);
        digBreakable(grid, rightColumn, row);
    } else if (!digBreakable(grid, rightColumn, row)) {
        digBreakable(grid, middleColumn, row);
    }
}

} // namespace

bool digBreakable(cTileGrid& grid, int column, int row)
{
    // Off-grid or non-breakable cells return false and stay as they are.
    if (!isBreakable(grid, column, row))
        return false;
    cTile& cell = grid.cellAt(uint32_t(column), uint32_t(row));
    cell.setVisible(false);
    cell.solid = false;
    // A dug cell reads as a faded crayon block, so the crayon can fill the hole again.
    cell.setTileType(CRAYON_CELL);
    return true;
}

void singlePlayerControls(cCollisionWorld& world, cPlayer& p)
{
    handleJump(world, p, jumpKey());

    // Purple power reverses what both keys do to velocity; the flip and the animation still follow
    // the key pressed.
    const bool reversed = p.powerColour == COLOUR_PURPLE;
    const bool left = leftKey();
    const bool right = rightKey();
    if (left) {
        p.velocity.x = reversed ? 1.0f : -1.0f;
        p.accelX = 0.0f;
        if (world.isBlockedLeft(p))
            p.velocity.x = 0.0f;
        p.sprite->flipped = true;
        if (world.isOnGround(p))
            showAnimation(p, p.animWalk);
        p.resumeAnimation();
        p.standTimer.reset();
    }
    // With both keys down this block runs last, so right wins for velocity and flip.
    if (right) {
        p.velocity.x = reversed ? -1.0f : 1.0f;
        p.accelX = 0.0f;
        if (world.isBlockedRight(p))
            p.velocity.x = 0.0f;
        p.sprite->flipped = false;
        if (world.isOnGround(p))
            showAnimation(p, p.animWalk);
        p.resumeAnimation();
        p.standTimer.reset();
    }
    if (p.powerColour == COLOUR_BROWN_POWER && digKey() && world.isOnGround(p))
        dig(p);
    // With no direction key the player stops at once. Standing on the ground recharges the crayon
    // each frame after one second, and in the tutorial already after half a second.
    if (!left && !right) {
        p.velocity.x = 0.0f;
        if (world.isOnGround(p)) {
            showAnimation(p, p.animIdle);
            p.resumeAnimation();
            const float still = p.standTimer.elapsed();
            cTileDrawer& crayon = playSession()->blockDrawer;
            if (still > STAND_RECHARGE)
                crayon.recharge();
            if (playSession()->inTutorial() && still > TUTORIAL_RECHARGE)
                crayon.recharge();
        }
    }
    // Holding J and K together grants red power.
    if (gInput->isKeyDown(DIK_J) && gInput->isKeyDown(DIK_K))
        p.setPowerUp(COLOUR_RED);
    // The jump image overrides the walk or idle image chosen above.
    if (p.jumping)
        showAnimation(p, p.animJump);
}

namespace {

// Accelerates towards speed 1 in the pressed direction and sets accelX to zero once there; a wall
// zeroes velocity but leaves accelX as set.
void walkWithAcceleration(cCollisionWorld& world, cPlayer& p, bool left, bool right)
{
    if (left) {
        p.accelX = p.velocity.x > -1.0f ? -p.walkAccel : 0.0f;
        if (world.isBlockedLeft(p))
            p.velocity.x = 0.0f;
        p.sprite->flipped = true;
        if (world.isOnGround(p))
            showAnimation(p, p.animWalk);
        p.resumeAnimation();
    }
    if (right) {
        p.accelX = p.velocity.x < 1.0f ? p.walkAccel : 0.0f;
        if (world.isBlockedRight(p))
            p.velocity.x = 0.0f;
        p.sprite->flipped = false;
        if (world.isOnGround(p))
            showAnimation(p, p.animWalk);
        p.resumeAnimation();
    }
}

void brake(cCollisionWorld& world, cPlayer& p)
{
    if (world.isOnGround(p)) {
        showAnimation(p, p.animIdle);
        p.resumeAnimation();
    }
    if (p.velocity.x < -STOP_THRESHOLD) {
        p.accelX = p.walkAccel * 0.5f;
    } else if (p.velocity.x > STOP_THRESHOLD) {
        p.accelX = -p.walkAccel * 0.5f;
    } else {
        p.accelX = 0.0f;
        p.velocity.x = 0.0f;
    }
}

} // namespace

// Player one uses W, A and D, and player two the up, left and right arrows. Both left presses are
// handled before the right ones, so with both keys down the right call sets accelX last.
void twoPlayerControls(cCollisionWorld& world, cPlayer& first, cPlayer& second)
{
    handleJump(world, first, gInput->isKeyDown(DIK_W));
    handleJump(world, second, gInput->isKeyDown(DIK_UP));
    const bool left1 = gInput->isKeyDown(DIK_A);
    const bool right1 = gInput->isKeyDown(DIK_D);
    const bool left2 = gInput->isKeyDown(DIK_LEFT);
    const bool right2 = gInput->isKeyDown(DIK_RIGHT);
    walkWithAcceleration(world, first, left1, false);
    walkWithAcceleration(world, second, left2, false);
    walkWithAcceleration(world, first, false, right1);
    walkWithAcceleration(world, second, false, right2);
    if (!left1 && !right1)
        brake(world, first);
    if (!left2 && !right2)
        brake(world, second);
    if (first.jumping)
        showAnimation(first, first.animJump);
    if (second.jumping)
        showAnimation(second, second.animJump);
}
