/*
 * Tests enemies in a walled room: where each type spawns and which behaviour it gets, how each
 * behaviour moves its enemy from frame to frame, and what touching the player does. Most motion
 * tests drive the game through runFrame or runUntil and read the behaviour's state and animId.
 * Tests that loop over cases reload the map or clear the entities between cases.
 */
#include "actors/CollisionWorld.h"
#include "actors/EnemyFixture.h"
#include "actors/Player.h"
#include "engine/Colours.h"
#include "engine/Sprite.h"
#include "engine/platform/Image.h"

#include <cmath>

namespace {

using Map = std::vector<std::string>;

// 30 × 20 cells of air over two rows of ground, walls at both ends.
Map roomMap()
{
    // Walls fill columns 0 and 29 of the 18 air rows, and the two ground rows become rows 18 and
    // 19, so the ground's top is at 18 × 32 = 576.
    Map map(18, "#" + std::string(28, '.') + "#");
    map.push_back(std::string(30, '#'));
    map.push_back(std::string(30, '#'));
    return map;
}

class EnemyTest : public EnemyWorldTest { };

TEST_F(EnemyTest, EachTypeSpawnsItsBehaviourAtItsPlace)
{
    loadEnemyMap(roomMap());
    struct Case {
        int type;
        float x, y, vx, speed;
        bool known;
    };
    // Every enemy is spawned at (400, 300). The expected x and y show how each type places itself
    // relative to that point, for example type 7 at (360, −50). Types 4, 5, 6, 10 and −1 spawn
    // nothing.
    const Case cases[] = {
        { 0, 400, 300, 1.0f, 1.5f, true },
        { 2, 400, 300, 1.0f, 1.5f, true },
        { 1, 400, 300, 0.0f, 4.0f, true },
        { 3, 400, 300, 0.0f, 4.0f, true },
        { 7, 360, -50, 0.0f, 0.0f, true },
        { 8, 350, 250, 0.0f, 0.0f, true },
        { 9, 350, 270, 0.0f, 0.0f, true },
        { 4, 0, 0, 0, 0, false },
        { 5, 0, 0, 0, 0, false },
        { 6, 0, 0, 0, 0, false },
        { 10, 0, 0, 0, 0, false },
        { -1, 0, 0, 0, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cEnemy* enemy = spawn(c.type, 400.0f, 300.0f);
        if (!c.known) {
            EXPECT_EQ(enemy, nullptr);
            continue;
        }
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(enemy->behaviour, nullptr);
        EXPECT_EQ(enemy->behaviour->owner, enemy);
        EXPECT_EQ(enemy->type, c.type);
        EXPECT_FLOAT_EQ(enemy->getX(), c.x);
        EXPECT_FLOAT_EQ(enemy->getY(), c.y);
        EXPECT_EQ(enemy->trackX, int(c.x));
        EXPECT_EQ(enemy->trackY, int(c.y));
        EXPECT_FLOAT_EQ(enemy->velocity.x, c.vx);
        EXPECT_FLOAT_EQ(enemy->speed, c.speed);
        EXPECT_TRUE(enemy->harmful);
        EXPECT_EQ(enemy->sprite->getImage(), enemy->behaviour->animId);
    }
    // Only the seven known types leave an enemy behind.
    EXPECT_EQ(cAutoList<cEnemy>::count(), 7u);
}

TEST_F(EnemyTest, TheSpidersCircleHangs300PixelsBelowItsSpawnPointAndTurnsEvery314Updates)
{
    loadEnemyMap(roomMap());
    cEnemy* spider = spawn(ENEMY_TAPE_SPIDER, 400.0f, 200.0f);
    // Spawned at y 200, the spider's centre is at 500, which is 300 below its spawn point.
    EXPECT_FLOAT_EQ(spider->centreX, 400.0f);
    EXPECT_FLOAT_EQ(spider->centreY, 500.0f);
    EXPECT_FLOAT_EQ(spider->radius, 25.0f);
    EXPECT_EQ(spider->width, 0);

    std::vector<int> turns;
    int previous = spider->behaviour->animId;
    float widest = 0.0f;
    for (int update = 1; update <= 1300; ++update) {
        runFrame();
        const int anim = spider->behaviour->animId;
        // A turn is counted only on the update where the animation changes to one of the two turn
        // animations.
        if (anim != previous && (anim == enemyAnimations.SPIDER_TURN_A || anim == enemyAnimations.SPIDER_TURN_B))
            turns.push_back(update);
        previous = anim;
        widest = std::max(widest, std::fabs(spider->sprite->rotation));
        // The circle stays on the tape's arc.
        ASSERT_NEAR(std::hypot(spider->centreX - 400.0f, spider->centreY - 200.0f), 300.0f, 0.5f);
    }
    EXPECT_NEAR(widest, 1.047198f, 0.001f) << "60 degrees either way";
    ASSERT_GE(turns.size(), 4u);
    // The first turn comes about half a period (314 / 2 = 157) into the run, and after that one
    // comes every full period.
    EXPECT_NEAR(turns[0], 158, 1);
    for (size_t i = 1; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i] - turns[i - 1], 314, 2) << "turn " << i;
    // After 1300 updates the behaviour is still in one of its two swinging states.
    EXPECT_EQ(spider->behaviour->state == 0 || spider->behaviour->state == 1, true);
}

TEST_F(EnemyTest, APlaneFliesFourPixelsAnUpdateAndTurnsAtWalls)
{
    struct Case {
        const char* what;
        float spawnX;
        int turnsWithin;
    };
    const Case cases[] = {
        { "in the open", 400.0f, 200 },
        { "spawned touching the right wall", 29 * 32.0f - 50.0f, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadEnemyMap(roomMap());
        cEnemy* plane = spawn(ENEMY_PAPER_PLANE, c.spawnX, 300.0f);
        cBehaviors& b = *plane->behaviour;
        const float startX = plane->getX();
        runFrame();
        // When the plane is expected to turn on its first update, the first-frame step is not
        // checked.
        if (c.turnsWithin > 1) {
            EXPECT_FLOAT_EQ(plane->getX(), startX + 4.0f);
        }
        // The turn may already have begun on the first runFrame, so either the state being 1 now
        // or runUntil seeing it counts.
        const int turnedAt = runUntil([&] { return b.state == 1; }, c.turnsWithin);
        EXPECT_TRUE(b.state == 1 || turnedAt > 0);
        EXPECT_EQ(b.animId, enemyAnimations.PLANE_TURN);
        // The plane's right edge, 100 past its x, stays within one 4-pixel step of the wall's left
        // side at 29 × 32 = 928.
        EXPECT_LE(plane->getX() + 100.0f, 29 * 32.0f + 4.0f) << "not into the wall";
        ASSERT_GT(runUntil([&] { return b.state == 0; }, 60), 0);
        EXPECT_EQ(b.direction, FACING_LEFT);
        EXPECT_TRUE(plane->sprite->flipped);
        const float x = plane->getX();
        runFrame();
        EXPECT_FLOAT_EQ(plane->getX(), x - 4.0f) << "flying back";
        // The entities are cleared before the next case reloads the map.
        gsm().entityManager.clear();
    }
}

TEST_F(EnemyTest, TheChalkWaitsDropsAt864RestsAndRisesAt276)
{
    loadEnemyMap(roomMap());
    cEnemy* chalk = spawn(ENEMY_CHALK, 400.0f, 150.0f);
    auto& b = static_cast<cGreyChalk&>(*chalk->behaviour);
    const float spawnY = chalk->getY();
    // The chalk waits in state 0 for about 180 updates before the drop (state 1) begins.
    EXPECT_NEAR(runUntil([&] { return b.state == 1; }, 400), 180, 1) << "three seconds";
    EXPECT_FLOAT_EQ(b.restY, spawnY);
    EXPECT_FLOAT_EQ(chalk->getY(), spawnY);
    // One frame is skipped after the state change, so the measured step is a full drop step.
    runFrame();
    float y = chalk->getY();
    runFrame();
    EXPECT_NEAR(chalk->getY() - y, 8.64f, 0.01f);
    ASSERT_GT(runUntil([&] { return b.state == 2; }, 100), 0);
    // The chalk's bottom, 100 below its y, ends up near the ground's top at 576.
    EXPECT_NEAR(chalk->getY() + 100.0f, 18 * 32.0f, 9.0f) << "resting on the ground";
    EXPECT_NEAR(runUntil([&] { return b.state == 3; }, 400), 120, 1) << "two seconds";
    runFrame();
    y = chalk->getY();
    runFrame();
    EXPECT_NEAR(y - chalk->getY(), 2.76f, 0.01f);
    ASSERT_GT(runUntil([&] { return b.state == 0; }, 400), 0);
    // The rise ends exactly at restY, which here is the spawn height.
    EXPECT_FLOAT_EQ(chalk->getY(), spawnY) << "back at its rest height";
    EXPECT_EQ(chalk->speed, 0.0f);
}

TEST_F(EnemyTest, TheChalksRestHeightIsReadWhenItsFirstDropStarts)
{
    loadEnemyMap(roomMap());
    cEnemy* chalk = spawn(ENEMY_CHALK, 400.0f, 150.0f);
    // Moving the chalk after it spawns shows that restY is read when the drop starts, not at
    // spawn.
    chalk->setY(60.0f);
    ASSERT_GT(runUntil([&] { return chalk->behaviour->state == 1; }, 400), 0);
    EXPECT_FLOAT_EQ(static_cast<cGreyChalk&>(*chalk->behaviour).restY, 60.0f);
}

TEST_F(EnemyTest, TouchingAHarmfulEnemyKillsThePlayerAndWithRedBeatsItForPoints)
{
    struct Case {
        int type;
        uint32_t power;
    };
    const Case cases[] = {
        { ENEMY_BLACK_PEN, COLOUR_WHITE },
        { ENEMY_RED_PEN, COLOUR_WHITE },
        { ENEMY_CHALK, COLOUR_WHITE },
        { ENEMY_PAPER_PLANE, COLOUR_WHITE },
        { ENEMY_TAPE_SPIDER, COLOUR_WHITE },
        { ENEMY_BLACK_PEN, COLOUR_RED },
        { ENEMY_CHALK, COLOUR_RED },
        { ENEMY_TAPE_SPIDER, COLOUR_RED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.power == COLOUR_RED ? " red" : ""));
        loadEnemyMap(roomMap());
        gsm().score = 0;
        gsm().levelScore = 0;
        cEnemy* enemy = spawn(c.type, 400.0f, 200.0f);
        cPlayer* player = makePlayer(0.0f, 0.0f);
        gsm().player = player;
        player->powerColour = c.power;
        // Places the player overlapping the enemy's centre so the collision pass finds contact.
        player->setPosition(enemy->centreX - 24.0f, enemy->centreY - 48.0f);
        const float enemyX = enemy->getX();
        // A single collision pass with no entity updates, so the enemy cannot move before contact
        // is checked.
        world().update();
        if (c.power == COLOUR_RED) {
            EXPECT_FALSE(player->isDead());
            EXPECT_FALSE(enemy->harmful);
            EXPECT_TRUE(enemy->isDead());
            EXPECT_FALSE(enemy->sprite->isVisible());
            // One red kill adds 100 to both the total and the level score, since both start at 0.
            EXPECT_EQ(gsm().score, 100);
            EXPECT_EQ(gsm().levelScore, 100);
            EXPECT_FLOAT_EQ(enemy->getX(), enemyX) << "it stays where it was";
            // Its behaviour goes on driving the hidden, harmless enemy.
            for (int frame = 0; frame < 10; ++frame)
                runFrame();
            EXPECT_FALSE(enemy->harmful);
        } else {
            EXPECT_TRUE(player->isDead());
            EXPECT_EQ(gsm().score, 0);
        }
        // The player pointer is cleared before the entities are freed, so no case is left with a
        // dangling pointer.
        gsm().player = nullptr;
        gsm().entityManager.clear();
    }
}

// Pictures to look at: each enemy part-way through its motion, over a plain room.
TEST_F(EnemyTest, EnemiesInMotionScreenshot)
{
    loadEnemyMap(roomMap());
    spawn(ENEMY_BLACK_PEN, 60.0f, 18 * 32.0f - 96.0f);
    cEnemy* red = spawn(ENEMY_RED_PEN, 300.0f, 18 * 32.0f - 96.0f);
    spawn(ENEMY_TAPE_SPIDER, 480.0f, 160.0f);
    spawn(ENEMY_CHALK, 720.0f, 150.0f);
    spawn(ENEMY_PAPER_PLANE, 250.0f, 120.0f);
    // 75 frames put each enemy part-way through its motion; the red pen is then switched to its
    // dazed animation for the last five frames.
    for (int frame = 0; frame < 75; ++frame)
        runFrame();
    red->behaviour->playAnimation(enemyAnimations.redPen.PEN_DAZED);
    for (int frame = 0; frame < 5; ++frame)
        runFrame();
    saveScene("/tmp/tobrin-enemies.png");
    const platform::Image shot = frame();
    int inked = 0;
    // Every fourth pixel in each direction is sampled, and each sample that is not the white
    // background counts as inked.
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4)
            inked += shot.at(x, y) != 0xFFFFFFFF;
    EXPECT_GT(inked, 1000);
}

} // namespace
