#pragma once
#include "actors/Behaviors.h"

// The pens' states. Traces and tests read them as numbers, so the values are fixed; the
// gaps are states neither pen has.
enum RedPenState : int {
    RED_PEN_GUARD = 0,
    RED_PEN_GUARD_TURN = 1,
    RED_PEN_ALERT = 2,
    RED_PEN_CHARGE = 3,
    RED_PEN_CRASH = 4,
    RED_PEN_DAZED = 5,
    RED_PEN_RECOVER = 6,
    RED_PEN_BRAKE = 7,
    RED_PEN_SEARCH = 8,
    RED_PEN_GIVE_UP = 9,
    RED_PEN_SEARCH_TURN = 10,
    RED_PEN_AT_BODY = 12,
    RED_PEN_BODY_TURN = 13,
    RED_PEN_BODY_WAIT = 14,
    RED_PEN_BODY_HOP = 15,
};

enum BlackPenState : int {
    BLACK_PEN_PATROL = 0,
    BLACK_PEN_LEDGE_WAIT = 1,
    BLACK_PEN_TURN = 2,
    BLACK_PEN_CRASH = 4,
    BLACK_PEN_DAZED = 5,
    BLACK_PEN_RECOVER = 6,
    BLACK_PEN_AT_BODY = 7,
    BLACK_PEN_BODY_TURN = 8,
    BLACK_PEN_BODY_WAIT = 9,
    BLACK_PEN_BODY_HOP = 10,
};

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
    // Sets off the charge when the player is in sight; true if it did.
    bool spotPlayer();

    void guard();
    void guardTurn();
    void alert();
    void charge();
    void crash();
    void dazed();
    void recover();
    void brake();
    void search();
    void giveUp();
    void searchTurn();
};

// Walks back and forth, waits at ledges, turns at walls, and is stunned by a wall it meets
// too soon after its last turn.
class cBlackPen : public cBehaviors {
public:
    cBlackPen();
    void update() override;

private:
    // The walk and the ledge wait return true: only in those does the pen notice a body.
    bool walk();
    bool ledgeWait();
    void turn();
    void crash();
    void dazed();
    void recover();
};
