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

struct RouteJump;

// A tile with an arrow drawn into it, pointing (dx, dy) on the screen (y grows down).
struct ArrowTile {
    int type;
    int dx;
    int dy;
};

// The tiles of a level's tile sheet that carry an arrow.
std::vector<ArrowTile> arrowTilesOf(const std::string& sheet);

// Whether a jump whose landing is out of view at take-off is announced by an arrow drawn
// into the map (read from the loaded grid): one on screen at take-off, standing on the
// ground the jump leaves or up to three rows above it, no more than three cells beyond the
// stretch between take-off and landing, pointing down or toward the landing's side.
bool announcedByArrow(const RouteJump& jump, const std::vector<ArrowTile>& arrows);

// The twelve level files, in the order they are checked when none is named.
const std::vector<std::string>& shippedLevels();
bool isShippedLevel(const std::string& file);

// The game's services, headless and on the virtual clock, reading assets below dataDir.
bool startGameServices(const std::string& dataDir);
void stopGameServices();

LevelReport checkLevel(const std::string& file);
