#pragma once
#include "actors/TileDrawer.h"
#include "engine/Tile.h"

class cPlayer;

// What the actors read and write of the running game: the players, the points, the lives,
// the crayon. The game's state manager is one (game/ implements the calls); the actors
// reach it only through playSession(), never through game/'s headers.
class cPlaySession {
public:
    virtual ~cPlaySession() = default;

    // A life for every POINTS_PER_LIFE points of score not yet paid for.
    virtual void awardExtraLives() = 0;
    // False while the effects volume is down to nothing: the actors' own sounds stay off.
    virtual bool effectsAudible() const = 0;
    // The two-player match is running.
    virtual bool inMatch() const = 0;
    // The tutorial is running: its crayon recharges faster.
    virtual bool inTutorial() const = 0;

    int levelHeight = 0;
    int lives = 0;
    int score = 0;
    int levelScore = 0;
    int drawAllowance = 0;
    int matchesWonP1 = 0;
    int matchesWonP2 = 0;
    cTileDrawer blockDrawer;
    cTile fadingBlockTile;
    // The running level's actors, held by its entity manager; player2 only in the match.
    cPlayer* player = nullptr;
    cPlayer* player2 = nullptr;
};

// The running game, or null before start-up and after shut-down (and in a program with no
// state manager).
cPlaySession* playSession();
