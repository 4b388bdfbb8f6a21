#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "actors/Contact.h"

class cPlayer;

// Something the player has to touch, tested the way the game tests it: triggers right
// after the player's move, Bebos after the collision pass.
struct ReachTarget {
    std::string name;
    cCircle circle;
    bool afterCollisions = false;
};

// One jump (or drop off an edge) of a route: where it took off and landed (the player's sprite position), how
// far the feet rose above the landing at the top of the jump (margin; only for a jump that
// lands higher than it took off), whether the landing was on screen at take-off and the
// room over the landing.
struct RouteJump {
    float fromX = 0.0f;
    float fromY = 0.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    bool climbs = false;
    float margin = 0.0f;
    bool landingInView = true;
    // The camera's top-left at take-off, for what else the player saw then.
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    // How far a jump straight up from the landing rises before a ceiling stops it (a very
    // large number when none does): a player jumps on from where it landed, wherever the
    // route walks to before its next take-off.
    float landingHeadroom = 0.0f;
};

// The route to a target with the most height to spare: of all the routes found, the one
// whose tightest climbing jump leaves the most room, then the one with the fewest
// landings out of view.
struct ReachRoute {
    bool found = false;
    std::vector<RouteJump> jumps;
};

struct ReachOptions {
    // Crayon blocks the level lets the player draw (its block limit); 0 where drawing is
    // off. The search draws at most maxCrayonBlocks of them along one route.
    int crayonCapacity = 0;
    int maxCrayonBlocks = 4;
    // Below this the player dies.
    float levelHeight = 16000.0f;
    // For the camera at take-off, which the level's edges hold in.
    float levelWidth = 16000.0f;
    // Simulated frames before the search gives up.
    long long frameBudget = 40'000'000;
};

struct ReachStart {
    float x;
    float y;
};

struct ReachResult {
    // Per start, per target: the fewest crayon blocks a found route draws, or -1 when none
    // was found.
    std::vector<std::vector<int>> blocksNeeded;
    // Per start, per target: every route found digs through a breakable floor.
    std::vector<std::vector<bool>> needsDigging;
    // Per start, per target: the route with the most room to spare (see ReachRoute).
    std::vector<std::vector<ReachRoute>> routes;
    std::size_t places = 0;
    long long frames = 0;
    bool budgetExhausted = false;
};

// Where the player can get from where it stands now, found by playing the real controls
// and collision rules frame by frame from every standing place it finds: walks, falls,
// jumps steered in several ways, digging with the brown power-up, and crayon blocks
// drawn under the feet at the top of a jump. Power-ups touched on the way take effect
// (and run out) as in play. Enemies are left out: the caller removes them first.
//
// Each start (the player's sprite position) is settled onto its ground first; an empty
// list starts where the player stands. The places found form one graph, so several
// starts on one map cost little more than one.
//
// The player must be the game state manager's player, with the collision world and the
// graphics frame timer running (on the virtual clock, the search moves it one frame period).
// The player, the input service and the grid cells the search touches are put back.
ReachResult searchReach(cPlayer& player, const std::vector<ReachTarget>& targets, const std::vector<ReachStart>& starts,
    const ReachOptions& options);
