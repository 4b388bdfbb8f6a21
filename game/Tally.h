#pragma once
#include <string>
#include <vector>

class cGameStateManager;

// The time bonus tiers of a finished level.
struct TimeBonus {
    int tier; // 1 to 4
    int bonus; // 1000, 500, 200, 0
};
TimeBonus timeBonusFor(float seconds);

// Levels 2-2 and 3-2 are reached through warps and earn no draw bonus.
bool isBonusLevel(int worldNumber, int levelNumber);

// The tally screen's texts in drawing order, each positioned by its leading line breaks:
// draw bonus, old score, time line, level score, the formula, then the new score (drawn
// in the large font).
std::vector<std::string> tallyTexts(const cGameStateManager& gsm);
