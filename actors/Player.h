#pragma once
#include <cstdint>

#include "actors/Entity.h"
#include "app/AutoList.h"
#include "engine/Colours.h"

// The character the user steers. For now only what the collision rules and the power-up
// triggers read: the power-up colour and the jump sound.
class cPlayer : public cEntity, public cAutoList<cPlayer> {
public:
    cPlayer(int id, int animId);
    ~cPlayer() override;

    // Records the power-up; its timing, tint and crayon refill come with the player proper.
    void setPowerUp(uint32_t colour);

    int jumpSound = 0;
    uint32_t powerColour = COLOUR_WHITE;
};
