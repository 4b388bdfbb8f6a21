#pragma once
#include <string>
#include <vector>

// Sets each shipped level up through the game's own setup, headless, and checks what the
// setup placed against the map and against what the player can reach.

struct Finding {
    // Figure: a measurement always printed (the main route's jumps), neither good nor bad.
    enum class Kind { Failure, Warning, Note, Figure };
    Kind kind;
    std::string text; // without the level's file name
};

struct LevelReport {
    std::string file;
    std::vector<Finding> findings;
    double seconds = 0.0;

    bool failed() const;
};

// The twelve level files, in the order they are checked when none is named.
const std::vector<std::string>& shippedLevels();
bool isShippedLevel(const std::string& file);

// The game's services, headless and on the virtual clock, reading assets below dataDir.
bool startGameServices(const std::string& dataDir);
void stopGameServices();

LevelReport checkLevel(const std::string& file);
