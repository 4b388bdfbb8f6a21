/*
 * Implements the shared enemy-behaviour base and three grey enemies, each a small state machine
 * advanced by one update() call per frame. The base keeps the driven enemy in owner, plus the
 * current animation id, a state number, a facing and a timer, and reaches the sprite through
 * owner. The state machines use the helpers playAnimation, turnAround and animationFinished. The
 * spider swings on the sine of a growing angle and plays a turn animation at each end of the
 * swing. The plane steps sideways and turns at walls reported by gCollisionWorld, and the chalk
 * cycles through wait, drop, rest and rise.
 */
#include "actors/Behaviors.h"

#include "actors/CollisionWorld.h"
#include "actors/Enemy.h"
#include "engine/AnimationManager.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/Sprite.h"

#include <cmath>

// The global id table; the constructors read it for the starting animation and each update reads
// it again whenever a state switches animation.
cEnemyAnimations enemyAnimations;

// Both stay null until connect(); the accessors below then fall back to the graphics service's
// stores.
cTextureManager* cBehaviors::textures = nullptr;
cAnimationManager* cBehaviors::animations = nullptr;

namespace {

constexpr float ANGLE_STEP = 0.01f;
constexpr float FULL_TURN = 6.283185f;
constexpr float QUARTER_TURN = 1.570796f;
constexpr float THREE_QUARTER_TURN = 4.712389f;
constexpr float MAX_SWING = 1.047198f; // 60 degrees either way
constexpr float TAPE_LENGTH = 300.0f;
constexpr float SPIDER_RADIUS = 25.0f;
constexpr float SPIDER_HALF_WIDTH = 40.0f;
constexpr float SPIDER_HALF_HEIGHT = 350.0f;

constexpr float PLANE_STEP = 4.0f;

constexpr float CHALK_WAIT_SECONDS = 3.0f;
constexpr float CHALK_REST_SECONDS = 2.0f;
constexpr float CHALK_DROP_SPEED = 8.0f;
constexpr float CHALK_RISE_SPEED = 3.0f;

} // namespace

cBehaviors::~cBehaviors() = default;

void cBehaviors::setOwner(cEnemy* enemy)
{
    owner = enemy;
}

void cBehaviors::onSpawn() { }

void cBehaviors::connect(cTextureManager* textureStore, cAnimationManager* animationStore)
{
    textures = textureStore;
    animations = animationStore;
}

// Prefers the store handed to connect(), otherwise asks gGraphics, and returns null when neither
// exists, so every caller must check the result.
cTextureManager* cBehaviors::textureStore()
{
    if (textures)
        return textures;
    return gGraphics ? gGraphics->getTextureManager() : nullptr;
}

cAnimationManager* cBehaviors::animationStore()
{
    if (animations)
        return animations;
    return gGraphics ? gGraphics->getAnimationManager() : nullptr;
}

// animId is recorded even without an owner; with one, the sprite switches image and its animation
// starts over from the first frame.
void cBehaviors::playAnimation(int id)
{
    animId = id;
    if (!owner)
        return;
    owner->sprite->setImage(id);
    owner->sprite->restartAnimation();
}

// The sprite is flipped only when there is an owner, but the facing always swaps between
// FACING_LEFT and FACING_RIGHT.
void cBehaviors::turnAround()
{
    if (owner)
        owner->sprite->flipped = !owner->sprite->flipped;
    direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
}

bool cBehaviors::animationFinished() const
{
    cAnimationManager* store = animationStore();
    // With no owner or no store there is nothing to measure, so it reports not finished and a
    // waiting state machine keeps waiting.
    if (!owner || !store)
        return false;
    const cAnimationState& shown = owner->sprite->getAnimationState();
    if (!shown.paused)
        return false;
    const size_t frames = store->findAnimation(owner->sprite->getImage()).frames.size();
    // An animation with no frames counts as finished; otherwise the paused sprite must sit on its
    // last frame, e.g. with 6 frames frameIndex 5 gives 5 + 1 >= 6, true, while a pause on frame 3
    // gives false.
    return frames == 0 || shown.frameIndex + 1 >= frames;
}

cGreyTapeSpider::cGreyTapeSpider()
{
    animId = enemyAnimations.SPIDER_A;
    direction = FACING_RIGHT;
}

// Puts the enemy's centre at the tape's end for the given rotation: rotation 0 hangs it straight
// below the pivot at pivotY + length, and rotation 0.5 with length 300 gives about pivotX + 143.8,
// pivotY + 263.3.
void cGreyTapeSpider::placeCircle(float rotation)
{
    owner->centreX = std::sin(rotation) * TAPE_LENGTH + pivotX;
    owner->centreY = std::cos(rotation) * length + pivotY;
    owner->left = 0;
    owner->top = 0;
    owner->width = 0;
    owner->height = 0;
}

// Fixes the pivot from the enemy's position at this call, offset by the half sizes, so the enemy
// must already stand at its spawn point; enemy must not be null.
void cGreyTapeSpider::setOwner(cEnemy* enemy)
{
    owner = enemy;
    pivotX = enemy->getX() + SPIDER_HALF_WIDTH;
    pivotY = enemy->getY() + SPIDER_HALF_HEIGHT;
    length = TAPE_LENGTH;
    placeCircle(enemy->sprite->rotation);
    owner->radius = SPIDER_RADIUS;
}

void cGreyTapeSpider::update()
{
    // angle rises by 0.01 per update and restarts at 0 after about 629 updates; the rotation,
    // sin(angle) scaled by MAX_SWING, therefore swings smoothly between -60 and +60 degrees.
    angle += ANGLE_STEP;
    if (angle >= FULL_TURN)
        angle = 0.0f;
    owner->sprite->rotation = std::sin(angle) * MAX_SWING;
    placeCircle(owner->sprite->rotation);

    // States 0 and 1 swing, and states 2 and 3 wait for a turn animation to end. Between a quarter
    // and three quarters of the cycle sin(angle) falls, so the spider moves left; past three
    // quarters it rises again and the spider moves right.
    switch (state) {
    case 0:
    case 1:
        if (direction == FACING_RIGHT && angle > QUARTER_TURN && angle < THREE_QUARTER_TURN) {
            direction = FACING_LEFT;
            state = 3;
            playAnimation(enemyAnimations.SPIDER_TURN_A);
        } else if (direction == FACING_LEFT && angle > THREE_QUARTER_TURN) {
            direction = FACING_RIGHT;
            state = 2;
            playAnimation(enemyAnimations.SPIDER_TURN_B);
        }
        break;
    // After the turn towards the right the spider returns to state 0 with SPIDER_A; after the turn
    // towards the left (state 3) it goes to state 1 with SPIDER_B.
    case 2:
        if (animationFinished()) {
            state = 0;
            playAnimation(enemyAnimations.SPIDER_A);
        }
        break;
    case 3:
        if (animationFinished()) {
            state = 1;
            playAnimation(enemyAnimations.SPIDER_B);
        }
        break;
    default:
        break;
    }
}

cGreyPlane::cGreyPlane()
{
    animId = enemyAnimations.PLANE_FLY;
    direction = FACING_RIGHT;
}

void cGreyPlane::update()
{
    switch (state) {
    // State 0 flies; on touching a wall on either side it enters state 1 and stops moving while
    // the turn plays. Facing and flip change only after the turn animation has finished, so the
    // next flying step goes the other way.
    case 0:
        // A fixed step per update, not scaled by the frame time.
        owner->setX(owner->getX() + (direction == FACING_RIGHT ? PLANE_STEP : -PLANE_STEP));
        // Without a collision world the plane never turns.
        if (gCollisionWorld && (gCollisionWorld->isBlockedLeft(*owner) || gCollisionWorld->isBlockedRight(*owner))) {
            state = 1;
            playAnimation(enemyAnimations.PLANE_TURN);
        }
        break;
    case 1:
        if (animationFinished()) {
            playAnimation(enemyAnimations.PLANE_FLY);
            state = 0;
            direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
            owner->sprite->flipped = !owner->sprite->flipped;
        }
        break;
    default:
        break;
    }
}

cGreyChalk::cGreyChalk()
{
    animId = enemyAnimations.CHALK_STILL;
    timer.reset();
}

void cGreyChalk::update()
{
    // State 0 holds still for CHALK_WAIT_SECONDS, 1 drops at speed 8 until grounded, 2 rests
    // CHALK_REST_SECONDS, and 3 rises at speed 3 back to restY, then the cycle repeats with the
    // timer reset; velocity only carries the direction of each move.
    switch (state) {
    case 0:
        owner->velocity = cVector2 { 0.0f, 0.0f };
        if (timer.elapsed() >= CHALK_WAIT_SECONDS) {
            state = 1;
            owner->speed = CHALK_DROP_SPEED;
            // Read here, not at spawn: the rest height is wherever the first drop starts.
            restY = owner->getY();
        }
        break;
    case 1:
        owner->velocity = cVector2 { 0.0f, 1.0f };
        // Without a collision world the chalk keeps dropping and never lands.
        if (gCollisionWorld && gCollisionWorld->isOnGround(*owner)) {
            state = 2;
            owner->velocity = cVector2 { 0.0f, 0.0f };
            timer.reset();
        }
        break;
    case 2:
        if (timer.elapsed() >= CHALK_REST_SECONDS) {
            state = 3;
            owner->speed = CHALK_RISE_SPEED;
        }
        break;
    case 3:
        owner->velocity = cVector2 { 0.0f, -1.0f };
        // Rising means y decreasing; the first update at or above restY snaps the chalk exactly
        // onto it, which removes any overshoot from the last step.
        if (owner->getY() <= restY) {
            owner->setY(restY);
            state = 0;
            timer.reset();
            owner->velocity = cVector2 { 0.0f, 0.0f };
            owner->speed = 0.0f;
        }
        break;
    default:
        break;
    }
}
