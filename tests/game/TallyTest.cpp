/*
 * Tests the level-end tally on a virtual clock: the time-bonus tiers, the sums finishLevelScoring
 * makes from level points, blocks drawn and elapsed time, and the text blocks tallyTexts builds
 * from the result. The finish helper sets the world, level, points and draw allowance. It then
 * restarts the level stopwatch, advances the clock by the chosen seconds and scores the level, so
 * each case controls exactly how long the level took.
 */
#include "game/Tally.h"
#include "engine/platform/Clock.h"
#include "game/GameStateManager.h"

#include <gtest/gtest.h>

namespace {

class TallyTest : public ::testing::Test {
protected:
    // A virtual clock lets each test move time by exact amounts instead of waiting.
    void SetUp() override { platform::useVirtualClock(); }

    // A level of world w, number n finished after `seconds` with `drawn` blocks.
    static void finish(cGameStateManager& gsm, int w, int n, double seconds, int levelPoints, int drawn)
    {
        gsm.worldNumber = w;
        gsm.levelNumber = n;
        gsm.levelScore = levelPoints;
        gsm.score += levelPoints;
        // The allowance starts from 100 and loses one per block drawn, so 40 drawn leaves 60.
        gsm.drawAllowance = 100 - drawn;
        gsm.levelStopwatch.resetWithDuration(0.0f);
        // Seconds times the counter frequency moves the clock so the freshly reset stopwatch reads
        // exactly that many seconds.
        platform::advanceVirtualClock(static_cast<int64_t>(seconds * platform::counterFrequency()));
        gsm.stateId = 17; // the tally's request, as when its setup scores the level
        gsm.finishLevelScoring();
    }
};

TEST_F(TallyTest, TimeTiersIncludeTheirUpperBound)
{
    struct Case {
        float seconds;
        int tier, bonus;
    };
    // Each bound belongs to the faster tier: 30 s is tier 1 and 30.01 s is tier 2. Past 60 s, tier
    // 4 pays nothing.
    const Case cases[] = { { 0.0f, 1, 1000 }, { 30.0f, 1, 1000 }, { 30.01f, 2, 500 }, { 45.0f, 2, 500 },
        { 45.5f, 3, 200 }, { 60.0f, 3, 200 }, { 60.01f, 4, 0 } };
    for (const Case& c : cases) {
        EXPECT_EQ(timeBonusFor(c.seconds).tier, c.tier) << c.seconds;
        EXPECT_EQ(timeBonusFor(c.seconds).bonus, c.bonus) << c.seconds;
    }
}

TEST_F(TallyTest, FiftySecondsWithFortyBlocksMakesSevenHundredAndTwenty)
{
    cGameStateManager gsm(nullptr);
    gsm.score = 1000;
    gsm.mapPosition = 1;
    // The draw bonus is (100 - 40) x 2 = 120, and 50 s falls in tier 3 for 200. Adding the 400
    // level points gives 720, and 1000 + 720 = 1720.
    finish(gsm, 1, 2, 50.0, 400, 40);
    EXPECT_EQ(gsm.levelScore, 720);
    EXPECT_EQ(gsm.score, 1720);
    EXPECT_EQ(gsm.timeBonusTier, 3);
    EXPECT_EQ(gsm.bestLevelScore[1], 720);
    EXPECT_EQ(gsm.extraLivesAwarded, 1);

    // Six text blocks, with their leading newlines compared exactly; the fifth is not checked.
    std::vector<std::string> texts = tallyTexts(gsm);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(
        texts[0], "\n\n\n\nDraw Limit For Bonus: 100\nAmount of Times Drawn: 40\nDraw Bonus: (100 - 40) x 2 = 120");
    EXPECT_EQ(texts[1], "\nOld Score: 1000");
    EXPECT_EQ(texts[2], "\n\n\n\n\n\n\n\nFinished Level in Under 60 Seconds!\nTime Bonus: 200");
    EXPECT_EQ(texts[3], "\n\nLevel Score: 400");
    EXPECT_EQ(texts[5], "\n\n\nYour New Score Is :\n 1720");
}

TEST_F(TallyTest, TheLinesAlwaysAddUpToTheNewScore)
{
    struct Case {
        int world, level;
        double seconds;
        int points, drawn;
        const char* what;
    };
    const Case cases[] = {
        { 1, 1, 70.0, 300, 10, "no time bonus, ten blocks" },
        { 2, 2, 20.0, 500, 0, "a bonus level earns no draw bonus" },
        { 3, 2, 40.0, 100, 0, "the other bonus level" },
        { 2, 1, 90.0, 200, 130, "more than a hundred blocks" },
        { 1, 2, 10.0, 0, 100, "exactly a hundred blocks" },
    };
    for (const Case& c : cases) {
        cGameStateManager gsm(nullptr);
        gsm.score = 2000;
        finish(gsm, c.world, c.level, c.seconds, c.points, c.drawn);
        std::vector<std::string> texts = tallyTexts(gsm);
        int drawBonus = 0, oldScore = 0, timeBonus = 0, levelLine = 0;
        // Each figure is parsed back out of its line, and a line without one counts as 0.
        size_t at = texts[0].rfind("= ");
        if (at != std::string::npos)
            drawBonus = std::stoi(texts[0].substr(at + 2));
        oldScore = std::stoi(texts[1].substr(texts[1].find(':') + 1));
        at = texts[2].find("Time Bonus: ");
        if (at != std::string::npos)
            timeBonus = std::stoi(texts[2].substr(at + 12));
        levelLine = std::stoi(texts[3].substr(texts[3].find(':') + 1));
        // Old score plus level points plus both bonuses must equal the final score in every case.
        EXPECT_EQ(oldScore + levelLine + drawBonus + timeBonus, gsm.score) << c.what;
    }
}

TEST_F(TallyTest, OnlyBonusLevelsAreDeniedTheDrawBonusWhateverTheStateId)
{
    cGameStateManager bonus(nullptr);
    // On bonus level 2-2 there is no draw bonus even with the full 100 allowance, and 100 s earns
    // no time bonus, so the level score is 0.
    finish(bonus, 2, 2, 100.0, 0, 0);
    EXPECT_EQ(bonus.levelScore, 0);

    // A warp out of 1-2 scores 1-2 while its own play state runs: the draw bonus counts.
    cGameStateManager warp(nullptr);
    warp.worldNumber = 1;
    warp.levelNumber = 2;
    warp.stateId = 26;
    warp.drawAllowance = 90;
    warp.levelStopwatch.resetWithDuration(0.0f);
    platform::advanceVirtualClock(100LL * platform::counterFrequency());
    // Scored with stateId 26 rather than 17: 90 left gives a draw bonus of 90 x 2 = 180, and 100 s
    // adds no time bonus.
    warp.finishLevelScoring();
    EXPECT_EQ(warp.levelScore, 180);
}

} // namespace
