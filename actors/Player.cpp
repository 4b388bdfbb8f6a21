#include "actors/Player.h"

cPlayer::cPlayer(int id, int animId)
    : cEntity(id, animId)
{
}

cPlayer::~cPlayer() = default;

void cPlayer::setPowerUp(uint32_t colour)
{
    powerColour = colour;
}
