/*
 * Scores a finished level and builds the tally screen's lines. finishLevelScoring removes the
 * level score from the running score, adds the time and draw bonuses to it, and puts the total
 * back; it then awards extra lives and records the level's best. tallyTexts later reads the same
 * fields and splits the level score back into its parts for display.
 */
#include "game/Tally.h"

#include "game/GameStateManager.h"

#include <cstdio>

namespace {

// Every pattern receives three ints, and unused ones are ignored; output longer than 255
// characters is cut off.
std::string format(const char* pattern, int a, int b = 0, int c = 0)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// Indexed by tier - 1. The last line has no %d, so the bonus passed with it is ignored.
const char* const kTimeLines[] = {
    "\n\n\n\n\n\n\n\nFinished Level in Under 30 Seconds!\nTime Bonus: %d",
    "\n\n\n\n\n\n\n\nFinished Level in Under 45 Seconds!\nTime Bonus: %d",
    "\n\n\n\n\n\n\n\nFinished Level in Under 60 Seconds!\nTime Bonus: %d",
    "\n\n\n\n\n\n\n\nNo Time Bonus",
};

} // namespace

TimeBonus timeBonusFor(float seconds)
{
    // The bounds are inclusive: 30.0 seconds still earns 1000, while 30.1 earns 500.
    if (seconds <= 30.0f)
        return { 1, 1000 };
    if (seconds <= 45.0f)
        return { 2, 500 };
    if (seconds <= 60.0f)
        return { 3, 200 };
    return { 4, 0 };
}

bool isBonusLevel(int worldNumber, int levelNumber)
{
    return levelNumber == 2 && (worldNumber == 2 || worldNumber == 3);
}

void cGameStateManager::finishLevelScoring()
{
    // score already includes the level score earned during play. It is taken out here so that the
    // bonuses are added to levelScore and the total is added back only once.
    score -= levelScore;
    TimeBonus time = timeBonusFor(levelStopwatch.elapsed());
    levelScore += time.bonus;
    timeBonusTier = time.tier;
    // Judged by the level being scored: when the tally's setup runs this, the state id is
    // the tally's own request, not the level's.
    if (!isBonusLevel(worldNumber, levelNumber) && drawAllowance > 0)
        levelScore += 2 * drawAllowance;
    // Example: a level score of 300, finished in 40 seconds with an allowance of 40, becomes 300 +
    // 500 + 80 = 880, and score rises by 880.
    score += levelScore;
    awardExtraLives();
    // mapPosition is range-checked because it indexes bestLevelScore; only a higher score replaces
    // the stored best.
    if (mapPosition >= 0 && mapPosition < LEVEL_COUNT && levelScore > bestLevelScore[mapPosition])
        bestLevelScore[mapPosition] = levelScore;
}

std::vector<std::string> tallyTexts(const cGameStateManager& gsm)
{
    static const int kTierBonus[] = { 0, 1000, 500, 200, 0 };
    // An out-of-range tier is shown as tier 4, which has no time bonus.
    int tier = gsm.timeBonusTier >= 1 && gsm.timeBonusTier <= 4 ? gsm.timeBonusTier : 4;
    int timeBonus = kTierBonus[tier];
    // Example: an allowance of 30 shows 70 blocks drawn and a draw bonus of 60.
    int drawn = 100 - gsm.drawAllowance;
    std::vector<std::string> texts;
    // Past 100 blocks no draw bonus was granted; the level score line subtracts what the
    // draw bonus line shows, so the sum on screen still adds up.
    int shownDrawBonus = 0;
    if (gsm.drawAllowance < 0) {
        texts.push_back("\n\n\n\nDraw Bonus:\n+0");
    } else {
        shownDrawBonus = 2 * gsm.drawAllowance;
        texts.push_back(format("\n\n\n\nDraw Limit For Bonus: 100\nAmount of Times Drawn: %d\n"
                               "Draw Bonus: (100 - %d) x 2 = %d",
            drawn, drawn, shownDrawBonus));
    }
    // score minus the finished level score is the score from before this level.
    texts.push_back(format("\nOld Score: %d", gsm.score - gsm.levelScore));
    texts.push_back(format(kTimeLines[tier - 1], timeBonus));
    texts.push_back(format("\n\nLevel Score: %d", gsm.levelScore - timeBonus - shownDrawBonus));
    texts.push_back("\n\n\n\n\n\n\n\n\n\n\nOld Score + LevelScore + Draw Bonus + Time Bonus = New Score");
    texts.push_back(format("\n\n\nYour New Score Is :\n %d", gsm.score));
    return texts;
}
