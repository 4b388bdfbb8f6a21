/*
 * Tests cGameStateManager's bookkeeping and cVolumeControl's clamping without any window or
 * services. Each case builds a manager from nullptr, sets its fields directly, calls one method
 * and checks the fields afterwards, so the rules are checked apart from any screen.
 */
#include "game/GameStateManager.h"
#include "game/VolumeControl.h"

#include <gtest/gtest.h>

namespace {

TEST(StateMachineTest, ExtraLivesCountEveryThousandButCapAtFive)
{
    struct Case {
        int score, awarded, lives;
        int expectAwarded, expectLives;
    };
    // Worked example for the first case: 3500 passes three thousand-marks; lives go from 4 to 5 on
    // one mark, and the third mark is counted as awarded without a life because lives stop at
    // five.
    const Case cases[] = {
        { 3500, 0, 4, 3, 5 }, // a mark passed at five lives is used up without a life
        { 999, 0, 3, 0, 3 },
        { 2000, 1, 3, 2, 4 },
        { 2000, 2, 3, 2, 3 },
    };
    for (const Case& c : cases) {
        cGameStateManager gsm(nullptr);
        gsm.score = c.score;
        gsm.extraLivesAwarded = c.awarded;
        gsm.lives = c.lives;
        gsm.awardExtraLives();
        EXPECT_EQ(gsm.extraLivesAwarded, c.expectAwarded) << c.score;
        EXPECT_EQ(gsm.lives, c.expectLives) << c.score;
    }
}

TEST(StateMachineTest, GoToMainMenuFromTheLoseScreenResetsProgressButKeepsRecords)
{
    cGameStateManager gsm(nullptr);
    gsm.stateId = STATE_LOSE;
    gsm.score = 1234;
    gsm.lives = 0;
    gsm.levelsBeaten = 4;
    gsm.overworldBackground = 3;
    gsm.firstTimeThrough = 0;
    gsm.extraLivesAwarded = 1;
    gsm.beatenFlags[2] = 1;
    gsm.highScore = 5000;
    // Progress fields go back to a new game's values, while beatenFlags and highScore are left as
    // they were.
    gsm.goToMainMenu();
    EXPECT_EQ(gsm.stateId, 3);
    EXPECT_EQ(gsm.score, 0);
    EXPECT_EQ(gsm.lives, 3);
    EXPECT_EQ(gsm.levelsBeaten, 0);
    EXPECT_EQ(gsm.overworldBackground, 1);
    EXPECT_EQ(gsm.firstTimeThrough, 1);
    EXPECT_EQ(gsm.extraLivesAwarded, 0);
    EXPECT_EQ(gsm.beatenFlags[2], 1);
    EXPECT_EQ(gsm.highScore, 5000);
}

TEST(StateMachineTest, GoToMainMenuKeepsTheHighScoreFromPlayAndZeroesMatchWins)
{
    cGameStateManager fromLevel(nullptr);
    fromLevel.stateId = STATE_OVERWORLD;
    fromLevel.score = 700;
    // Leaving the overworld with a score above the high score raises the high score to that score.
    fromLevel.highScore = 300;
    fromLevel.goToMainMenu();
    EXPECT_EQ(fromLevel.highScore, 700);

    cGameStateManager fromOptions(nullptr);
    fromOptions.stateId = STATE_OPTIONS;
    fromOptions.score = 700;
    fromOptions.goToMainMenu();
    EXPECT_EQ(fromOptions.highScore, 0) << "screens outside play do not touch the high score";

    cGameStateManager fromMatch(nullptr);
    fromMatch.stateId = STATE_MULTIPLAYER;
    fromMatch.matchesWonP1 = 2;
    fromMatch.matchesWonP2 = 5;
    fromMatch.goToMainMenu();
    EXPECT_EQ(fromMatch.matchesWonP1, 0);
    EXPECT_EQ(fromMatch.matchesWonP2, 0);
}

TEST(StateMachineTest, BebosAndLevelsQueries)
{
    cGameStateManager gsm(nullptr);
    // With no collectibles at all, zero collected out of zero counts as all collected.
    EXPECT_TRUE(gsm.allBebosCollected()) << "a level without Bebos is open";
    gsm.collectibleTotal = 2;
    gsm.collectedCount = 1;
    EXPECT_FALSE(gsm.allBebosCollected());
    gsm.collectedCount = 2;
    EXPECT_TRUE(gsm.allBebosCollected());

    EXPECT_FALSE(gsm.allLevelsBeaten());
    for (auto& flag : gsm.beatenFlags)
        flag = 1;
    EXPECT_TRUE(gsm.allLevelsBeaten());
}

TEST(StateMachineTest, VolumeAdjustClampsToZeroAndOne)
{
    struct Case {
        float start, delta, expect;
    };
    // Increases clamp at 1 and decreases at 0; 0.5 minus 0.1 lands at 0.4 only to float precision,
    // hence EXPECT_FLOAT_EQ.
    const Case cases[] = { { 0.95f, 0.1f, 1.0f }, { 0.0f, -1.0f, 0.0f }, { 1.0f, -1.0f, 0.0f }, { 0.0f, 1.0f, 1.0f },
        { 0.5f, -0.1f, 0.4f } };
    for (const Case& c : cases) {
        cVolumeControl volume;
        volume.value = c.start;
        volume.adjust(c.delta);
        EXPECT_FLOAT_EQ(volume.value, c.expect) << c.start << " + " << c.delta;
    }
}

} // namespace
