#pragma once
#include <cstdint>

class cLevelSession;

// The overworld's and the match's own setups; every other level is set up from its record
// (setupLevel in LevelSetups.h).
void setupOverworld(cLevelSession& session);
void setupMultiLevel(cLevelSession& session);
// The two match fighters, each with a class drawn at random.
void spawnMatchPlayers(cLevelSession& session);

// The overworld's background (1 to 4) for a count of beaten levels: a new map every two.
int overworldBackgroundFor(int levelsBeaten);

// The overworld's level-end action: all six levels are beaten, the game is won.
void onOverworldExit();
// The match level's exit leads nowhere: a round ends only by a fall.
void onMatchLevelEnd();

// A match fighter's class fixes its tint and how it pushes and walks.
struct MatchClass {
    uint32_t tint;
    float mass;
    float walkAccel;
};

inline constexpr int MATCH_CLASS_COUNT = 3;
inline constexpr MatchClass kMatchClasses[MATCH_CLASS_COUNT] = {
    { 0xFFFF0000, 2.0f, 0.015f }, // heavy and slow
    { 0xFF00FF00, 1.0f, 0.02f }, // jumps highest
    { 0xFF0000FF, 0.75f, 0.04f }, // light and quick
};
