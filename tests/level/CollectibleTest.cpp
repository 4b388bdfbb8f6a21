/*
 * Tests the Bebo cages of a level. Construction counts each cage and lays out its collision circle
 * and sprite, and checkCollectibles scores an overlapping living player once per cage. The level
 * end fires only after every cage is collected, and the Bebo's look and cheer animations run on
 * their timers. Each test runs in an open room built by the enemy world fixture, and cages made
 * with new are freed through destroyLevelContent.
 */
#include "level/Collectible.h"
#include "actors/CollisionWorld.h"
#include "actors/EnemyFixture.h"
#include "actors/Player.h"
#include "engine/Sprite.h"
#include "engine/Tile.h"
#include "engine/platform/Image.h"
#include "level/LevelContent.h"
#include "level/Trigger.h"

namespace {

using Map = std::vector<std::string>;

Map openRoom()
{
    // 25 columns by 14 open rows, followed by two rows of ground.
    Map map(14, std::string(25, '.'));
    map.push_back(std::string(25, '#'));
    map.push_back(std::string(25, '#'));
    return map;
}

class CollectibleTest : public EnemyWorldTest {
protected:
    void SetUp() override
    {
        EnemyWorldTest::SetUp();
        // A fatal failure in the fixture leaves no world to load the map into.
        if (HasFatalFailure())
            return;
        loadEnemyMap(openRoom());
    }
    // A player whose circle is exactly (x, y) with the radius of a cage.
    cPlayer* playerCircleAt(float x, float y)
    {
        // The centre and radius are set after construction so the player's circle sits exactly
        // where each case needs it.
        cPlayer* p = makePlayer(0.0f, 0.0f);
        gsm().player = p;
        p->centreX = x;
        p->centreY = y;
        // Both radii are 36, so collecting needs centres closer than 72.
        p->radius = COLLECTIBLE_RADIUS;
        return p;
    }
};

// Set by the level end's callback, so a test can see whether the exit opened.
bool exitFired = false;
void onExit()
{
    exitFired = true;
}

TEST_F(CollectibleTest, ConstructionCountsTheBeboAndPlacesItsParts)
{
    EXPECT_EQ(gsm().collectibleTotal, 0) << "the loader starts each level from none";
    auto* k = new cCollectible(100.0f, 200.0f, COLOUR_PINK);
    new cCollectible(300.0f, 200.0f, COLOUR_CYAN);
    EXPECT_EQ(gsm().collectibleTotal, 2);
    // The circle centre is the position plus 36 on each axis: (100, 200) gives (136, 236). The
    // sprite's x is the position plus 20.
    EXPECT_FLOAT_EQ(k->circle.x, 136.0f);
    EXPECT_FLOAT_EQ(k->circle.y, 236.0f);
    EXPECT_FLOAT_EQ(k->circle.radius, 36.0f);
    EXPECT_FLOAT_EQ(k->beboSprite->getX(), 120.0f);
    EXPECT_EQ(k->beboSprite->getColour(), COLOUR_PINK);
    gsm().destroyLevelContent();
    // Destroying the level content frees every cage from the auto list.
    EXPECT_EQ(cAutoList<cCollectible>::count(), 0u);
}

TEST_F(CollectibleTest, OverlapIsStrictAndTruncated)
{
    struct Case {
        float distance;
        bool collects;
        const char* what;
    };
    // The distance is along x from the cage centre (136, 136). Exactly 72 does not overlap, while
    // 71.9 truncates to 71 and does.
    const Case cases[] = {
        { 72.0f, false, "exactly the two radii apart" },
        { 71.9f, true, "truncated to 71" },
        { 0.0f, true, "on top" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gsm().score = 0;
        auto* k = new cCollectible(100.0f, 100.0f, COLOUR_WHITE);
        cPlayer* p = playerCircleAt(136.0f + c.distance, 136.0f);
        checkCollectibles(*p);
        EXPECT_EQ(k->collected, c.collects);
        // Each cage is worth 100 points.
        EXPECT_EQ(gsm().score, c.collects ? 100 : 0);
        // Clearing cages, player and entities lets the next case start with a single cage.
        gsm().destroyLevelContent();
        gsm().player = nullptr;
        gsm().entityManager.clear();
    }
}

TEST_F(CollectibleTest, EachCageCountsOnceAndTheLastOneOpensTheExit)
{
    auto* first = new cCollectible(100.0f, 320.0f, COLOUR_WHITE);
    new cCollectible(400.0f, 320.0f, COLOUR_WHITE);
    exitFired = false;
    // The player starts on the first cage; the second at x 400 is out of reach during these five
    // frames.
    cPlayer* player = makePlayer(100.0f, PEN_GROUND_Y);
    gsm().player = player;
    new cLevelEnd(500.0f, 380.0f, onExit);

    for (int frame = 0; frame < 5; ++frame)
        runFrame();
    EXPECT_TRUE(first->collected);
    EXPECT_EQ(gsm().collectedCount, 1);
    EXPECT_EQ(gsm().score, 100);
    EXPECT_EQ(gsm().levelScore, 100);
    EXPECT_FALSE(gsm().allBebosCollected());

    // 476 reaches the level end, which stays shut while one cage remains.
    player->setPosition(476.0f, PEN_GROUND_Y);
    checkTriggers(*player);
    EXPECT_FALSE(exitFired) << "one Bebo still caged";
    player->setPosition(400.0f, PEN_GROUND_Y);
    runFrame();
    EXPECT_EQ(gsm().collectedCount, 2);
    player->setPosition(476.0f, PEN_GROUND_Y);
    checkTriggers(*player);
    EXPECT_TRUE(exitFired);
}

TEST_F(CollectibleTest, TheThousandthPointGrantsALifeAndTheDeadCollectNothing)
{
    new cCollectible(100.0f, 100.0f, COLOUR_WHITE);
    auto* second = new cCollectible(100.0f, 100.0f, COLOUR_WHITE);
    // Both cages share one spot, so one check collects both: 950 + 200 = 1150 crosses 1000 and
    // lives go from 3 to 4.
    gsm().score = 950;
    gsm().lives = 3;
    cPlayer* p = playerCircleAt(136.0f, 136.0f);
    checkCollectibles(*p);
    EXPECT_EQ(gsm().score, 1150);
    EXPECT_EQ(gsm().lives, 4);

    // With the flag reset, only the player's death keeps this cage from scoring again.
    second->collected = false;
    p->setDead(true);
    checkCollectibles(*p);
    EXPECT_EQ(gsm().score, 1150);
}

TEST_F(CollectibleTest, TheBeboLooksEveryThreeSecondsAndFacesTheOtherWayAfter)
{
    auto* k = new cCollectible(100.0f, 100.0f, COLOUR_WHITE);
    std::vector<bool> facing;
    // Seven seconds at 60 frames covers two looks, one every three seconds.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        advanceFrame();
        const int before = k->lookState;
        k->update();
        if (before == 0 && k->lookState == 1) {
            EXPECT_EQ(k->beboSprite->getImage(), k->animBeboLook);
        }
        if (before == 1 && k->lookState == 0) {
            EXPECT_EQ(k->beboSprite->getImage(), k->animBeboIdle);
            facing.push_back(k->beboSprite->flipped);
        }
    }
    ASSERT_EQ(facing.size(), 2u);
    // The first look ends facing flipped and the second ends unflipped, so the direction
    // alternates.
    EXPECT_TRUE(facing[0]);
    EXPECT_FALSE(facing[1]);
}

TEST_F(CollectibleTest, TheCageVanishesOnceItsOpeningEndsAndTheBeboCheers)
{
    auto* k = new cCollectible(100.0f, 100.0f, COLOUR_WHITE);
    // Collecting sets lookState to 2 and shows the cheer at once.
    k->collect(true);
    EXPECT_EQ(k->lookState, 2);
    EXPECT_EQ(k->beboSprite->getImage(), k->animBeboCheer);
    int shownFor = 0;
    // Counts updates while the cage shows, capped at 60 so a cage that never hides cannot hang the
    // test.
    while (k->cageTile->isVisible() && shownFor < 60) {
        advanceFrame();
        k->update();
        ++shownFor;
    }
    // Five frames of 25 ms; at 60 updates a second each frame shows for two updates.
    EXPECT_GE(shownFor, 7);
    EXPECT_LE(shownFor, 11);
    // Thirty more frames show the cage stays hidden on its open image while the Bebo keeps
    // cheering.
    for (int frame = 0; frame < 30; ++frame) {
        advanceFrame();
        k->update();
    }
    EXPECT_FALSE(k->cageTile->isVisible());
    EXPECT_EQ(k->cageTile->getImage(), k->animCageOpen);
    EXPECT_EQ(k->beboSprite->getImage(), k->animBeboCheer);
    k->collect(true);
    EXPECT_EQ(k->lookState, 2) << "freed is final";
}

TEST_F(CollectibleTest, BebosScreenshot)
{
    auto* idle = new cCollectible(100.0f, 200.0f, COLOUR_PINK);
    auto* looking = new cCollectible(250.0f, 200.0f, COLOUR_CYAN);
    auto* cheering = new cCollectible(400.0f, 200.0f, COLOUR_YELLOW);
    // Laps the look timer so the 181 frames pass three seconds from a known start.
    looking->lookTimer.lap();
    for (int frame = 0; frame < 60 * 3 + 1; ++frame) {
        advanceFrame();
        looking->update();
    }
    ASSERT_EQ(looking->lookState, 1);
    cheering->collect(true);
    for (int frame = 0; frame < 20; ++frame) {
        advanceFrame();
        cheering->update();
    }
    (void)idle;
    // On a white background, inkBounds must find drawn pixels in the pink cage's 72-pixel square
    // at (100, 200).
    graphics().beginFrame(0xFFFFFFFF);
    drawLevelContent();
    const platform::Image shot = frame();
    EXPECT_TRUE(platform::savePng("/tmp/tobrin-bebos.png", shot));
    EXPECT_NE(inkBounds(shot, 0xFFFFFFFF, cScreenRect { 100, 200, 172, 272 }), cScreenRect {});
}

} // namespace
