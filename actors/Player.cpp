/*
 * Runs the player's timed colour power-up, its fire trail and its life accounting. The constructor
 * builds one particle effect per kTrails row. update runs the entity and level triggers, moves and
 * animates the trail only under red, and goes back to white when the timer runs out. draw layers
 * the trail around the figure. setPowerUp sets the tint, speed and timer, and refills the crayon.
 * The destructor also clears the session's pointers to this player.
 */
#include "actors/Player.h"

#include "actors/LevelHooks.h"
#include "actors/PlaySession.h"
#include "actors/TileDrawer.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/ParticleEffect.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"

namespace {

// Settings for one trail effect, copied field by field into it in the constructor.
struct TrailLook {
    uint32_t colour;
    uint8_t fadeBase;
    uint8_t jitter;
    int spawnWidth;
    float initialSpeed;
    int minAngle;
    int maxAngle;
    uint32_t particles;
};

// Row order matters: draw puts rows 0 to 2 behind the figure and rows 3 and 4 in front, and the
// spawn width narrows from 40 to 20 pixels along the rows.
constexpr TrailLook kTrails[PLAYER_TRAIL_COUNT] = {
    { COLOUR_GREY, 2, 15, 40, 2.0f, 80, 100, 50 },
    { COLOUR_RED, 3, 10, 35, 1.3f, 85, 95, 70 },
    { COLOUR_ORANGE, 4, 10, 30, 1.7f, 85, 95, 45 },
    { COLOUR_YELLOW, 5, 10, 25, 2.0f, 85, 95, 30 },
    { COLOUR_WHITE, 8, 0, 20, 2.5f, 85, 95, 10 },
};

// The fire rises from the feet.
constexpr float TRAIL_OFFSET_X = 7.0f;
constexpr float TRAIL_OFFSET_Y = 72.0f;

// Seconds for each timed colour. Any other colour gets -1, so setPowerUp leaves the timer as its
// KEEP_DURATION reset set it.
float durationFor(uint32_t colour)
{
    switch (colour) {
    case COLOUR_RED:
        return 10.0f;
    case COLOUR_GREEN:
        return 25.0f;
    case COLOUR_PURPLE:
        return 20.0f;
    case COLOUR_BROWN_POWER:
        return 25.0f;
    case COLOUR_YELLOW:
        return 100.0f;
    default:
        return -1.0f;
    }
}

} // namespace

cPlayer::cPlayer(int id, int animId)
    : cEntity(id, animId)
{
    powerUpTimer.stopAndClear();
    // Without a graphics service the effects are built with region 0.
    int region = 0;
    if (gGraphics)
        region = gGraphics->getTextureManager()->loadRegion("particle02.png", cTexRect {});
    for (int i = 0; i < trailCount; ++i) {
        const TrailLook& look = kTrails[i];
        auto* trail = new cParticleEffect(0, region);
        trail->setCameraRelative(true);
        trail->setAnimated(false);
        trail->jitterEveryUpdate = false;
        trail->rotationBase = 0;
        trail->rotationRange = 180;
        trail->setColour(look.colour);
        trail->fadeBase = look.fadeBase;
        trail->jitter = look.jitter;
        trail->setSpawnArea(0, 0, look.spawnWidth, 1);
        trail->initialSpeed = look.initialSpeed;
        trail->minAngle = look.minAngle;
        trail->maxAngle = look.maxAngle;
        trail->setParticleCount(look.particles);
        trails[i] = trail;
    }
}

cPlayer::~cPlayer()
{
    // The pointer is taken by reference so each slot is nulled after its effect is deleted.
    for (cParticleEffect*& trail : trails) {
        delete trail;
        trail = nullptr;
    }
    // Screens delete every entity without knowing which one was the player; the state
    // manager must not go on pointing at a player that is gone.
    if (cPlaySession* session = playSession()) {
        if (session->player == this)
            session->player = nullptr;
        if (session->player2 == this)
            session->player2 = nullptr;
    }
}

void cPlayer::placeTrails()
{
    for (cParticleEffect* trail : trails)
        trail->placeAt(sprite->getX() + TRAIL_OFFSET_X, sprite->getY() + TRAIL_OFFSET_Y);
}

void cPlayer::setPowerUp(uint32_t colour)
{
    // This runs before the same-colour check, so picking up the colour already held still refills
    // the crayon and restarts the timer.
    if (colour != COLOUR_WHITE) {
        if (cPlaySession* session = playSession())
            session->blockDrawer.reset(KEEP_CAPACITY);
        powerUpTimer.resetWithDuration(KEEP_DURATION);
    }
    // Same colour: tint, speed and trails stay as they are.
    if (colour == powerColour)
        return;
    powerColour = colour;
    sprite->setColour(colour);
    speed = PLAYER_SPEED;
    placeTrails();
    for (cParticleEffect* trail : trails)
        trail->restartAnimation();

    if (colour == COLOUR_WHITE) {
        powerUpTimer.stopAndClear();
        return;
    }
    // For yellow the timer is reset to 100 seconds; for white the code has already returned above.
    const float seconds = durationFor(colour);
    if (seconds > 0.0f)
        powerUpTimer.resetWithDuration(seconds);
}

float cPlayer::powerUpRemaining() const
{
    // For a 10-second duration with 12.5 seconds elapsed this is -2.5, returned as 0.
    const float left = powerUpTimer.duration - powerUpTimer.elapsed();
    return left > 0.0f ? left : 0.0f;
}

void cPlayer::update()
{
    cEntity::update();
    if (gLevelHooks)
        gLevelHooks->touchTriggers(*this);
    // The trail is placed and animated only under red, the only colour draw shows it for.
    if (powerColour == COLOUR_RED) {
        placeTrails();
        for (cParticleEffect* trail : trails)
            trail->update();
    }
    // Checked every update. setPowerUp(COLOUR_WHITE) stops the timer and untints without touching
    // the crayon.
    if (powerColour != COLOUR_WHITE && powerUpTimer.duration - powerUpTimer.elapsed() <= 0.0f)
        setPowerUp(COLOUR_WHITE);
}

void cPlayer::draw()
{
    if (powerColour != COLOUR_RED) {
        cEntity::draw();
        return;
    }
    // The fire is partly behind the figure and partly in front of it.
    trails[0]->draw();
    trails[1]->draw();
    trails[2]->draw();
    cEntity::draw();
    trails[3]->draw();
    trails[4]->draw();
}

void cPlayer::setDead(bool nowDead)
{
    // A second setDead(true) returns here, so one death costs only one life.
    if (nowDead == dead)
        return;
    cEntity::setDead(nowDead);
    if (!dead)
        return;
    jumping = false;
    standTimer.stopAndClear();
    powerUpTimer.stopAndClear();
    if (cPlaySession* session = playSession())
        --session->lives;
    height -= 2;
    // On a flipped sprite the sprite moves left by DEATH_SHIFT_LEFT (52) pixels while `left` grows
    // by the same amount.
    if (sprite->flipped) {
        sprite->setX(sprite->getX() - float(DEATH_SHIFT_LEFT));
        left += DEATH_SHIFT_LEFT;
    }
    // The death explosion is started a second time on purpose.
    if (playSession() && playSession()->effectsAudible() && gAudio)
        gAudio->play(0);
}

void cPlayer::pauseAnimation()
{
    sprite->pauseAnimation();
    standTimer.pause();
    powerUpTimer.pause();
}

void cPlayer::resumeAnimation()
{
    sprite->resumeAnimation();
    // Only a stopped timer is resumed, so a timer that was not paused is left running untouched.
    if (standTimer.isStopped())
        standTimer.resume();
    if (powerUpTimer.isStopped())
        powerUpTimer.resume();
}

void cPlayer::restartAnimation()
{
    sprite->restartAnimation();
    // Restarting the animation also restarts the stand-still count. The power-up timer keeps
    // going.
    standTimer.reset();
}
