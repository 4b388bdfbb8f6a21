#pragma once
#include <cstdint>
#include <span>

#include "engine/Services.h"

inline constexpr int NO_BEATEN_FLAG = -1;

struct HintPlace {
    int kind;
    float x;
    float y;
};

// Floors and conveyors: grid column and row, run length, and (belts only) direction.
struct RunPlace {
    float column;
    float row;
    int length;
    int direction = 0;
};

struct EnemyPlace {
    int type;
    float x;
    float y;
};

struct PowerUpPlace {
    uint32_t colour;
    float x;
    float y;
    Callback callback;
};

struct BeboPlace {
    float x;
    float y;
    uint32_t tint;
};

// Everything about one level; the table of them is in LevelSetups.cpp.
struct LevelSetup {
    const char* file;
    int world;
    int level;
    // The running state; the request of its setup is requestFor(playState).
    int playState;
    // Its index in the beaten flags and on the overworld, or NO_BEATEN_FLAG.
    int beatenFlag;
    // Where the overworld puts the player who leaves the level before beating it.
    int exitPosition;
    Callback entrance;
    Callback levelEnd;
    float timeLimit;
    int blockLimit;
    std::span<const HintPlace> hints;
    std::span<const RunPlace> floors;
    std::span<const RunPlace> conveyors;
    std::span<const EnemyPlace> enemies;
    std::span<const PowerUpPlace> powerUps;
    std::span<const BeboPlace> bebos;
};

class cLevelSession;

// Sets up the level from its record: loads its file, builds the HUD and the pause menu,
// spawns the player, places the content and starts the level running.
void setupLevel(cLevelSession& session, const LevelSetup& level);

// The single-player levels, tutorial first, in the order the checker and tools list them.
std::span<const LevelSetup> levelSetups();
// The level whose running state is `playState`, or null.
const LevelSetup* levelSetupFor(int playState);

// Level-end and pause-menu actions of the numbered levels.
void onLevelComplete();
void forfeitLevelScore();
void exitLevelToOverworld();

// Bookkeeping of an entrance into the level whose play state is `target`: a restart of a
// living player forfeits the level's points, a warp out of another level scores that one.
void prepareLevelEntry(int target);

// The black power-up of 1-2 and 2-1: into the level's bonus level.
void warpToBonusLevel();

// Starts decoding the pictures every level loads (the loading and wipe pictures, the HUD,
// the pause layer, the player's and the enemies' sheets), for a screen that idles before
// a level: about 40 MB of a level's 50, so a level's first load then decodes only its own.
// Nothing without drawing, where no texel is read.
void prefetchLevelPictures();
