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

    // The player's lives and points: the game's score and the running level's part of it.
    int lives = 0;
    int score = 0;
    int levelScore = 0;
    // A player below the level's height (in pixels) has fallen out.
    int levelHeight = 0;
    // The crayon, the look of its blocks, and the blocks the level's draw bonus has left:
    // every block drawn takes one.
    cTileDrawer blockDrawer;
    cTile fadingBlockTile;
    int drawAllowance = 0;
    // The running level's actors, held by its entity manager; player2 only in the match.
    cPlayer* player = nullptr;
    cPlayer* player2 = nullptr;
    // The rounds each fighter has won in the match.
    int matchesWonP1 = 0;
    int matchesWonP2 = 0;
};

// The running game, or null before start-up and after shut-down (and in a program with no
// state manager).
cPlaySession* playSession();
