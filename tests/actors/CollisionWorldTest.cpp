/*
 * Tests the collision world on small tile maps built from text rows, where '#' is a solid cell and
 * '.' is air, and each cell is 32 pixels square. The WorldTest fixture loads each map, makes
 * bodies and players, and runs frames. Each case clears the entities it made so the next case
 * starts alone. The tests cover resting on the ground, jump heights against the jump constants,
 * walls and ceilings, conveyor pushes, the shrinking match arena, bumps and round ends between
 * fighters, enemy contact, queries at the grid's edges, and the box and circle contact helpers.
 */
#include "actors/CollisionWorld.h"
#include "actors/Enemy.h"
#include "actors/Entity.h"
#include "actors/Player.h"
#include "engine/TileGrid.h"
#include "engine/platform/Clock.h"
#include "level/Conveyor.h"
#include "level/WorldFixture.h"

#include <algorithm>

namespace {

using Map = std::vector<std::string>;

// 16 × 16 cells; the ground is rows 14 and 15, so a body standing on it has its top at
// 14 × 32 − 96 = 352.
constexpr float GROUND_TOP = 352.0f;

// Returns a copy of map with each listed row replaced by its text.
Map withRows(Map map, std::initializer_list<std::pair<int, const char*>> rows)
{
    for (const auto& [row, text] : rows)
        map[static_cast<size_t>(row)] = text;
    return map;
}

// Sixteen columns wide: rows 0 to 13 are air, and rows 14 and 15 are ground.
Map openMap()
{
    Map map(14, "................");
    map.push_back("################");
    map.push_back("################");
    return map;
}

// Every air row of the open map with some cells made solid.
Map withColumns(const char* airRow)
{
    Map map(14, airRow);
    map.push_back("################");
    map.push_back("################");
    return map;
}

// How far a jump rises: the velocity after each update is −impulse + n × slowing, and the
// body moves by speed × that velocity at the next frame for as long as it is not positive.
double expectedRise(double impulse, double slowing, double speed)
{
    // Worked example for a normal jump: v runs −2.84, −2.68, … up to −0.12. These 18 terms sum to
    // 26.64 in size, and 26.64 times speed 5 gives 133.2.
    double rise = 0.0;
    for (double v = -impulse + slowing; v <= 0.0; v += slowing)
        rise -= v * speed;
    return rise;
}

class CollisionWorldTest : public WorldTest { };

TEST_F(CollisionWorldTest, BodiesComeToRestOnTheGroundAndStayThere)
{
    loadMap(openMap());
    // A body placed on the ground and one dropped from 200 must both settle at the same top.
    for (float startY : { GROUND_TOP, 200.0f }) {
        cEntity* body = makeBody(160.0f, startY);
        for (int frame = 0; frame < 120; ++frame)
            runFrame();
        EXPECT_FLOAT_EQ(body->getY(), GROUND_TOP) << "from " << startY;
        EXPECT_EQ(body->top + body->height, 14 * 32 + 1) << "resting one pixel into the ground";
        EXPECT_EQ(body->velocity.y, 0.0f);
        EXPECT_TRUE(world().isOnGround(*body));
        gsm().entityManager.clear();
    }
}

// A missing tile sheet draws plain rectangles; the cells must still be whole 32 × 32 cells.
TEST_F(CollisionWorldTest, AMissingTileSheetLeavesCollisionAlone)
{
    writeLevel("nosheet.tbnl", mapLevel(openMap()));
    ASSERT_TRUE(gsm().loadLevelFile("nosheet.tbnl"));
    cEntity* body = makeBody(160.0f, 200.0f);
    for (int frame = 0; frame < 120; ++frame)
        runFrame();
    EXPECT_FLOAT_EQ(body->getY(), GROUND_TOP);
    EXPECT_TRUE(world().isOnGround(*body));
    // Walls are found by the cells' rectangles.
    const cTile& floor = grid().cellAt(5, 14);
    EXPECT_EQ(floor.width, TILE_SIZE);
    EXPECT_EQ(floor.height, TILE_SIZE);
}

TEST_F(CollisionWorldTest, JumpsRiseAndLandWhereTheConstantsSay)
{
    // The green case: impulse 5.5 and slowing 0.33 give 16 terms from −5.17 up to −0.22. They sum
    // to 43.12 in size, and 43.12 times 5 gives 215.6.
    const double normalRise = expectedRise(JUMP_IMPULSE, 2 * GRAVITY, 5.0); // 133.2
    const double highRise = expectedRise(HIGH_JUMP_IMPULSE, HIGH_RISE_GRAVITY + GRAVITY, 5.0); // 215.6
    struct Case {
        const char* what;
        Map map;
        bool greenPlayer;
        double highestTop;
        bool bumps;
    };
    const Case cases[] = {
        { "a normal jump slows by 0.16 a frame", openMap(), false, GROUND_TOP - normalRise, false },
        { "the green power-up jumps 5.5 and slows by 0.33", openMap(), true, GROUND_TOP - highRise, false },
        // Five frames of rise (−2.84, −2.68, −2.52, −2.36, −2.2) end one pixel below the
        // top of ceiling row 9; the sixth takes the head above it, and the body is caught
        // and put back 3 pixels into the row.
        { "a ceiling in row 9 stops the rise", withRows(openMap(), { { 9, "...##########..." } }), false,
            GROUND_TOP - 5.0 * (2.84 + 2.68 + 2.52 + 2.36 + 2.2), true },
    };
    EXPECT_NEAR(normalRise, 133.2, 1e-3); // the constants are floats
    EXPECT_NEAR(highRise, 215.6, 1e-3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadMap(c.map);
        cEntity* body = nullptr;
        if (c.greenPlayer) {
            // The green power-up raises only the jump of session.player, so the player is
            // registered there.
            cPlayer* player = makePlayer(160.0f, GROUND_TOP);
            player->setPowerUp(COLOUR_GREEN);
            gsm().player = player;
            body = player;
        } else {
            body = makeBody(160.0f, GROUND_TOP);
        }
        // One frame lets the body settle; the jump then runs inside the next frame.
        runFrame();
        runFrame([&] { world().jump(*body, JUMP_IMPULSE); });

        float highest = body->getY();
        bool bumped = false;
        int frames = 0;
        // Runs until the body is back on the ground, still and no longer jumping, with a cap of
        // 300 frames.
        while (frames < 300 && (body->jumping || body->getY() != GROUND_TOP || body->velocity.y != 0.0f)) {
            runFrame();
            ++frames;
            highest = std::min(highest, body->getY());
            // The first frame where the rise stops above the ground is the ceiling bump, and that
            // bump must have ended the jump.
            if (body->velocity.y == 0.0f && body->getY() < GROUND_TOP && !bumped) {
                bumped = true;
                EXPECT_FALSE(body->jumping);
                EXPECT_FLOAT_EQ(body->getY(), 9 * 32 + CEILING_DROP) << "bumped at frame " << frames;
            }
        }
        EXPECT_NEAR(highest, c.highestTop, 0.01);
        EXPECT_EQ(bumped, c.bumps);
        EXPECT_FLOAT_EQ(body->getY(), GROUND_TOP) << "lands where it started";
        EXPECT_FLOAT_EQ(body->getX(), 160.0f);
        EXPECT_LT(frames, 300);
        gsm().player = nullptr;
        gsm().entityManager.clear();
    }
}

TEST_F(CollisionWorldTest, JumpImpulseFollowsThePowerUpOrTheMatchClass)
{
    loadMap(openMap());
    cPlayer* player = makePlayer(160.0f, GROUND_TOP);
    gsm().player = player;
    cEntity* other = makeBody(300.0f, GROUND_TOP);
    struct Case {
        int state;
        bool usePlayer;
        uint32_t colour;
        int matchClass;
        float impulse;
        float expected;
    };
    // In a level, the registered player in green jumps 5.5, and any other body jumps the impulse
    // passed in. In the match, impulse and colour are ignored and the class decides: 3 for class 0
    // and 5.5 for class 1.
    const Case cases[] = {
        { STATE_LEVEL_1_1, true, COLOUR_WHITE, 0, JUMP_IMPULSE, -3.0f },
        { STATE_LEVEL_1_1, true, COLOUR_GREEN, 0, JUMP_IMPULSE, -5.5f },
        { STATE_LEVEL_1_1, false, COLOUR_GREEN, 0, 2.0f, -2.0f }, // only the first player jumps high
        { STATE_MULTIPLAYER, true, COLOUR_GREEN, 0, 2.0f, -3.0f }, // the match ignores impulse and colour
        { STATE_MULTIPLAYER, false, COLOUR_WHITE, 1, 2.0f, -5.5f },
    };
    for (const Case& c : cases) {
        gsm().stateId = c.state;
        player->setPowerUp(c.colour);
        cEntity* jumper = c.usePlayer ? static_cast<cEntity*>(player) : other;
        jumper->matchClass = c.matchClass;
        // Cleared before each jump, because the jump has to set it again.
        jumper->jumping = false;
        world().jump(*jumper, c.impulse);
        EXPECT_TRUE(jumper->jumping);
        EXPECT_FLOAT_EQ(jumper->velocity.y, c.expected) << "state " << c.state << " class " << c.matchClass;
    }
}

TEST_F(CollisionWorldTest, WallsStopWalking)
{
    struct Case {
        const char* what;
        float startX, walk, stopX;
    };
    const Case cases[] = {
        { "right into column 10", 160.0f, 1.0f, 10 * 32 - 48.0f },
        { "left into column 2", 200.0f, -1.0f, 2 * 32 + WALL_CLEARANCE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadMap(withColumns("..#.......#....."));
        cEntity* body = makeBody(c.startX, GROUND_TOP);
        // A held walking key, as the controls handle it: no step into a wall already met.
        auto walk = [&] {
            body->velocity.x = c.walk;
            if (c.walk > 0 ? world().isBlockedRight(*body) : world().isBlockedLeft(*body))
                body->velocity.x = 0;
        };
        // On every frame the body must stay short of its stop, and after 60 frames it must rest
        // exactly there.
        for (int frame = 0; frame < 60; ++frame) {
            runFrame(walk);
            if (c.walk > 0)
                ASSERT_LE(body->getX(), c.stopX) << "frame " << frame;
            else
                ASSERT_GE(body->getX(), c.stopX) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(body->getX(), c.stopX);
        EXPECT_FLOAT_EQ(body->getY(), GROUND_TOP) << "pressing into a wall does not sink into the ground";
        gsm().entityManager.clear();
    }
}

// A body rising with its left edge 20 pixels into a wall in column 2 while its head meets
// solid cells: the left-wall-and-ceiling rule alone decides, and only the cells it names
// stop the rise.
TEST_F(CollisionWorldTest, LeftWallAndCeilingTogether)
{
    struct Case {
        const char* what;
        Map map;
        float velocityY;
        bool jumping;
        float y;
    };
    // One frame of slowing on a −2 rise: −2 + 0.16 = −1.84. This is what the rise keeps when
    // nothing stops it.
    const float stillRising = -2.0f + 2 * GRAVITY;
    const float underCeiling = 10 * 32 + CEILING_DROP;
    const Case cases[] = {
        { "a thin wall keeps the rise", withColumns("..#............."), stillRising, true, 300.0f },
        { "ceiling cells right of the wall stop it",
            withRows(withColumns("..#............."), { { 10, "..###..........." } }), 0.0f, false, underCeiling },
        { "a thick wall stops it", withColumns("###............."), 0.0f, false, underCeiling },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadMap(c.map);
        // x 84 puts the body's left edge 20 pixels into column 2, which spans 64 to 96.
        cEntity* body = makeBody(84.0f, 300.0f);
        body->velocity.y = -2.0f;
        body->jumping = true;
        // Both queries must already report contact, so each case starts in the combined situation.
        ASSERT_TRUE(world().hitsCeiling(*body));
        ASSERT_TRUE(world().isBlockedLeft(*body));
        world().update();
        EXPECT_FLOAT_EQ(body->velocity.y, c.velocityY);
        EXPECT_EQ(body->jumping, c.jumping);
        EXPECT_FLOAT_EQ(body->getY(), c.y);
        // Pushed out of the wall cell, never snapped left of a right-hand wall.
        EXPECT_FLOAT_EQ(body->getX(), 2 * 32 + WALL_CLEARANCE);
        EXPECT_EQ(body->velocity.x, 0.0f);
        gsm().entityManager.clear();
    }
}

TEST_F(CollisionWorldTest, ConveyorsPushFromTheirAnchorColumn)
{
    struct Belt {
        float column, row;
        int length, direction;
    };
    struct Case {
        const char* what;
        std::vector<Belt> belts;
        float x;
        float push;
    };
    // A belt anchored at column 4 (x 128) of the ground row, with length 3 and direction 1 pushing
    // right. It covers columns 4 to 7, which is x 128 to 255; direction 0 pushes left.
    const Belt right { 4.0f, 14.0f, 3, 1 };
    const Case cases[] = {
        { "left of the anchor", { right }, 100.0f, 0.0f },
        { "on the anchor column", { right }, 128.0f, CONVEYOR_PUSH },
        { "on the last column, anchor + length", { right }, 230.0f, CONVEYOR_PUSH },
        { "past the end", { right }, 256.0f, 0.0f },
        { "a left belt", { { 4.0f, 14.0f, 3, 0 } }, 128.0f, -CONVEYOR_PUSH },
        { "the later of two belts wins", { right, { 2.0f, 14.0f, 5, 0 } }, 160.0f, -CONVEYOR_PUSH },
        { "another row", { { 4.0f, 13.0f, 3, 1 } }, 128.0f, 0.0f },
    };
    loadMap(openMap());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Belt& b : c.belts)
            new cConveyor(b.column, b.row, b.length, b.direction);
        cEntity* body = makeBody(c.x, GROUND_TOP);
        runFrame();
        // The push is set during the first frame, and the body moves by it only in the next frame.
        EXPECT_FLOAT_EQ(body->pushX, c.push);
        runFrame();
        EXPECT_NEAR(body->getX(), c.x + c.push * 5.0f, 1e-4) << "the push moves at the body's speed";
        // Belts are removed between cases, so each case sees only its own.
        cAutoList<cConveyor>::destroyAll();
        gsm().entityManager.clear();
    }
}

// The match floor is rows 19 to 21; every five seconds one more column goes from each end.
TEST_F(CollisionWorldTest, TheArenaRemovesColumns15To34In11Steps)
{
    // 50 columns wide: rows 0 to 18 are air, rows 19 to 21 form a floor that is solid in columns 5
    // to 44, and row 22 is air.
    Map map(19, std::string(50, '.'));
    for (int row = 19; row <= 21; ++row)
        map.push_back(std::string(5, '.') + std::string(40, '#') + std::string(5, '.'));
    map.push_back(std::string(50, '.'));
    loadMap(map);
    gsm().stateId = STATE_MULTIPLAYER;
    cTileGrid& cells = grid();
    auto solidRun = [&](int column) {
        return cells.cellAt(column, 19).solid && cells.cellAt(column, 20).solid && cells.cellAt(column, 21).solid;
    };
    auto gone = [&](int column) {
        for (int row = 19; row <= 21; ++row)
            if (cells.cellAt(column, row).solid || cells.cellAt(column, row).visible)
                return false;
        return true;
    };
    // Steps come every 5 seconds: 49 tenths must not add a step, and the 50th must.
    const int64_t tenthOfASecond = platform::counterFrequency() / 10;

    world().update(); // the first match frame starts the countdown
    EXPECT_TRUE(world().arenaStarted);
    for (int step = 0; step < 11; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        platform::advanceVirtualClock(49 * tenthOfASecond);
        world().update();
        EXPECT_EQ(world().arenaStep, step) << "nothing before five seconds";
        platform::advanceVirtualClock(tenthOfASecond);
        world().update();
        EXPECT_EQ(world().arenaStep, step + 1);
        for (int column = 15; column <= 34; ++column) {
            // After step s, counted from 0, columns 15 to 15 + s and 34 − s to 34 are gone. After
            // the eleventh step (s = 10), the ranges 15–25 and 24–34 meet, so all of 15 to 34 is
            // gone.
            const bool eaten = column <= 15 + step || column >= 34 - step;
            EXPECT_EQ(gone(column), eaten) << "column " << column;
            EXPECT_EQ(solidRun(column), !eaten) << "column " << column;
        }
        // The next columns inward must now show the floor's edge tiles.
        for (int column : { 16 + step, 33 - step }) {
            EXPECT_EQ(cells.cellAt(column, 19).tileType, 22) << "new edge top at " << column;
            EXPECT_EQ(cells.cellAt(column, 20).tileType, 30) << "new edge body at " << column;
            EXPECT_EQ(cells.cellAt(column, 21).tileType, 30) << "new edge body at " << column;
        }
    }
    // Ten more seconds add no step, and columns 14 and 35, which are never in the range, stay
    // solid.
    platform::advanceVirtualClock(100 * tenthOfASecond);
    world().update();
    EXPECT_EQ(world().arenaStep, 11) << "the shrinking stops after 11 steps";
    EXPECT_TRUE(solidRun(14));
    EXPECT_TRUE(solidRun(35));
}

TEST_F(CollisionWorldTest, ABumpExchangesVelocitiesByMass)
{
    struct Case {
        const char* what;
        float x1, x2, mass1, mass2, v1, v2;
        float expectX1, expectX2, expectV1, expectV2;
    };
    // Each new velocity is the other fighter's momentum divided by its own mass. Case two: 1 × −1
    // / 2 = −0.5 and 2 × 0.5 / 1 = 1. Case three: the first gets 3 × 1 / 1 = 3 and the second gets
    // 0. The body on the left is set to 182, 48 left of the other, which stays where it is.
    const Case cases[] = {
        { "equal masses swap", 200, 230, 1, 1, 1.0f, -1.0f, 182, 230, -1.0f, 1.0f },
        { "a heavy first player", 200, 230, 2, 1, 0.5f, -1.0f, 182, 230, -0.5f, 1.0f },
        { "the second on the left is the one moved", 230, 200, 1, 3, 0.0f, 1.0f, 230, 182, 3.0f, 0.0f },
        { "apart: nothing happens", 100, 300, 1, 1, 1.0f, -1.0f, 100, 300, 1.0f, -1.0f },
    };
    loadMap(openMap());
    gsm().stateId = STATE_MULTIPLAYER;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPlayer* first = makePlayer(c.x1, 100.0f);
        cPlayer* second = makePlayer(c.x2, 100.0f);
        gsm().player = first;
        gsm().player2 = second;
        first->mass = c.mass1;
        second->mass = c.mass2;
        first->velocity.x = c.v1;
        second->velocity.x = c.v2;
        world().update();
        EXPECT_FLOAT_EQ(first->getX(), c.expectX1);
        EXPECT_FLOAT_EQ(second->getX(), c.expectX2);
        EXPECT_FLOAT_EQ(first->velocity.x, c.expectV1);
        EXPECT_FLOAT_EQ(second->velocity.x, c.expectV2);
        gsm().player = gsm().player2 = nullptr;
        gsm().entityManager.clear();
    }
}

TEST_F(CollisionWorldTest, TheRoundEndsWhenAPlayerFallsOutOfTheLevel)
{
    struct Case {
        float y1, y2;
        bool over;
        int wins1, wins2;
    };
    // The open map is 512 pixels high.
    const Case cases[] = {
        { 500, 500, false, 0, 0 }, { 600, 500, true, 0, 1 }, { 500, 513, true, 1, 0 },
        { 600, 600, true, 0, 0 }, // both out: nobody scores
    };
    loadMap(openMap());
    gsm().stateId = STATE_MULTIPLAYER;
    cPlayer* first = makePlayer(100, 0);
    cPlayer* second = makePlayer(300, 0);
    gsm().player = first;
    gsm().player2 = second;
    for (const Case& c : cases) {
        gsm().matchesWonP1 = gsm().matchesWonP2 = 0;
        world().arenaStarted = true;
        world().arenaStep = 4;
        first->setY(c.y1);
        second->setY(c.y2);
        EXPECT_EQ(world().checkRoundOver(), c.over) << c.y1 << ", " << c.y2;
        EXPECT_EQ(gsm().matchesWonP1, c.wins1);
        EXPECT_EQ(gsm().matchesWonP2, c.wins2);
        EXPECT_EQ(world().arenaStarted, !c.over);
        EXPECT_EQ(world().arenaStep, c.over ? 0 : 4);
    }
}

TEST_F(CollisionWorldTest, EnemiesKillThePlayerUnlessItIsRed)
{
    loadMap(openMap());
    for (uint32_t colour : { COLOUR_WHITE, COLOUR_RED }) {
        const bool red = colour == COLOUR_RED;
        SCOPED_TRACE(red ? "red" : "no power-up");
        // 950 plus the 100 for beating the enemy crosses 1000, so the red case also earns a fourth
        // life.
        gsm().score = gsm().levelScore = 950;
        gsm().lives = 3;
        gsm().extraLivesAwarded = 0;
        cPlayer* player = makePlayer(200.0f, 100.0f);
        player->setPowerUp(colour);
        gsm().player = player;
        cEnemy* beaten = gsm().entityManager.createEnemy(0);
        cEnemy* touching = gsm().entityManager.createEnemy(0);
        cEnemy* far = gsm().entityManager.createEnemy(0);
        beaten->harmful = false;
        beaten->setPosition(200.0f, 100.0f);
        // The touching enemy overlaps the player at 200, 100; the far one does not.
        touching->setPosition(210.0f, 110.0f);
        far->setPosition(600.0f, 100.0f);
        world().update();
        EXPECT_EQ(player->isDead(), !red);
        EXPECT_FALSE(beaten->isDead()) << "a harmless enemy is never tested";
        // A red player beats the enemy: the enemy dies, turns harmless and is hidden, and the
        // player lives. Without red, the player dies and the score stays at 950.
        EXPECT_EQ(touching->isDead(), red);
        EXPECT_EQ(touching->harmful, !red);
        EXPECT_EQ(touching->sprite->isVisible(), !red);
        EXPECT_FALSE(far->isDead());
        EXPECT_EQ(gsm().score, red ? 1050 : 950);
        EXPECT_EQ(gsm().levelScore, red ? 1050 : 950);
        if (red) {
            EXPECT_EQ(gsm().lives, 4) << "passing 1000 points gives a life";
        }
        gsm().player = nullptr;
        gsm().entityManager.clear();
    }
}

TEST_F(CollisionWorldTest, QueriesNeverLookOutsideTheGrid)
{
    // A 500 × 2 level: bodies at the grid's left, top and right edges ask for neighbours
    // that do not exist.
    Map map { std::string(500, '.'), std::string(500, '#') };
    loadMap(map);
    struct Case {
        float x, y, vx, vy;
    };
    const Case cases[] = {
        { 0, -40, -1, -1 },
        { -20, -90, -1, 1 },
        { 500 * 32 - 10, -40, 1, -1 },
        { 500 * 32 + 100, 16000, 1, 1 },
    };
    for (const Case& c : cases) {
        cEntity* body = makeBody(0, 0);
        body->setPosition(c.x, c.y);
        body->velocity = { c.vx, c.vy };
        world().isOnGround(*body);
        world().isBlockedLeft(*body);
        world().isBlockedRight(*body);
        world().hitsCeiling(*body);
        world().isGapAhead(*body);
        world().update();
    }
    EXPECT_TRUE(world().isLineClear(-5, 0, 600, 0)) << "along the air row and off both ends";
    EXPECT_FALSE(world().isLineClear(3, 0, 3, 10)) << "down through the ground row";
    EXPECT_TRUE(world().isLineClear(0, 0, 40, 0)) << "along the air row";
}

TEST(ContactTest, RectsAndCircles)
{
    struct RectCase {
        cBox a, b;
        bool touch;
        const char* what;
    };
    // The table fixes rectsTouch case by case: meeting at an edge counts, a one-pixel gap does
    // not, and two boxes with the same top do not touch.
    const RectCase rects[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 10, 10 }, true, "b's top inside a" },
        { { 0, 0, 10, 10 }, { 0, 0, 10, 10 }, false, "equal tops do not touch" },
        { { 0, 0, 10, 10 }, { 5, 10, 4, 4 }, true, "b's top on a's bottom edge" },
        { { 0, 0, 10, 10 }, { 5, 11, 4, 4 }, false, "below a" },
        { { 10, 0, 10, 10 }, { 0, 5, 10, 4 }, true, "meeting at a's left edge" },
        { { 10, 0, 10, 10 }, { 0, 5, 9, 4 }, false, "a pixel short of a's left edge" },
        { { 0, 0, 10, 10 }, { 10, 5, 4, 4 }, true, "meeting at a's right edge" },
    };
    for (const RectCase& c : rects)
        EXPECT_EQ(rectsTouch(c.a, c.b), c.touch) << c.what;

    EXPECT_TRUE(circlesOverlap({ 0, 0, 20 }, { 39.9f, 0, 20 })) << "39.9 truncates to 39";
    EXPECT_FALSE(circlesOverlap({ 0, 0, 20 }, { 40.0f, 0, 20 }));
    EXPECT_TRUE(circlesOverlap({ 0, 0, 20.5f }, { 0, 40.0f, 20.5f })) << "the radii are summed before truncating";
}

} // namespace
