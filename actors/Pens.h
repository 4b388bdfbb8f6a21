#pragma once
#include "actors/Behaviors.h"

// Stands guard looking both ways, charges a player it sees in the band in front of it,
// crashes into walls, and searches after losing the player.
class cRedPen : public cBehaviors {
public:
    cRedPen();
    void update() override;
    void onSpawn() override;

    int sightX = 0;
    int sightY = 0;
    int sightW = 0;
    int sightH = 0;

private:
    void computeSight();
    bool playerInSight() const;
    bool seesPlayer() const;
};

// Walks back and forth, waits at ledges, turns at walls, and is stunned by a wall it meets
// too soon after its last turn.
class cBlackPen : public cBehaviors {
public:
    cBlackPen();
    void update() override;
};
