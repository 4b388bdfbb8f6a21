#pragma once
#include <cstdint>

#include "actors/Entity.h"
#include "base/AutoList.h"
#include "base/Timer.h"
#include "engine/Colours.h"

class cParticleEffect;

inline constexpr int PLAYER_TRAIL_COUNT = 5;
inline constexpr float PLAYER_SPEED = 5.0f;
// The walking frames are 48 pixels wide, the death frames 110.
inline constexpr int DEATH_SHIFT_LEFT = 52;
// The dig power-up.
inline constexpr uint32_t COLOUR_BROWN_POWER = 0xFFAA5500u;

// The character the user steers: a stand-still timer that recharges the crayon, a timed
// power-up shown as a tint, a fire trail while invincible, and the life lost on death.
class cPlayer : public cEntity, public cAutoList<cPlayer> {
public:
    cPlayer(int id, int animId);
    ~cPlayer() override;

    void update() override;
    void pauseAnimation() override;
    void resumeAnimation() override;
    void restartAnimation() override;
    void draw() override;
    void setDead(bool nowDead) override;

    // Starts, refreshes or ends (white) a power-up; any colour but white refills the crayon.
    void setPowerUp(uint32_t colour);
    // Seconds of power-up left, never negative.
    float powerUpRemaining() const;

    cTimer standTimer;
    cTimerEx powerUpTimer;
    int jumpSound = 0;
    int powerUpSound = 0;
    uint32_t powerColour = COLOUR_WHITE;
    int trailCount = PLAYER_TRAIL_COUNT;
    cParticleEffect* trails[PLAYER_TRAIL_COUNT] = {};

private:
    void placeTrails();
};
