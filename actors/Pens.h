#pragma once
#include "actors/Behaviors.h"
#include "actors/Contact.h"

// The pens' states. Traces and tests read them as numbers, so the values are fixed; the
// gaps are states neither pen has.
enum RedPenState : int {
    RED_PEN_GUARD = 0, // standing, turning round every two seconds
    RED_PEN_GUARD_TURN = 1,
    RED_PEN_ALERT = 2, // has seen the player; charges when the start-up ends
    RED_PEN_CHARGE = 3,
    RED_PEN_CRASH = 4, // ran into a wall: crash, shake, fall
    RED_PEN_DAZED = 5,
    RED_PEN_RECOVER = 6,
    RED_PEN_BRAKE = 7, // lost the player while charging
    RED_PEN_SEARCH = 8, // looks about, turning up to three times
    RED_PEN_GIVE_UP = 9,
    RED_PEN_SEARCH_TURN = 10,
    RED_PEN_AT_BODY = 12, // then turns to the player's body, waits and hops
    RED_PEN_BODY_TURN = 13,
    RED_PEN_BODY_WAIT = 14,
    RED_PEN_BODY_HOP = 15,
};

enum BlackPenState : int {
    BLACK_PEN_PATROL = 0, // walking to and fro
    BLACK_PEN_LEDGE_WAIT = 1, // stopped at a ledge for fifty updates
    BLACK_PEN_TURN = 2,
    BLACK_PEN_CRASH = 4, // met a wall too soon after turning
    BLACK_PEN_DAZED = 5,
    BLACK_PEN_RECOVER = 6,
    BLACK_PEN_AT_BODY = 7, // the same four steps beside the body as the red pen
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

    // Standing, braking or searching: the states in which the pen can spot the player.
    bool isWatching() const;
    // The band the pen watches when it faces that way, cut short where a wall would hide a
    // player standing level with the pen: what the pen's tell shows. Asks the walls only.
    cBox visibleSight(int facing) const;

private:
    void computeSight();
    bool playerInSight() const;
    bool seesPlayer() const;
    // Sets off the charge when the player is in sight; true if it did.
    bool spotPlayer();
    // Into state `next` with its animation, and the state's timer starts again.
    void enter(int next, int animation);
    void startSearch();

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
