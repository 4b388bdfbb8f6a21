/*
 * Runs the state machines behind the two pens, once per enemy update through its behaviour. The
 * black pen patrols, turns at a wall and waits at a ledge; it crashes into a daze when it meets a
 * wall within 20 updates of the last one. The red pen stands guard, turning after each two
 * seconds, and charges when the player is in the 600 by 90 band ahead of it and a clear line of
 * cells joins them. After charging it brakes, searches by turning and gives up. Both switch to the
 * same wait and hop once the dead player lies within 20 pixels. The wall, ground, gap and
 * line-of-sight tests all answer no without gCollisionWorld.
 */
#include "actors/Pens.h"

#include "actors/CollisionWorld.h"
#include "actors/Enemy.h"
#include "actors/PlaySession.h"
#include "actors/Player.h"
#include "engine/Services.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The band's bottom lines up with the bottom of the pen's 96-pixel height, so its top is y + 96 -
// 90.
constexpr int SIGHT_WIDTH = 600;
constexpr int SIGHT_HEIGHT = 90;
constexpr float PEN_WIDTH = 48.0f;
constexpr float PEN_HEIGHT = 96.0f;
constexpr int SPAWN_NARROWING = 3;
constexpr float BODY_NEAR = 20.0f;
constexpr float HOP = -0.5f;
// These counts are updates; the red pen's timings below are seconds on its timer.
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
    const cPlaySession* session = playSession();
    return session ? session->player : nullptr;
}

// Only a dead player counts, and both top-left corners must be within 20 pixels on each axis.
bool bodyNear(const cEnemy& pen)
{
    const cPlayer* player = thePlayer();
    return player && player->isDead() && std::fabs(player->getX() - pen.getX()) < BODY_NEAR
        && std::fabs(player->getY() - pen.getY()) < BODY_NEAR;
}

// Needs a player; the at-body states are entered only after bodyNear has found one. A pen at the
// player's own x counts as left of the body, so facing right there makes it turn.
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

// Cells are 32 pixels wide and counted from one: x 0 to 31 is cell 1, x 32 is cell 2 and x -1 is
// cell 0.
float cellOf(float pixels)
{
    return std::floor(pixels / 32.0f) + 1.0f;
}

// The crash, the shake and the fall, one after another; true on the update it ends dazed.
bool crashChain(cBehaviors& pen, const cPenAnimations& anims)
{
    // Each link waits for the previous animation to finish. An animation outside the chain leaves
    // the pen as it is.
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

struct BodyStates {
    int arrive;
    int turning;
    int waiting;
    int hopping;
};

constexpr BodyStates RED_BODY { RED_PEN_AT_BODY, RED_PEN_BODY_TURN, RED_PEN_BODY_WAIT, RED_PEN_BODY_HOP };
constexpr BodyStates BLACK_BODY { BLACK_PEN_AT_BODY, BLACK_PEN_BODY_TURN, BLACK_PEN_BODY_WAIT, BLACK_PEN_BODY_HOP };

// This is a range test, so the four state numbers must run arrive, turning, waiting, hopping with
// no other state between them.
bool isAtTheBody(int state, const BodyStates& body)
{
    return state >= body.arrive && state <= body.hopping;
}

// The last moments beside the player's body, the same for both pens from the arrival on.
void atTheBody(cBehaviors& pen, const cPenAnimations& anims, const BodyStates& body)
{
    cEnemy& owner = *pen.owner;
    // The arrival lasts one update. In it the pen either turns to face the body first or starts
    // waiting at once.
    if (pen.state == body.arrive) {
        if (facingAwayFromBody(pen)) {
            pen.playAnimation(anims.PEN_TURN);
            pen.state = body.turning;
        } else {
            pen.playAnimation(anims.PEN_STAND);
            pen.state = body.waiting;
            pen.counter = 0;
        }
    } else if (pen.state == body.turning) {
        if (pen.animationFinished()) {
            pen.playAnimation(anims.PEN_STAND);
            pen.state = body.waiting;
            pen.turnAround();
            pen.counter = 0;
        }
    } else if (pen.state == body.waiting) {
        if (++pen.counter == WAIT_UPDATES) {
            pen.playAnimation(anims.PEN_ALERT);
            pen.state = body.hopping;
            owner.velocity.y = HOP;
        }
    } else if (pen.state == body.hopping) {
        // Another hop starts only on the ground and when not rising, so each hop lands before the
        // next.
        if (onGround(owner) && owner.velocity.y >= 0.0f) {
            pen.playAnimation(anims.PEN_ALERT);
            owner.velocity.y = HOP;
        }
    }
}

const cPenAnimations& redAnims()
{
    return enemyAnimations.redPen;
}

const cPenAnimations& blackAnims()
{
    return enemyAnimations.blackPen;
}

} // namespace

cRedPen::cRedPen()
{
    animId = enemyAnimations.redPen.PEN_RUN;
    state = RED_PEN_GUARD;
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
    // Facing right, the band starts at the pen's right edge; facing left, it ends at the pen's
    // left edge. A pen at x 300 sees 348 to 948 facing right or -300 to 300 facing left.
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

bool cRedPen::isWatching() const
{
    return state == RED_PEN_GUARD || state == RED_PEN_BRAKE || state == RED_PEN_SEARCH;
}

cBox cRedPen::visibleSight(int facing) const
{
    const float penX = owner->getX();
    const float penY = owner->getY();
    const bool right = facing == FACING_RIGHT;
    const int left = right ? truncToInt(penX + PEN_WIDTH) : truncToInt(penX - float(SIGHT_WIDTH));
    cBox band { left, truncToInt(penY + PEN_HEIGHT - float(SIGHT_HEIGHT)), SIGHT_WIDTH, SIGHT_HEIGHT };
    if (!gCollisionWorld)
        return band;
    // seesPlayer() looks from the cell the player's left edge is in (counted from one), so
    // the band ends at the left edge of the first such cell a wall hides. Its line tests
    // every cell from that one to two short of the pen's, so a column is hidden once any
    // cell between it and the pen's next but one is solid: one walk out from the pen finds
    // the first, and the band ends there or at its own first column, whichever is further.
    const int penColumn = int(cellOf(penX));
    const int penRow = int(cellOf(penY));
    const int end = band.x + band.w;
    if (right) {
        const int first = int(cellOf(float(band.x)));
        // Facing right, a pen at x 100 is in column 4 and its band runs from 148 to 748, starting
        // in column 5. If column 8 is the first solid one from column 6 on, the band is cut to 148
        // to 224.
        for (int column = penColumn + 2; (column - 1) * 32 < end; ++column)
            if (gCollisionWorld->isSolid(column, penRow)) {
                const int hidden = std::max(column, first);
                if ((hidden - 1) * 32 < end)
                    band.w = std::max(0, (hidden - 1) * 32 - band.x);
                break;
            }
    } else {
        const int first = int(cellOf(float(end - 1)));
        // Facing left, a pen at x 400 is in column 13 and its band runs from -200 to 400. If
        // column 9 is the first solid one from column 11 down, the band becomes 288 to 400.
        for (int column = penColumn - 2; column * 32 > band.x; --column)
            if (gCollisionWorld->isSolid(column, penRow)) {
                const int hidden = std::min(column, first);
                if (hidden * 32 > band.x) {
                    band.x = std::min(end, hidden * 32);
                    band.w = end - band.x;
                }
                break;
            }
    }
    return band;
}

// The band test alone ignores walls; the line test between the two top-left cells decides whether
// the player is seen.
bool cRedPen::seesPlayer() const
{
    if (!playerInSight() || !gCollisionWorld)
        return false;
    const cPlayer* player = thePlayer();
    return gCollisionWorld->isLineClear(
        cellOf(player->getX()), cellOf(player->getY()), cellOf(owner->getX()), cellOf(owner->getY()));
}

// On true the pen is already alerted, so callers make no transition of their own that update.
bool cRedPen::spotPlayer()
{
    if (!seesPlayer())
        return false;
    state = RED_PEN_ALERT;
    playAnimation(redAnims().PEN_ALERT);
    return true;
}

// Every state entered through here restarts the timer. The crash entry does not, since crash()
// reads no timer and the daze resets it.
void cRedPen::enter(int next, int animation)
{
    state = next;
    playAnimation(animation);
    timer.reset();
}

void cRedPen::guard()
{
    if (!spotPlayer() && timer.elapsed() >= GUARD_TURN_SECONDS)
        enter(RED_PEN_GUARD_TURN, redAnims().PEN_TURN);
}

void cRedPen::guardTurn()
{
    if (animationFinished()) {
        turnAround();
        enter(RED_PEN_GUARD, redAnims().PEN_STAND);
    }
}

void cRedPen::alert()
{
    if (animationFinished())
        enter(RED_PEN_CHARGE, redAnims().PEN_RUN);
}

void cRedPen::charge()
{
    owner->speed = CHARGE_SPEED;
    owner->velocity.x = direction == FACING_RIGHT ? 1.0f : -1.0f;
    // The timer counts from the last update the player was in the band, walls or not. The charge
    // therefore runs on for 0.8 seconds after the player leaves the band.
    if (playerInSight())
        timer.reset();
    if (walksIntoWall(*this)) {
        owner->velocity.x = 0.0f;
        state = RED_PEN_CRASH;
        playAnimation(redAnims().PEN_CRASH);
    } else if (timer.elapsed() >= KEEP_CHARGING_SECONDS) {
        owner->velocity.x = 0.0f;
        enter(RED_PEN_BRAKE, redAnims().PEN_STOP);
    }
}

void cRedPen::crash()
{
    // The daze's five seconds count from the end of the fall, not from the wall.
    if (crashChain(*this, redAnims())) {
        state = RED_PEN_DAZED;
        timer.reset();
    }
}

void cRedPen::dazed()
{
    if (timer.elapsed() >= RED_DAZED_SECONDS)
        enter(RED_PEN_RECOVER, redAnims().PEN_RECOVER);
}

void cRedPen::recover()
{
    if (animationFinished())
        startSearch();
}

void cRedPen::brake()
{
    if (!spotPlayer() && animationFinished())
        startSearch();
}

void cRedPen::startSearch()
{
    counter = 0;
    enter(RED_PEN_SEARCH, redAnims().PEN_LOOK);
}

void cRedPen::search()
{
    // The pen looks along each facing for a second. With three turns it looks four times and gives
    // up facing the other way from where it began.
    if (spotPlayer() || timer.elapsed() < SEARCH_LOOK_SECONDS)
        return;
    if (counter >= SEARCH_TURNS) {
        counter = 0;
        enter(RED_PEN_GIVE_UP, redAnims().PEN_RECOVER);
    } else {
        enter(RED_PEN_SEARCH_TURN, redAnims().PEN_SEARCH_TURN);
    }
}

void cRedPen::giveUp()
{
    if (animationFinished())
        enter(RED_PEN_GUARD, redAnims().PEN_STAND);
}

void cRedPen::searchTurn()
{
    if (animationFinished()) {
        turnAround();
        counter += 1;
        enter(RED_PEN_SEARCH, redAnims().PEN_LOOK);
    }
}

void cRedPen::update()
{
    // Sight is redrawn from the current facing before anything else, so a turn made this update
    // moves the band only on the next update.
    computeSight();
    if (isAtTheBody(state, RED_BODY)) {
        atTheBody(*this, redAnims(), RED_BODY);
        return;
    }
    // This is the state before the handler ran, so a pen that just went from dazed to recovering
    // still counts as down this update.
    const int acted = state;
    switch (state) {
    case RED_PEN_GUARD:
        guard();
        break;
    case RED_PEN_GUARD_TURN:
        guardTurn();
        break;
    case RED_PEN_ALERT:
        alert();
        break;
    case RED_PEN_CHARGE:
        charge();
        break;
    case RED_PEN_CRASH:
        crash();
        break;
    case RED_PEN_DAZED:
        dazed();
        break;
    case RED_PEN_RECOVER:
        recover();
        break;
    case RED_PEN_BRAKE:
        brake();
        break;
    case RED_PEN_SEARCH:
        search();
        break;
    case RED_PEN_GIVE_UP:
        giveUp();
        break;
    case RED_PEN_SEARCH_TURN:
        searchTurn();
        break;
    default:
        return;
    }
    // A crashed pen lying on the floor does not notice the body.
    const bool down = acted == RED_PEN_CRASH || acted == RED_PEN_DAZED || acted == RED_PEN_RECOVER;
    // The body check comes last and overrides whatever the handler just chose, such as a brake or
    // a search turn.
    if (!down && bodyNear(*owner)) {
        state = RED_PEN_AT_BODY;
        counter = 0;
        owner->velocity.x = 0.0f;
    }
}

cBlackPen::cBlackPen()
{
    animId = enemyAnimations.blackPen.PEN_RUN;
    state = BLACK_PEN_PATROL;
    // The count starts at 20, and walk adds one before testing it. A wall met right after spawning
    // therefore turns the pen instead of crashing it.
    counter = 20;
    direction = FACING_RIGHT;
}

bool cBlackPen::walk()
{
    // A wall, a ledge wait or a recovery each zeroes the count, so it runs from the last of these.
    // A wall met before 20 updates means a crash.
    counter += 1;
    owner->velocity.x = direction == FACING_RIGHT ? 1.0f : -1.0f;
    if (walksIntoWall(*this)) {
        if (counter < TOO_SOON_UPDATES) {
            state = BLACK_PEN_CRASH;
            playAnimation(blackAnims().PEN_CRASH);
        } else {
            state = BLACK_PEN_TURN;
            playAnimation(blackAnims().PEN_TURN);
        }
        counter = 0;
        owner->velocity.x = 0.0f;
    }
    // A ledge wins over a wall met in the same update.
    if (gCollisionWorld && gCollisionWorld->isGapAhead(*owner)) {
        state = BLACK_PEN_LEDGE_WAIT;
        playAnimation(blackAnims().PEN_STAND);
        counter = 0;
        owner->velocity.x = 0.0f;
    }
    return true;
}

bool cBlackPen::ledgeWait()
{
    if (++counter == WAIT_UPDATES) {
        playAnimation(blackAnims().PEN_TURN);
        state = BLACK_PEN_TURN;
        counter = 0;
    }
    return true;
}

void cBlackPen::turn()
{
    if (animationFinished()) {
        playAnimation(blackAnims().PEN_RUN);
        state = BLACK_PEN_PATROL;
        // The facing flips only after the turn animation ends, and the next walk sets the new
        // velocity.
        turnAround();
    }
}

void cBlackPen::crash()
{
    if (crashChain(*this, blackAnims()))
        state = BLACK_PEN_DAZED;
}

void cBlackPen::dazed()
{
    // walk left the counter at zero, so the daze lasts 300 updates. That is five seconds only at a
    // steady 60 updates per second.
    if (++counter == DAZED_UPDATES) {
        state = BLACK_PEN_RECOVER;
        playAnimation(blackAnims().PEN_RECOVER);
        counter = 0;
    }
}

void cBlackPen::recover()
{
    if (animationFinished()) {
        state = BLACK_PEN_PATROL;
        counter = 0;
        playAnimation(blackAnims().PEN_RUN);
    }
}

void cBlackPen::update()
{
    if (isAtTheBody(state, BLACK_BODY)) {
        atTheBody(*this, blackAnims(), BLACK_BODY);
        return;
    }
    // Only a patrolling or ledge-waiting black pen notices the body; a turning, crashed or
    // recovering one does not.
    bool checkBody = false;
    switch (state) {
    case BLACK_PEN_PATROL:
        checkBody = walk();
        break;
    case BLACK_PEN_LEDGE_WAIT:
        checkBody = ledgeWait();
        break;
    case BLACK_PEN_TURN:
        turn();
        break;
    case BLACK_PEN_CRASH:
        crash();
        break;
    case BLACK_PEN_DAZED:
        dazed();
        break;
    case BLACK_PEN_RECOVER:
        recover();
        break;
    default:
        break;
    }
    if (checkBody && bodyNear(*owner)) {
        state = BLACK_PEN_AT_BODY;
        counter = 0;
        owner->velocity.x = 0.0f;
    }
}
