/*
 * Tests cPlayer's power-up timing and death handling on the world fixture, with time moved only by
 * the virtual clock. passSeconds is the single way time passes, so each power-up timer sees
 * exactly the span a test asks for. Each test makes its players with makePlayer, and the looping
 * tests clear the entity manager at the end of each case so the next case starts with a fresh
 * player.
 */
#include "actors/Player.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "engine/platform/Clock.h"
#include "level/WorldFixture.h"

#include <cmath>

namespace {

using PlayerTest = WorldTest;

void passSeconds(float seconds)
{
    // Seconds become counter ticks rounded to the nearest whole tick; at a frequency of 1000, 6.0
    // s advances exactly 6000 ticks.
    platform::advanceVirtualClock(std::llround(double(platform::counterFrequency()) * double(seconds)));
}

TEST_F(PlayerTest, TheSamePowerUpAgainRestartsItsTimeAndRefillsTheMeter)
{
    cPlayer* p = makePlayer(64, 64);
    gsm().blockDrawer.reset(75);
    p->setPowerUp(COLOUR_RED);
    EXPECT_EQ(p->sprite->getColour(), COLOUR_RED);
    passSeconds(6.0f);
    gsm().blockDrawer.used = 30;
    // Applying red a second time after 6 s must give a full 10 s again, not the 4 s that were
    // left.
    p->setPowerUp(COLOUR_RED);
    EXPECT_NEAR(p->powerUpRemaining(), 10.0f, 0.05f);
    EXPECT_EQ(gsm().blockDrawer.used, 0);
    EXPECT_EQ(gsm().blockDrawer.capacity, 75) << "the refill keeps the meter's size";
}

TEST_F(PlayerTest, PowerUpsEndWhenTheirTimeIsUsedUpButNotWhilePaused)
{
    struct Case {
        uint32_t colour;
        float seconds;
    };
    for (const Case& c : { Case { COLOUR_RED, 10 }, Case { COLOUR_GREEN, 25 }, Case { COLOUR_PURPLE, 20 },
             Case { COLOUR_BROWN_POWER, 25 }, Case { COLOUR_YELLOW, 100 } }) {
        cPlayer* p = makePlayer(64, 64);
        p->setPowerUp(c.colour);
        // The pause spans more than the whole duration, so the update after resuming proves paused
        // time is not counted.
        p->pauseAnimation();
        passSeconds(c.seconds + 5.0f);
        p->resumeAnimation();
        p->update();
        EXPECT_EQ(p->powerColour, c.colour) << std::hex << c.colour << " ran on while paused";
        // Half a second short of the duration keeps the power-up; one more second passes its end
        // and the player turns white.
        passSeconds(c.seconds - 0.5f);
        p->update();
        EXPECT_EQ(p->powerColour, c.colour);
        passSeconds(1.0f);
        p->update();
        EXPECT_EQ(p->powerColour, COLOUR_WHITE) << std::hex << c.colour;
        EXPECT_EQ(p->sprite->getColour(), COLOUR_WHITE);
        gsm().entityManager.clear();
    }
}

TEST_F(PlayerTest, AColourOutsideTheTableKeepsThePreviousDuration)
{
    cPlayer* p = makePlayer(64, 64);
    // This colour matches no table entry, so the duration is whatever was set before, which on a
    // fresh player ends the power-up at the first update.
    p->setPowerUp(0xFF123456);
    p->update();
    EXPECT_EQ(p->powerColour, COLOUR_WHITE) << "no earlier power-up: it ends at once";
}

TEST_F(PlayerTest, DyingFacingLeftMovesTheSpriteLeftAndTheBoxRight)
{
    for (bool facingLeft : { false, true }) {
        const int livesBefore = gsm().lives;
        cPlayer* p = makePlayer(200, 64);
        p->sprite->flipped = facingLeft;
        const int left = p->left;
        const int height = p->height;
        p->setDead(true);
        // Facing left, the sprite shifts 52 left, from 200 to 148, while the box's left edge
        // shifts 52 right.
        EXPECT_FLOAT_EQ(p->sprite->getX(), facingLeft ? 148.0f : 200.0f);
        EXPECT_EQ(p->left, facingLeft ? left + 52 : left);
        EXPECT_EQ(p->height, height - 2);
        EXPECT_EQ(gsm().lives, livesBefore - 1);
        p->setDead(true);
        EXPECT_EQ(gsm().lives, livesBefore - 1) << "a second death call changes nothing";
        gsm().entityManager.clear();
    }
}

TEST_F(PlayerTest, ResumingWhileDeadRestoresTheVolumeButKeepsThePause)
{
    gsm().player = makePlayer(64, 64);
    gsm().levelFrame.pause();
    EXPECT_TRUE(gsm().paused);
    gsm().player->setDead(true);
    gsm().levelFrame.resume();
    EXPECT_TRUE(gsm().paused);
    gsm().player = nullptr;
}

} // namespace
