/*
 * Tests the entity basics: how the manager hands out ids and clears them, the box an entity
 * derives from its sprite, the per-frame movement step and its scaling with frame time, and what
 * dying and coming back do. Most tests drive one entity by hand: advance the frame, call update,
 * then lap the frame timer.
 */
#include "actors/Entity.h"
#include "actors/Enemy.h"
#include "actors/EntityManager.h"
#include "actors/Player.h"
#include "engine/ParticleEffect.h"
#include "engine/Sprite.h"
#include "engine/SpriteManager.h"
#include "level/WorldFixture.h"

namespace {

class EntityTest : public WorldTest { };

TEST_F(EntityTest, IdsCountEntriesAndRestartAfterClear)
{
    cEntityManager& manager = gsm().entityManager;
    // Ids are given out in order from 0, whatever kind of entity is created.
    EXPECT_EQ(manager.createEntity(0)->id, 0);
    EXPECT_EQ(manager.createPlayer(0)->id, 1);
    EXPECT_EQ(manager.createEnemy(0)->id, 2);
    EXPECT_EQ(manager.find(1), static_cast<cEntity*>(manager.entities.at(1)));
    // Id 3 has not been given out yet, so find returns null.
    EXPECT_EQ(manager.find(3), nullptr);
    EXPECT_EQ(cAutoList<cEntity>::count(), 3u);
    manager.clear();
    EXPECT_EQ(cAutoList<cEntity>::count(), 0u);
    EXPECT_EQ(cAutoList<cPlayer>::count(), 0u);
    EXPECT_EQ(sprites().spriteCount(), 1u) << "only the built-in sprite is left";
    // After clear, numbering starts again from 0.
    EXPECT_EQ(manager.createEntity(0)->id, 0);
}

TEST_F(EntityTest, TheBoxIsOnePixelTallerThanTheSprite)
{
    // The box's integer position comes from the truncated float position: 100.7 becomes left 100,
    // and 50.2 becomes top 50.
    cEntity* body = makeBody(100.7f, 50.2f);
    EXPECT_EQ(body->width, 48);
    EXPECT_EQ(body->height, 97);
    EXPECT_FLOAT_EQ(body->radius, 24.0f);
    EXPECT_EQ(body->left, 100);
    EXPECT_EQ(body->top, 50);
    // centreX is computed from the integer left (100 + 48 / 2 = 124), not from the float 100.7.
    EXPECT_FLOAT_EQ(body->centreX, 124.0f);
    EXPECT_FLOAT_EQ(body->centreY, 98.0f) << "50 + 97 / 2, halves truncated";
}

TEST_F(EntityTest, TheMovementStep)
{
    struct Case {
        const char* what;
        float x, speed, velocityX, velocityY, push;
        bool redPlayer;
        float afterFirst, afterSecond, y;
    };
    // Worked case: 0.7 × 5 = 3.5 for the push plus 1 × 5 for the velocity gives 108.5. Red gives
    // 7.5 a frame for the velocity part (111 − 3.5 − 100), 1.5 times the plain 5, and the second
    // frame, with no push, adds only that 7.5.
    const Case cases[] = {
        { "speed 0 never moves", 100, 0, 3, 4, 0, false, 100, 100, 200 },
        { "velocity × speed per frame", 100, 5, 1, -1, 0, false, 105, 110, 190 },
        { "a push counts once, at the body's speed", 100, 5, 1, 0, 0.7f, false, 108.5f, 113.5f, 200 },
        { "red speeds up walking but not the push", 100, 5, 1, 0, 0.7f, true, 111, 118.5f, 200 },
        // −1.2 × 5 takes x to −4; only the velocity's −5 is undone, the push's −1 stays.
        { "the left edge undoes the velocity part only", 2, 5, -1, 0, -0.2f, false, 1, 1, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEntity* body = nullptr;
        if (c.redPlayer) {
            cPlayer* player = makePlayer(c.x, 200);
            player->setPowerUp(COLOUR_RED);
            gsm().player = player;
            body = player;
        } else {
            body = makeBody(c.x, 200);
        }
        body->speed = c.speed;
        body->velocity = { c.velocityX, c.velocityY };
        body->pushX = c.push;
        advanceFrame();
        body->update();
        gfx->getFrameTimer()->lap();
        EXPECT_NEAR(body->getX(), c.afterFirst, 1e-4);
        // The push is used up by one update and reset to zero.
        EXPECT_EQ(body->pushX, 0.0f);
        advanceFrame();
        body->update();
        gfx->getFrameTimer()->lap();
        EXPECT_NEAR(body->getX(), c.afterSecond, 1e-4);
        EXPECT_NEAR(body->getY(), c.y, 1e-4);
        // left always tracks the truncated float x after an update.
        EXPECT_EQ(body->left, truncToInt(body->getX()));
        gsm().player = nullptr;
        gsm().entityManager.clear();
    }
}

TEST_F(EntityTest, TheStepScalesWithTheFrameTime)
{
    cEntity* body = makeBody(100, 100);
    body->velocity = { 1, 0 };
    advanceFrame();
    // Moving 10 means twice one frame's step.
    advanceFrame(); // a frame that took two periods moves twice as far
    body->update();
    EXPECT_NEAR(body->getX(), 110.0f, 1e-3);
}

TEST_F(EntityTest, DyingStartsTheBurstOnce)
{
    cEntity* body = makeBody(100, 200);
    body->sprite->setColour(COLOUR_CYAN);
    body->animDeath = 7;
    ASSERT_NE(body->deathBurst, nullptr);
    EXPECT_FALSE(body->deathBurst->isVisible());
    // The burst already exists before death, hidden, with 400 particles.
    EXPECT_EQ(body->deathBurst->count, 400u);

    // Dying shows the death image and greys the sprite, then shows the burst at the body's centre.
    body->setDead(true);
    EXPECT_TRUE(body->isDead());
    EXPECT_EQ(body->sprite->getImage(), 7);
    EXPECT_EQ(body->sprite->getColour(), COLOUR_GREY);
    EXPECT_TRUE(body->deathBurst->isVisible());
    EXPECT_EQ(body->deathBurst->getColour(), COLOUR_CYAN) << "the burst takes the colour the body had";
    EXPECT_FLOAT_EQ(body->deathBurst->getX(), body->centreX);
    EXPECT_FLOAT_EQ(body->deathBurst->getY(), body->centreY);

    advanceMs(1000);
    // A second death a second later leaves the running death timer and the burst's colour as they
    // were.
    body->setDead(true);
    EXPECT_NEAR(body->deathTimer.elapsed(), 1.0f, 1e-4) << "a second death does not restart anything";
    EXPECT_EQ(body->deathBurst->getColour(), COLOUR_CYAN);

    // Coming back stops the death timer and resets it to zero.
    body->setDead(false);
    EXPECT_FALSE(body->isDead());
    EXPECT_TRUE(body->deathTimer.isStopped());
    EXPECT_EQ(body->deathTimer.elapsed(), 0.0f);
}

} // namespace
