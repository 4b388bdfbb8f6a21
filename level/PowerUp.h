#pragma once
#include <cstdint>

#include "level/Trigger.h"

class cParticleEffect;

// A trigger shown as a rising column of particles in its colour. The colour is only the
// look; the callback decides what touching it does.
class cPowerUp : public cTrigger {
public:
    cPowerUp(uint32_t colour, float x, float y, Callback newCallback);

    // Moves the circle and the particle column with it.
    void setCircle(float x, float y, float radius) override;

    // Held by the particle store, which drops it at the next level load.
    cParticleEffect* look = nullptr;
};

// Callbacks of the coloured power-ups: each gives the player its power-up.
void powerUpGreen();
void powerUpRed();
void powerUpBrown();
