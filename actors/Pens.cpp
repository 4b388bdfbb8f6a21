#include "actors/Pens.h"

#include "actors/CollisionWorld.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "engine/Sprite.h"
#include "game/GameStateManager.h"

#include <cmath>

namespace {

constexpr int SIGHT_WIDTH = 600;
constexpr int SIGHT_HEIGHT = 90;
constexpr float PEN_WIDTH = 48.0f;
constexpr float PEN_HEIGHT = 96.0f;
constexpr int SPAWN_NARROWING = 3;
constexpr float BODY_NEAR = 20.0f;
constexpr float HOP = -0.5f;
constexpr int WAIT_UPDATES = 50;
constexpr int TOO_SOON_UPDATES = 20;
constexpr int DAZED_UPDATES = 300;
constexpr int SEARCH_TURNS = 3;

constexpr float GUARD_TURN_SECONDS = 2.0f;
constexpr float KEEP_CHARGING_SECONDS = 0.8f;
constexpr float RED_DAZED_SECONDS = 5.0f;
constexpr float SEARCH_LOOK_SECONDS = 1.0f;
constexpr float CHARGE_SPEED = 4.0f;

cPlayer* thePlayer()
{
    return gGameStateManager ? gGameStateManager->player : nullptr;
}

bool bodyNear(const cEnemy& pen)
{
    const cPlayer* player = thePlayer();
    return player && player->isDead() && std::fabs(player->getX() - pen.getX()) < BODY_NEAR
        && std::fabs(player->getY() - pen.getY()) < BODY_NEAR;
}

bool facingAwayFromBody(const cBehaviors& pen)
{
    const float penX = pen.owner->getX();
    const float playerX = thePlayer()->getX();
    return (penX < playerX && pen.direction == FACING_LEFT) || (penX >= playerX && pen.direction == FACING_RIGHT);
}

bool walksIntoWall(const cBehaviors& pen)
{
    if (!gCollisionWorld)
        return false;
    return (gCollisionWorld->isBlockedLeft(*pen.owner) && pen.direction == FACING_LEFT)
        || (gCollisionWorld->isBlockedRight(*pen.owner) && pen.direction == FACING_RIGHT);
}

bool onGround(const cEnemy& pen)
{
    return gCollisionWorld && gCollisionWorld->isOnGround(pen);
}

float cellOf(float pixels)
{
    return std::floor(pixels / 32.0f) + 1.0f;
}

// The crash, the shake and the fall, one after another; true on the update it ends dazed.
bool crashChain(cBehaviors& pen, const cPenAnimations& anims)
{
    if (!pen.animationFinished())
        return false;
    if (pen.animId == anims.PEN_CRASH) {
        pen.playAnimation(anims.PEN_CRASH_SHAKE);
    } else if (pen.animId == anims.PEN_CRASH_SHAKE) {
        pen.playAnimation(anims.PEN_CRASH_FALL);
    } else if (pen.animId == anims.PEN_CRASH_FALL) {
        pen.playAnimation(anims.PEN_DAZED);
        return true;
    }
    return false;
}

// The last moments beside the player's body, the same for both pens from the arrival on.
void atTheBody(cBehaviors& pen, const cPenAnimations& anims, int arrive)
{
    const int turning = arrive + 1;
    const int waiting = arrive + 2;
    const int hopping = arrive + 3;
    cEnemy& owner = *pen.owner;
    if (pen.state == arrive) {
        if (facingAwayFromBody(pen)) {
            pen.playAnimation(anims.PEN_TURN);
            pen.state = turning;
        } else {
            pen.playAnimation(anims.PEN_STAND);
            pen.state = waiting;
            pen.counter = 0;
        }
    } else if (pen.state == turning) {
        if (pen.animationFinished()) {
            pen.playAnimation(anims.PEN_STAND);
            pen.state = waiting;
            pen.turnAround();
            pen.counter = 0;
        }
    } else if (pen.state == waiting) {
        if (++pen.counter == WAIT_UPDATES) {
            pen.playAnimation(anims.PEN_ALERT);
            pen.state = hopping;
            owner.velocity.y = HOP;
        }
    } else if (pen.state == hopping) {
        if (onGround(owner) && owner.velocity.y >= 0.0f) {
            pen.playAnimation(anims.PEN_ALERT);
            owner.velocity.y = HOP;
        }
    }
}

} // namespace

cRedPen::cRedPen()
{
    animId = enemyAnimations.redPen.PEN_RUN;
    state = 0;
    counter = 20;
    direction = FACING_RIGHT;
}

void cRedPen::onSpawn()
{
    computeSight();
    owner->width -= SPAWN_NARROWING;
    owner->left += SPAWN_NARROWING;
}

void cRedPen::computeSight()
{
    const float x = owner->getX();
    const float y = owner->getY();
    sightX = direction == FACING_RIGHT ? truncToInt(x + PEN_WIDTH) : truncToInt(x - float(SIGHT_WIDTH));
    sightY = truncToInt(y + PEN_HEIGHT - float(SIGHT_HEIGHT));
    sightW = SIGHT_WIDTH;
    sightH = SIGHT_HEIGHT;
}

bool cRedPen::playerInSight() const
{
    const cPlayer* player = thePlayer();
    return player && rectsTouch(player->box(), cBox { sightX, sightY, sightW, sightH });
}

bool cRedPen::seesPlayer() const
{
    if (!playerInSight() || !gCollisionWorld)
        return false;
    const cPlayer* player = thePlayer();
    return gCollisionWorld->isLineClear(
        cellOf(player->getX()), cellOf(player->getY()), cellOf(owner->getX()), cellOf(owner->getY()));
}

void cRedPen::update()
{
    const cPenAnimations& anims = enemyAnimations.redPen;
    computeSight();
    const int acted = state;
    switch (state) {
    case 0:
        if (seesPlayer()) {
            state = 2;
            playAnimation(anims.PEN_ALERT);
        } else if (timer.elapsed() >= GUARD_TURN_SECONDS) {
            state = 1;
            playAnimation(anims.PEN_TURN);
            timer.reset();
        }
        break;
    case 1:
        if (animationFinished()) {
            state = 0;
            turnAround();
            playAnimation(anims.PEN_STAND);
            timer.reset();
        }
        break;
    case 2:
        if (animationFinished()) {
            state = 3;
            timer.reset();
            playAnimation(anims.PEN_RUN);
        }
        break;
    case 3:
        owner->speed = CHARGE_SPEED;
        owner->velocity.x = direction == FACING_RIGHT ? 1.0f : -1.0f;
        if (playerInSight())
            timer.reset();
        if (walksIntoWall(*this)) {
            owner->velocity.x = 0.0f;
            state = 4;
            playAnimation(anims.PEN_CRASH);
        } else if (timer.elapsed() >= KEEP_CHARGING_SECONDS) {
            owner->velocity.x = 0.0f;
            state = 7;
            playAnimation(anims.PEN_STOP);
            timer.reset();
        }
        break;
    case 4:
        if (crashChain(*this, anims)) {
            state = 5;
            timer.reset();
        }
        break;
    case 5:
        if (timer.elapsed() >= RED_DAZED_SECONDS) {
            state = 6;
            playAnimation(anims.PEN_RECOVER);
            timer.reset();
        }
        break;
    case 6:
        if (animationFinished()) {
            state = 8;
            playAnimation(anims.PEN_LOOK);
            counter = 0;
            timer.reset();
        }
        break;
    case 7:
        if (seesPlayer()) {
            state = 2;
            playAnimation(anims.PEN_ALERT);
        } else if (animationFinished()) {
            state = 8;
            playAnimation(anims.PEN_LOOK);
            timer.reset();
            counter = 0;
        }
        break;
    case 8:
        if (seesPlayer()) {
            state = 2;
            playAnimation(anims.PEN_ALERT);
        } else if (timer.elapsed() >= SEARCH_LOOK_SECONDS) {
            if (counter >= SEARCH_TURNS) {
                counter = 0;
                state = 9;
                playAnimation(anims.PEN_RECOVER);
            } else {
                state = 10;
                playAnimation(anims.PEN_SEARCH_TURN);
            }
            timer.reset();
        }
        break;
    case 9:
        if (animationFinished()) {
            state = 0;
            playAnimation(anims.PEN_STAND);
            timer.reset();
        }
        break;
    case 10:
        if (animationFinished()) {
            state = 8;
            playAnimation(anims.PEN_LOOK);
            turnAround();
            timer.reset();
            counter += 1;
        }
        break;
    case 12:
    case 13:
    case 14:
    case 15:
        atTheBody(*this, anims, 12);
        return;
    default:
        return;
    }
    // A crashed pen lying on the floor does not notice the body.
    if (acted != 4 && acted != 5 && acted != 6 && bodyNear(*owner)) {
        state = 12;
        counter = 0;
        owner->velocity.x = 0.0f;
    }
}

cBlackPen::cBlackPen()
{
    animId = enemyAnimations.blackPen.PEN_RUN;
    state = 0;
    counter = 20;
    direction = FACING_RIGHT;
}

void cBlackPen::update()
{
    const cPenAnimations& anims = enemyAnimations.blackPen;
    bool checkBody = false;
    switch (state) {
    case 0:
        counter += 1;
        owner->velocity.x = direction == FACING_RIGHT ? 1.0f : -1.0f;
        if (walksIntoWall(*this)) {
            if (counter < TOO_SOON_UPDATES) {
                state = 4;
                playAnimation(anims.PEN_CRASH);
            } else {
                state = 2;
                playAnimation(anims.PEN_TURN);
            }
            counter = 0;
            owner->velocity.x = 0.0f;
        }
        // A ledge wins over a wall met in the same update.
        if (gCollisionWorld && gCollisionWorld->isGapAhead(*owner)) {
            state = 1;
            playAnimation(anims.PEN_STAND);
            counter = 0;
            owner->velocity.x = 0.0f;
        }
        checkBody = true;
        break;
    case 1:
        if (++counter == WAIT_UPDATES) {
            playAnimation(anims.PEN_TURN);
            state = 2;
            counter = 0;
        }
        checkBody = true;
        break;
    case 2:
        if (animationFinished()) {
            playAnimation(anims.PEN_RUN);
            state = 0;
            turnAround();
        }
        break;
    case 4:
        if (crashChain(*this, anims))
            state = 5;
        break;
    case 5:
        if (++counter == DAZED_UPDATES) {
            state = 6;
            playAnimation(anims.PEN_RECOVER);
            counter = 0;
        }
        break;
    case 6:
        if (animationFinished()) {
            state = 0;
            counter = 0;
            playAnimation(anims.PEN_RUN);
        }
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        atTheBody(*this, anims, 7);
        break;
    default:
        break;
    }
    if (checkBody && bodyNear(*owner)) {
        state = 7;
        counter = 0;
        owner->velocity.x = 0.0f;
    }
}
