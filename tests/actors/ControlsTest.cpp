/*
 * Tests the player's controls as the game runs them, one frame at a time. Each frame advances the
 * virtual clock, updates every entity, runs the collision world's update and then laps the frame
 * timer. The fixture points the global input at its own cInput for the length of a test, and keys
 * set through hold stay down until they are released. Tests that loop over cases clear the
 * entities at the end of each case, so the next case starts with a fresh player.
 */
#include "actors/Controls.h"

#include "actors/CollisionWorld.h"
#include "actors/Input.h"
#include "actors/Player.h"
#include "app/App.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyCodes.h"
#include "level/Floor.h"
#include "level/WorldFixture.h"

#include <initializer_list>
#include <vector>

namespace {

// 16 × 16 cells with the ground on rows 14 and 15: a player standing on it has its top
// at 14 × 32 − 96 = 352.
constexpr float GROUND_TOP = 352.0f;

std::vector<std::string> openMap()
{
    // Rows 0 .. 13 are air, and the two ground rows are pushed last so they land on rows 14 and
    // 15, which GROUND_TOP assumes.
    std::vector<std::string> map(14, "................");
    map.push_back("################");
    map.push_back("################");
    return map;
}

// The player controls as the game runs them: from the collision world's update, reading
// the keys held on the input service.
class ControlsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // A fatal failure in the base setup leaves no usable world, so input and the map are not
        // set up.
        if (HasFatalFailure())
            return;
        // The controls read keys through gInput, so pointing it at this member lets hold() drive
        // them; TearDown clears it again.
        gInput = &input;
        loadMap(openMap());
    }
    void TearDown() override
    {
        // Cleared first so the global no longer points at this fixture's input once the test is
        // over.
        gInput = nullptr;
        WorldTest::TearDown();
    }

    cPlayer* spawn(float x, float y)
    {
        cPlayer* p = makePlayer(x, y);
        // Unlike makePlayer alone, this also makes the body the game's player; the glide test
        // relies on the difference to have a second, unregistered player.
        gsm().player = p;
        return p;
    }

    // With held false the keys are released instead; a key held here stays down for every
    // following step.
    void hold(std::initializer_list<int> keys, bool held = true)
    {
        for (int key : keys)
            input.setKeyDown(key, held);
    }

    // One frame of the game's own clock, as the headless loop advances it.
    void step()
    {
        // The clock moves first so the updates see one frame period pass, and the timer laps last
        // so the next frame measures from here.
        platform::advanceVirtualClockPast(FRAME_PERIOD);
        gsm().entityManager.updateAll();
        collisions->update();
        gfx->getFrameTimer()->lap();
    }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            step();
    }

    cInput input;
};

TEST_F(ControlsTest, PurpleSwapsTheWalkingDirectionButNotTheWayTheFigureFaces)
{
    struct Case {
        uint32_t power;
        int key;
        float step;
        bool facesLeft;
    };
    // The step follows the key for white and is reversed for purple, while facing left always
    // matches the A key.
    const Case cases[] = {
        { COLOUR_WHITE, DIK_A, -5.0f, true },
        { COLOUR_WHITE, DIK_D, 5.0f, false },
        { COLOUR_PURPLE, DIK_A, 5.0f, true },
        { COLOUR_PURPLE, DIK_D, -5.0f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.power << std::dec << " key " << c.key);
        cPlayer* p = spawn(200, GROUND_TOP);
        p->setPowerUp(c.power);
        // A few frames with no keys held let the player settle on the ground before the key goes
        // down.
        steps(3);
        hold({ c.key });
        // Only the second held frame is measured, so whatever the first held frame does is left
        // out of the check.
        step();
        const float before = p->getX();
        step();
        EXPECT_FLOAT_EQ(p->getX() - before, c.step);
        EXPECT_EQ(p->sprite->flipped, c.facesLeft);
        // The key is released and the entities are cleared so the next case starts with nothing
        // held and no player.
        hold({ c.key }, false);
        gsm().entityManager.clear();
    }
}

TEST_F(ControlsTest, YellowFallsAtAFixedGlideWhileOthersSpeedUp)
{
    cPlayer* glider = spawn(64, 32);
    glider->setPowerUp(COLOUR_YELLOW);
    // A second, plain player falls beside the glider for comparison; it is not made the game's
    // player.
    cPlayer* plain = makePlayer(300, 32);
    steps(2);
    std::vector<float> glide;
    std::vector<float> fall;
    for (int i = 0; i < 20; ++i) {
        const float g = glider->getY();
        const float f = plain->getY();
        step();
        glide.push_back(glider->getY() - g);
        fall.push_back(plain->getY() - f);
        // The glider's vertical velocity is pinned to GLIDE_FALL on every frame rather than
        // building up.
        EXPECT_FLOAT_EQ(glider->velocity.y, GLIDE_FALL);
    }
    for (float d : glide)
        EXPECT_FLOAT_EQ(d, GLIDE_FALL * 5.0f) << "0.4 × speed 5 per frame";
    EXPECT_GT(fall.back(), fall.front() + 1.0f) << "gravity keeps adding up without the glide";
    // 300 more frames are enough for the glide to reach the ground from near the top.
    steps(300);
    EXPECT_FLOAT_EQ(glider->getY(), GROUND_TOP) << "the glide still lands";
}

TEST_F(ControlsTest, StandingStillRechargesTwiceAsFastInTheTutorial)
{
    struct Case {
        int state;
        int betweenHalfAndOneSecond; // units back over frames 40 .. 50 (0.67 s .. 0.83 s)
        int afterOneSecond; // units back over frames 80 .. 90
    };
    for (const Case& c : { Case { STATE_LEVEL_1_1, 0, 10 }, Case { STATE_TUTORIAL, 10, 20 } }) {
        SCOPED_TRACE(c.state);
        gsm().stateId = c.state;
        // Filling the drawer (used 100 of 100) leaves room for standing still to give units back,
        // which shows as used going down.
        gsm().blockDrawer.reset(100);
        gsm().blockDrawer.used = 100;
        cPlayer* p = spawn(200, GROUND_TOP);
        step();
        // The timer restarts after the first step so frame 0 of the loop is the start of standing
        // still.
        p->standTimer.reset();
        std::vector<int> used;
        for (int frame = 0; frame <= 90; ++frame) {
            step();
            used.push_back(gsm().blockDrawer.used);
        }
        // used[40] − used[50] is the number of units that came back over those ten frames; it is 0
        // outside the tutorial because recharging there has not started yet.
        EXPECT_EQ(used[40] - used[50], c.betweenHalfAndOneSecond);
        EXPECT_EQ(used[80] - used[90], c.afterOneSecond);
        gsm().entityManager.clear();
    }
}

TEST_F(ControlsTest, EveryDigKeyDigsTheBreakableCellsUnderTheFeetWithBrownOnly)
{
    // Breakable cells in the ground's top row: columns 3 .. 10, and 12 alone.
    new cFloor(2.0f, 14.0f, 8);
    new cFloor(11.0f, 14.0f, 1);
    // Writes the floors into the grid so their cells can be dug.
    stampFloors();
    struct Case {
        uint32_t power;
        int key;
        float x; // the sprite's left edge
        std::vector<int> dug;
    };
    const Case cases[] = {
        { COLOUR_BROWN_POWER, DIK_S, 3 * 32.0f + 8, { 3, 4 } }, // the left edge's cell and the right's
        { COLOUR_BROWN_POWER, DIK_DOWN, 2 * 32.0f + 20, { 4 } }, // the left one is plain ground
        { COLOUR_BROWN_POWER, DIK_NUMPAD5, 11 * 32.0f + 20, { 12 } }, // only the middle one breaks
        { COLOUR_WHITE, DIK_S, 3 * 32.0f + 8, {} },
        { COLOUR_BROWN_POWER, DIK_J, 3 * 32.0f + 8, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.power << std::dec << " key " << c.key);
        cPlayer* p = spawn(c.x, GROUND_TOP);
        p->setPowerUp(c.power);
        steps(2);
        // Digging is checked from a player standing on the ground row.
        ASSERT_TRUE(world().isOnGround(*p));
        hold({ c.key });
        step();
        hold({ c.key }, false);
        std::vector<int> dug;
        // Columns 2 .. 13 cover both breakable runs and the plain ground on either side of them.
        for (int column = 2; column <= 13; ++column)
            if (grid().cellAt(uint32_t(column), 14).tileType == CRAYON_CELL)
                dug.push_back(column);
        EXPECT_EQ(dug, c.dug);
        for (int column : dug) {
            EXPECT_FALSE(grid().cellAt(uint32_t(column), 14).solid);
            EXPECT_FALSE(grid().cellAt(uint32_t(column), 14).isVisible());
        }
        gsm().entityManager.clear();
        // Stamping the floors again restores any dug cells before the next case.
        stampFloors();
    }
}

TEST_F(ControlsTest, AMatchPlayerSpeedsUpToOneAndBrakesByHalfItsAccelerationToAStop)
{
    gsm().stateId = STATE_MULTIPLAYER;
    cPlayer* first = spawn(64, GROUND_TOP);
    cPlayer* second = makePlayer(440, GROUND_TOP);
    gsm().player2 = second;
    // A small acceleration spreads the speed-up over many frames, so per-frame steps can be
    // measured.
    first->walkAccel = 0.04f;
    steps(2);
    hold({ DIK_D });
    std::vector<float> speeds;
    for (int i = 0; i < 40; ++i) {
        step();
        speeds.push_back(first->velocity.x);
    }
    EXPECT_NEAR(speeds[1] - speeds[0], 0.04f, 0.001f) << "walkAccel per frame";
    EXPECT_GE(speeds.back(), 1.0f);
    EXPECT_LT(speeds.back(), 1.05f) << "acceleration stops once the speed reaches 1";
    // Only the first player's keys are held, so the second player never starts moving.
    EXPECT_EQ(second->velocity.x, 0.0f) << "the second player's keys are others";

    hold({ DIK_D }, false);
    std::vector<float> braking;
    for (int i = 0; i < 120; ++i) {
        step();
        braking.push_back(first->velocity.x);
    }
    // braking[1] − braking[2] skips the first braking frame, which may still hold part of the last
    // walking step.
    EXPECT_NEAR(braking[1] - braking[2], 0.02f, 0.001f) << "half walkAccel per frame";
    int stopped = 0;
    // Finds the first braking frame on which the velocity is exactly zero.
    while (stopped < int(braking.size()) && braking[size_t(stopped)] != 0.0f)
        ++stopped;
    // Together these asserts make sure the player did stop within 120 frames and was still moving
    // on the first braking frame, so stopped − 1 is a valid index.
    ASSERT_LT(stopped, int(braking.size()));
    ASSERT_GT(stopped, 0);
    // The step that brings it within 0.1 of standstill stops it dead in the same frame.
    EXPECT_GT(braking[size_t(stopped - 1)], 0.1f);
    EXPECT_LE(braking[size_t(stopped - 1)], 0.1f + 0.021f);
}

} // namespace
