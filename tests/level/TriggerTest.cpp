/*
 * Tests trigger detection and power-ups on the world fixture. Triggers are made on the stack, and
 * a player is placed with its centre at (204, 208). checkTriggers runs the callback of every
 * trigger the player overlaps, and the callbacks here append a label to fired so the tests can
 * check which triggers fired and in what order. The last test drives whole frames on the virtual
 * clock to time how long a power-up lasts.
 */
#include "level/Trigger.h"
#include "actors/Player.h"
#include "app/App.h"
#include "engine/ParticleEffect.h"
#include "engine/Sprite.h"
#include "engine/platform/Clock.h"
#include "level/PowerUp.h"
#include "level/WorldFixture.h"

namespace {

// What the callbacks of one trigger pass did, in order.
std::vector<std::string> fired;

void exitReached()
{
    fired.push_back("exit");
}

void plainTouched()
{
    fired.push_back("plain");
}

class TriggerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        fired.clear();
    }
};

TEST_F(TriggerTest, TheLevelEndFiresOnlyWhileTheExitIsOpen)
{
    struct Case {
        const char* what;
        int state;
        int collected, total;
        bool allBeaten;
        bool fires;
    };
    // A level end opens when the Bebos freed equal the total, so 0 of 0 is open. The overworld
    // ignores the Bebo counts and opens only with every beaten flag set.
    const Case cases[] = {
        { "a level without Bebos is open from the start", STATE_LEVEL_1_1, 0, 0, false, true },
        { "a Bebo still caged", STATE_LEVEL_1_1, 2, 3, false, false },
        { "every Bebo freed", STATE_LEVEL_2_1, 3, 3, false, true },
        { "the overworld ignores Bebos", STATE_OVERWORLD, 0, 0, false, false },
        { "the overworld opens once all six are beaten", STATE_OVERWORLD, 0, 5, true, true },
    };
    // Made once and checked under each case's state, so only the game state changes between cases.
    cLevelEnd exit(200, 200, exitReached);
    cPlayer* player = makePlayer(180, 160); // its centre (204, 208) is well inside the exit
    for (const Case& c : cases) {
        fired.clear();
        gsm().stateId = c.state;
        gsm().collectedCount = c.collected;
        gsm().collectibleTotal = c.total;
        // All flags are set or cleared together, so the open-overworld case has every one of them
        // set.
        for (uint8_t& flag : gsm().beatenFlags)
            flag = c.allBeaten ? 1 : 0;
        checkTriggers(*player);
        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u) << c.what;
    }
}

TEST_F(TriggerTest, EveryOverlappedTriggerFiresInCreationOrder)
{
    cLevelEnd exit(200, 200, exitReached);
    // (230, 210) is about 26.1 from the player's centre, inside 34, so it fires; (600, 200) is far
    // outside.
    cTrigger near(230, 210, plainTouched);
    cTrigger far(600, 200, plainTouched);
    // The player's centre is (204, 208) and the radii sum to 34: a trigger 33.9 away counts
    // as 33 away and fires; one exactly 34 away does not.
    cTrigger edge(204 + 33.9f, 208, plainTouched);
    cTrigger beyond(204 + 34.0f, 208, plainTouched);
    cPlayer* player = makePlayer(180, 160);
    // The level end was made first, so it fires first, then near, then edge; beyond and far stay
    // silent.
    checkTriggers(*player);
    EXPECT_EQ(fired, (std::vector<std::string> { "exit", "plain", "plain" }));
    fired.clear();
    checkTriggers(*player);
    EXPECT_EQ(fired.size(), 3u) << "a trigger keeps firing on every frame of contact";
}

TEST_F(TriggerTest, APowerUpShowsARisingColumnThatMovesWithIt)
{
    // The look's area starts at the truncated centre minus 10 and is 20 wide and high: (100.9,
    // 50.5) gives (100 − 10, 50 − 10) = (90, 40).
    cPowerUp power(COLOUR_GREEN, 100.9f, 50.5f, powerUpGreen);
    EXPECT_EQ(power.kind, TRIGGER_KIND_PLAIN);
    EXPECT_FLOAT_EQ(power.getCircle().radius, TRIGGER_RADIUS);
    ASSERT_NE(power.look, nullptr);
    const cParticleEffect& look = *power.look;
    EXPECT_EQ(look.getColour(), COLOUR_GREEN);
    EXPECT_FALSE(look.isAnimated());
    EXPECT_TRUE(look.isCameraRelative());
    EXPECT_EQ(look.minAngle, 90);
    EXPECT_EQ(look.maxAngle, 90);
    EXPECT_EQ(look.count, 50u);
    EXPECT_EQ(look.areaX, 90) << "truncated before the 10 is taken off";
    EXPECT_EQ(look.areaY, 40);
    EXPECT_EQ(look.areaWidth, 20);
    EXPECT_EQ(look.areaHeight, 20);

    // Moving the circle moves the look with it: (300, 400) gives (290, 390).
    power.setCircle(300, 400, 12);
    EXPECT_EQ(look.areaX, 290);
    EXPECT_EQ(look.areaY, 390);
    EXPECT_FLOAT_EQ(power.getCircle().x, 300);

    cLevelEnd exit(10, 20, exitReached);
    EXPECT_EQ(exit.kind, TRIGGER_KIND_LEVEL_END);
    // A level end keeps LEVEL_END_RADIUS whatever radius is passed.
    exit.setCircle(30, 40, 5);
    EXPECT_FLOAT_EQ(exit.getCircle().x, 30);
    EXPECT_FLOAT_EQ(exit.getCircle().y, 40);
    EXPECT_FLOAT_EQ(exit.getCircle().radius, LEVEL_END_RADIUS);
}

TEST_F(TriggerTest, PowerUpCallbacksGiveThePlayerTheirColour)
{
    cPlayer* player = makePlayer(180, 160);
    gsm().player = player;
    struct Case {
        Callback callback;
        uint32_t colour;
    };
    const Case cases[] = { { powerUpGreen, COLOUR_GREEN }, { powerUpRed, COLOUR_RED }, { powerUpBrown, 0xFFAA5500 } };
    for (const Case& c : cases) {
        // Each power-up sits on the player's centre and is destroyed at the end of its iteration,
        // so each check touches only this case's power-up.
        cPowerUp power(c.colour, 204, 208, c.callback);
        checkTriggers(*player);
        EXPECT_EQ(player->powerColour, c.colour);
    }
}

} // namespace

namespace {

TEST_F(TriggerTest, APowerUpRunsOutExactly1500FramesAfterTheLastTouchOfGreen)
{
    cPlayer* player = makePlayer(180, 160);
    gsm().player = player;
    cPowerUp power(COLOUR_GREEN, 204, 208, powerUpGreen);
    // The game's own frame step: slightly more than one period, so 1500 frames pass 25 s.
    auto step = [this] {
        platform::advanceVirtualClockPast(FRAME_PERIOD);
        gsm().entityManager.updateAll();
        gfx->getFrameTimer()->lap();
    };
    // For two thousand frames on the power-up, the colour must stay and nearly all of the 25
    // seconds must remain, since touching green refills it every frame.
    for (int frame = 0; frame < 2000; ++frame) {
        step();
        ASSERT_EQ(player->powerColour, COLOUR_GREEN);
        ASSERT_GT(player->powerUpRemaining(), 24.98f) << "standing on it keeps it full, frame " << frame;
    }
    // Moved clear of the power-up. Counting stops when the colour goes or after 2000 frames, so a
    // power-up that never runs out can't hang the test.
    player->setPosition(600, 160);
    int frames = 0;
    while (player->powerColour == COLOUR_GREEN && frames < 2000) {
        step();
        ++frames;
    }
    // Exactly 1500 frames pass before the colour goes, and the sprite is white again afterwards.
    EXPECT_EQ(frames, 1500);
    EXPECT_EQ(player->sprite->getColour(), COLOUR_WHITE);
}

} // namespace
