/*
 * Handles the base actor's movement, box and death. The sprite holds the position; every setter
 * moves the sprite first, then rebuilds the integer box and centre from it. Width, height and
 * radius are taken from the sprite at construction. update adds acceleration, the red speed-up and
 * a one-frame push, scales the step by frame time and pulls back the velocity share past the left
 * or top edge. setDead swaps in the death animation, bursts particles in the sprite's colour,
 * greys the sprite and starts the death timer.
 */
#include "actors/Entity.h"

#include "actors/EntityManager.h"
#include "actors/PlaySession.h"
#include "actors/Player.h"
#include "engine/Audio.h"
#include "engine/Colours.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/Services.h"
#include "engine/SpriteManager.h"

namespace {

constexpr float RED_SPEED_UP = 1.5f;
constexpr uint32_t DEAD_TINT = COLOUR_GREY;

} // namespace

cEntity::cEntity(int newId, int animId)
    : id(newId)
    , animIdle(animId)
    , animWalk(animId)
    , animJump(animId)
    , animDeath(animId)
{
    // The sprite comes from the shared store, so an entity manager with a sprite store must exist
    // before any entity is made.
    sprite = cEntityManager::sharedSpriteManager()->createSprite(animId);
    deathTimer.stopAndClear();

    left = truncToInt(sprite->getX());
    top = truncToInt(sprite->getY());
    width = truncToInt(sprite->getWidth());
    // The box is one pixel taller than the sprite, and the halves use integer division. A 47-wide
    // sprite gets centre left + 23 and radius 23.
    height = truncToInt(sprite->getHeight()) + 1;
    centreX = static_cast<float>(left + width / 2);
    centreY = static_cast<float>(top + height / 2);
    radius = static_cast<float>(width / 2);

    if (gGraphics) {
        deathBurst = gGraphics->getParticleManager()->loadEffect("particle01.png");
        deathBurst->setAnimated(false);
        deathBurst->setCameraRelative(true);
        deathBurst->jitterEveryUpdate = true;
        deathBurst->jitter = 15;
        deathBurst->fadeBase = 2;
        deathBurst->minAngle = 0;
        deathBurst->maxAngle = 360;
        deathBurst->initialSpeed = 4.0f;
        deathBurst->oneShot = true;
        deathBurst->visible = false;
        deathBurst->setParticleCount(400);
    }
}

cEntity::~cEntity() = default;

// At a steady 60 Hz, elapsed is about 1/60 and the factor is 1. A 1/30-second frame doubles every
// step.
float cEntity::scaleToFrame(float value)
{
    if (!gGraphics)
        return value;
    return value * gGraphics->getFrameTimer()->elapsed() * 60.0f;
}

void cEntity::update()
{
    velocity.x += scaleToFrame(accelX);

    // The red power-up speeds up the player's own walking, not what pushes it.
    float speedUp = 1.0f;
    const cPlaySession* session = playSession();
    if (session && session->player == this && session->player->powerColour == COLOUR_RED)
        speedUp = RED_SPEED_UP;

    cVector2 step { velocity.x * speedUp, velocity.y };
    // The push is spent in one update. It joins the step and is multiplied by speed but not by the
    // speed-up, then it is zeroed.
    if (pushX != 0.0f) {
        step.x += pushX;
        pushX = 0.0f;
    }
    const float dx = scaleToFrame(step.x * speed);
    const float dy = scaleToFrame(step.y * speed);
    placeAt(sprite->getX() + dx, sprite->getY() + dy);

    // The level's left and top edges stop the velocity's share of the step only.
    const float x = sprite->getX();
    const float y = sprite->getY();
    // With no push, x 1, velocity.x -1 and speed 4, the step lands at -3 and the pull-back of 4
    // returns it to 1. A push's share of the step is not pulled back.
    if (x < 0.0f)
        setX(x + scaleToFrame(-speed * velocity.x * speedUp));
    if (y < 0.0f)
        setY(y + scaleToFrame(-speed * velocity.y));

    sprite->rotation += scaleToFrame(spin);
    sprite->update();
}

void cEntity::pauseAnimation()
{
    sprite->pauseAnimation();
}

void cEntity::resumeAnimation()
{
    sprite->resumeAnimation();
}

void cEntity::restartAnimation()
{
    sprite->restartAnimation();
}

void cEntity::recomputeBox()
{
    left = truncToInt(sprite->getX()) + boxOffsetX;
    top = truncToInt(sprite->getY()) + boxOffsetY;
    centreX = static_cast<float>(left + width / 2);
    centreY = static_cast<float>(top + height / 2);
}

void cEntity::setPosition(float x, float y)
{
    sprite->setPosition(x, y);
    recomputeBox();
}

void cEntity::placeAt(float x, float y)
{
    sprite->placeAt(x, y);
    recomputeBox();
}

float cEntity::getX() const
{
    return sprite->getX();
}

void cEntity::setX(float x)
{
    sprite->setX(x);
    left = truncToInt(x) + boxOffsetX;
    centreX = static_cast<float>(left + width / 2);
}

float cEntity::getY() const
{
    return sprite->getY();
}

void cEntity::setY(float y)
{
    sprite->setY(y);
    top = truncToInt(y) + boxOffsetY;
    centreY = static_cast<float>(top + height / 2);
}

void cEntity::drawAt(float x, float y)
{
    sprite->drawAt(x, y);
}

void cEntity::draw()
{
    sprite->draw();
}

bool cEntity::isDead() const
{
    return dead;
}

void cEntity::setDead(bool nowDead)
{
    // Setting the current value again does nothing, so there is no second burst or sound. Reviving
    // only stops the timer and leaves the death image and grey tint.
    if (nowDead == dead)
        return;
    dead = nowDead;
    if (!nowDead) {
        deathTimer.stopAndClear();
        return;
    }
    sprite->setImage(animDeath);
    sprite->resumeAnimation();
    if (deathBurst) {
        deathBurst->setPosition(centreX, centreY);
        // The burst takes the sprite's colour before the grey tint replaces it.
        deathBurst->setColour(sprite->getColour());
        deathBurst->restartAnimation();
        deathBurst->visible = true;
    }
    sprite->setColour(DEAD_TINT);
    deathTimer.reset();
    if (playSession() && playSession()->effectsAudible() && gAudio)
        gAudio->play(0);
}
