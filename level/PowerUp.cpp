/*
 * Makes a trigger that the player sees as a column of particles rising in one colour, and provides
 * the callbacks that hand the player a coloured power-up. The column is built once in the
 * constructor, and setCircle moves it along with the trigger's circle. givePowerUp gives the
 * player the colour and plays the pick-up sound only when the colour actually changes.
 */
#include "level/PowerUp.h"

#include "actors/Player.h"
#include "engine/Audio.h"
#include "engine/Colours.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "level/LevelSession.h"

namespace {

constexpr int COLUMN_HALF_WIDTH = 10;
constexpr int COLUMN_WIDTH = 2 * COLUMN_HALF_WIDTH;
constexpr int STRAIGHT_UP = 90;
constexpr uint8_t COLUMN_FADE = 5;
constexpr float COLUMN_SPEED = 2.0f;
constexpr uint32_t COLUMN_PARTICLES = 50;
constexpr uint32_t COLOUR_BROWN = 0xFFAA5500;

// Centres a 20 × 20 spawn square on the truncated point; for example, x 100.7 and y 50 put the
// square at 90, 40.
void placeColumn(cParticleEffect* look, float x, float y)
{
    look->setSpawnArea(
        truncToInt(x) - COLUMN_HALF_WIDTH, truncToInt(y) - COLUMN_HALF_WIDTH, COLUMN_WIDTH, COLUMN_WIDTH);
}

void givePowerUp(uint32_t colour)
{
    cLevelSession* session = levelSession();
    if (!session || !session->player)
        return;
    // The trigger fires on every frame the player stands in the column; only taking it sounds.
    if (gAudio && session->player->powerColour != colour)
        gAudio->playCue("powerup.wav");
    session->player->setPowerUp(colour);
}

} // namespace

cPowerUp::cPowerUp(uint32_t colour, float x, float y, Callback newCallback)
    : cTrigger(x, y, newCallback)
{
    // Without graphics the power-up still works as a trigger. look stays null, and setCircle
    // checks for that.
    if (!gGraphics)
        return;
    look = gGraphics->getParticleManager()->loadEffect("Particle01.png");
    look->setColour(colour);
    look->setAnimated(false);
    placeColumn(look, x, y);
    look->setCameraRelative(true);
    // Equal minimum and maximum angles make every particle rise straight up.
    look->minAngle = STRAIGHT_UP;
    look->maxAngle = STRAIGHT_UP;
    look->fadeBase = COLUMN_FADE;
    look->initialSpeed = COLUMN_SPEED;
    look->setParticleCount(COLUMN_PARTICLES);
}

void cPowerUp::setCircle(float x, float y, float radius)
{
    cTrigger::setCircle(x, y, radius);
    if (look)
        placeColumn(look, x, y);
}

void powerUpGreen()
{
    givePowerUp(COLOUR_GREEN);
}

void powerUpRed()
{
    givePowerUp(COLOUR_RED);
}

void powerUpBrown()
{
    givePowerUp(COLOUR_BROWN);
}
