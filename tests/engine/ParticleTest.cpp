/*
 * Tests `cParticleEffect` pools and single `cParticle`s through the particle manager of the
 * `EngineTest` fixture. `stillEffect` writes an 8x8 white texture and loads a non-animated effect
 * from it. The tests then change pool size, spawn area, angles, colour and one-shot mode, and
 * check spawning, lifetime, cloning, pausing and drawing. One test runs the same seeded burst
 * twice to show that the skipped work on a spent pool leaves the visible result and the random
 * draws unchanged.
 */
#include "engine/EngineFixture.h"

#include "engine/ParticleManager.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

class ParticleTest : public EngineTest {
protected:
    // A still-image effect, as the screens make them: the image's region, not animated.
    cParticleEffect* stillEffect()
    {
        // The 8-pixel size matters later: the spawn-area test centres particles using `8 * scale`.
        writeTexture("spark.png", platform::Image(8, 8, COLOUR_WHITE));
        cParticleEffect* effect = particles().loadEffect("spark.png");
        effect->setAnimated(false);
        return effect;
    }
};

TEST_F(ParticleTest, AOneShotPoolSpawnsOnceMoreThanItsSize)
{
    cParticleEffect* effect = stillEffect();
    // A pool of 10 spawns 11 times over 2000 updates and then stops, leaving every particle
    // invisible.
    effect->oneShot = true;
    effect->setParticleCount(10);
    for (int i = 0; i < 2000; ++i)
        effect->update();
    EXPECT_EQ(effect->spawned, 11u);
    const auto& pool = effect->getParticles();
    EXPECT_TRUE(std::none_of(pool.begin(), pool.end(), [](const cParticle& p) { return p.visible; }));

    cParticleEffect* endless = particles().cloneEffect(*effect);
    // The clone keeps `oneShot`, so it is turned off here to show the same settings keep spawning
    // without it.
    endless->oneShot = false;
    for (int i = 0; i < 2000; ++i)
        endless->update();
    EXPECT_GT(endless->spawned, 100u);
}

TEST_F(ParticleTest, FadeTwoToSixGivesLivesOf43To128Updates)
{
    cParticleEffect* effect = stillEffect();
    effect->setParticleCount(1);
    cParticle& particle = effect->getParticles()[0];
    std::set<int> fades;
    for (int respawn = 0; respawn < 300; ++respawn) {
        // Each restart draws a new fade. Over 300 draws, every value from 2 to 6 must appear.
        particle.restartAnimation();
        fades.insert(particle.fade);
    }
    EXPECT_EQ(fades, (std::set<int> { 2, 3, 4, 5, 6 })) << "fadeBase .. fadeBase + 2.5 x fadeBase - 1";

    for (uint8_t fade : { 2, 3, 4, 5, 6 }) {
        particle.colour = 0xFFFFFFFF;
        particle.fade = fade;
        particle.visible = true;
        int life = 0;
        // The 1000 cap ends the loop if a particle never becomes invisible.
        while (particle.visible && life < 1000) {
            particle.update();
            ++life;
        }
        // Life is 255 divided by fade, rounded up. Fade 2 gives 256 / 2 = 128 updates, and fade 6
        // gives 260 / 6 = 43.
        EXPECT_EQ(life, (255 + fade - 1) / fade) << int(fade);
        EXPECT_GE(life, 43);
        EXPECT_LE(life, 128);
    }
}

TEST_F(ParticleTest, AnglesAreDegreesAnticlockwiseFromTheRight)
{
    struct Case {
        int angle;
        float dx, dy;
    };
    for (const Case c :
        { Case { 90, 0.0f, -1.0f }, Case { 0, 1.0f, 0.0f }, Case { 180, -1.0f, 0.0f }, Case { 270, 0.0f, 1.0f } }) {
        cParticleEffect* effect = stillEffect();
        effect->minAngle = effect->maxAngle = c.angle;
        // With no acceleration, the first update moves a particle by exactly `speed` along its
        // angle.
        effect->acceleration = 0.0f;
        effect->setSpawnArea(400, 300, 1, 1);
        effect->setParticleCount(20);
        for (cParticle& particle : effect->getParticles()) {
            const cVector2 before = particle.getPosition();
            particle.update();
            EXPECT_NEAR(particle.getX() - before.x, c.dx * particle.speed, 1e-4) << c.angle;
            EXPECT_NEAR(particle.getY() - before.y, c.dy * particle.speed, 1e-4) << c.angle;
        }
    }
}

TEST_F(ParticleTest, ParticlesAreCentredOnPointsOfTheSpawnArea)
{
    cParticleEffect* effect = stillEffect();
    effect->setSpawnArea(100, 200, 50, 0);
    EXPECT_EQ(effect->areaHeight, 1) << "a zero size is stored as 1";
    effect->setParticleCount(50);
    for (cParticle& particle : effect->getParticles()) {
        particle.restartAnimation();
        // Position plus half the drawn width is the centre. So centres fall in x from 100 to 149,
        // and exactly on y 200, because the zero height became 1.
        const int half = int(8 * particle.scaleX) / 2;
        EXPECT_GE(int(particle.getX()) + half, 100);
        EXPECT_LT(int(particle.getX()) + half, 150);
        EXPECT_EQ(int(particle.getY()) + int(8 * particle.scaleY) / 2, 200);
        EXPECT_LE(particle.scaleX, 1.25f);
    }
}

TEST_F(ParticleTest, JitterTintsEachParticleAndZeroJitterKeepsTheColour)
{
    cParticleEffect* effect = stillEffect();
    effect->setParticleCount(40);
    // Alpha 0xC0 must pass through unchanged. With the default jitter of 80, each 0x80 channel
    // must land between 48 and 207.
    effect->setColour(0xC0808080);
    std::set<uint32_t> tints;
    for (const cParticle& particle : effect->getParticles()) {
        tints.insert(particle.colour);
        EXPECT_EQ(alphaOf(particle.colour), 0xC0u);
        for (int shift : { 16, 8, 0 }) {
            const int channel = int((particle.colour >> shift) & 0xFF);
            EXPECT_GE(channel, 0x80 - 80);
            EXPECT_LT(channel, 0x80 + 80);
        }
    }
    // More than 30 different tints among 40 particles shows that each particle draws its own
    // jitter.
    EXPECT_GT(tints.size(), 30u);

    effect->jitter = 0;
    // `setColour` also recolours the existing pool. With jitter 0, every particle gets exactly
    // this value.
    effect->setColour(0xC0123456);
    for (const cParticle& particle : effect->getParticles())
        EXPECT_EQ(particle.colour, 0xC0123456u);
}

TEST_F(ParticleTest, ACloneTakesTheListedSettingsAndAFreshPool)
{
    cParticleEffect* from = stillEffect();
    from->setColour(COLOUR_ORANGE);
    from->setCameraRelative(false);
    from->setSpawnArea(10, 20, 300, 40);
    from->minAngle = 45;
    from->maxAngle = 135;
    from->rotationBase = 3;
    from->rotationRange = 7;
    from->initialSpeed = 4.5f;
    from->minSpeed = 0.5f;
    from->acceleration = 0.025f;
    from->fadeBase = 3;
    from->oneShot = true;
    from->jitter = 5;
    from->jitterEveryUpdate = true;
    from->setParticleValue(9);
    from->setParticleCount(200);

    cParticleEffect* clone = particles().cloneEffect(*from);
    EXPECT_NE(clone, from);
    // The clone gets a new tag, 2, so it is a separate effect in the manager and not the source
    // reused.
    EXPECT_EQ(clone->getTag(), 2);
    EXPECT_EQ(clone->imageId, from->imageId);
    EXPECT_FALSE(clone->animated);
    EXPECT_EQ(clone->colour, COLOUR_ORANGE);
    EXPECT_FALSE(clone->cameraRelative);
    // The position comes from the copied spawn area's corner.
    EXPECT_EQ(clone->getPosition().x, 10.0f);
    EXPECT_EQ(clone->getPosition().y, 20.0f);
    EXPECT_EQ((std::vector<int> { clone->areaX, clone->areaY, clone->areaWidth, clone->areaHeight }),
        (std::vector<int> { 10, 20, 300, 40 }));
    EXPECT_EQ((std::vector<int> { clone->minAngle, clone->maxAngle, clone->rotationBase, clone->rotationRange }),
        (std::vector<int> { 45, 135, 3, 7 }));
    EXPECT_EQ(clone->initialSpeed, 4.5f);
    EXPECT_EQ(clone->minSpeed, 0.5f);
    EXPECT_EQ(clone->acceleration, 0.025f);
    EXPECT_EQ(clone->fadeBase, 3);
    EXPECT_TRUE(clone->oneShot);
    EXPECT_EQ(clone->count, 200u);
    // Not copied: these keep their defaults.
    EXPECT_EQ(clone->jitter, 80);
    EXPECT_FALSE(clone->jitterEveryUpdate);
    EXPECT_EQ(clone->getParticleValue(), 0);

    // Its own pool, spawned over the next frames (the first update already spawned some).
    ASSERT_EQ(clone->getParticles().size(), 200u);
    EXPECT_NE(&clone->getParticles()[0], &from->getParticles()[0]);
    const auto visibleCount = [clone] {
        const auto& pool = clone->getParticles();
        return std::count_if(pool.begin(), pool.end(), [](const cParticle& p) { return p.visible; });
    };
    // Between 30 and 110 of 200 visible after the clone's first update shows that the pool fills
    // over several frames.
    const auto afterOne = visibleCount();
    EXPECT_GT(afterOne, 30);
    EXPECT_LT(afterOne, 110);
    clone->update();
    EXPECT_GT(visibleCount(), afterOne);
    // Every particle points at the clone, not the source, so the clone's pool is not shared with
    // it.
    for (const cParticle& particle : clone->getParticles())
        EXPECT_EQ(particle.effect, clone);
}

TEST_F(ParticleTest, AllEffectPassesSkipEffectZeroAndAnEmptyPoolDoesNothing)
{
    // Effect 0 is the fallback for unknown ids, as `getEffect(77)` shows below. `updateAll` and
    // `drawAll` leave it alone.
    cParticleEffect* zero = particles().getEffect(0);
    zero->setParticleCount(5);
    const uint32_t zeroSpawned = zero->spawned;
    cParticleEffect* empty = stillEffect();
    empty->setParticleCount(0);
    for (int i = 0; i < 50; ++i)
        particles().updateAll();
    EXPECT_EQ(zero->spawned, zeroSpawned);
    EXPECT_EQ(empty->spawned, 0u);
    particles().drawAll();
    // After `drawAll` the frame must show no ink, because effect 0 is skipped and the other pool
    // is empty.
    EXPECT_EQ(inkBounds(frame(), COLOUR_WHITE, { 0, 0, 800, 600 }), cScreenRect {});
    EXPECT_EQ(particles().getEffect(77), zero);

    particles().clearEffects();
    // After `clearEffects`, tags start again at 1.
    EXPECT_EQ(particles().createEffect(0)->getTag(), 1);
}

// A spent one-shot pool (an enemy's death burst waiting for the death) skips the work on
// its unseen particles. What the game can see must be what the full updates give: the
// random draws the tints take, and the burst when it restarts.
TEST_F(ParticleTest, ASpentBurstTakesTheSameDrawsAndBurstsAgainAsIfFullyUpdated)
{
    struct Seen {
        std::vector<std::vector<float>> visible;
        // The next raw random value is equal in both runs only if both consumed the same number of
        // draws.
        int nextDraw = 0;
        bool operator==(const Seen&) const = default;
    };
    // `wake` touches the pool before each update, which keeps it on the full updates.
    const auto run = [this](bool wake) {
        // Both runs start from the same seed, so any difference comes from the update path alone.
        seedRandom(4242u);
        cParticleEffect* burst = stillEffect();
        burst->jitterEveryUpdate = true;
        burst->jitter = 15;
        burst->oneShot = true;
        burst->setParticleCount(60);
        const auto update = [&](int times) {
            for (int i = 0; i < times; ++i) {
                if (wake)
                    burst->getParticles();
                burst->update();
            }
        };
        // 400 updates is well past the 11 spawns of a 10-particle one-shot pool in the first test,
        // so this 60-particle burst should be spent.
        update(400);
        burst->setPosition(300.0f, 200.0f);
        burst->setColour(0xFF40C040);
        burst->restartAnimation();
        update(20);
        Seen seen;
        // Reads through the const overload, so looking at the pool does not touch it the way
        // `wake` does.
        for (const cParticle& p : std::as_const(*burst).getParticles())
            if (p.visible)
                seen.visible.push_back({ p.x, p.y, float(p.colour), p.speed, p.rotation, p.scaleX });
        seen.nextDraw = randomRaw();
        return seen;
    };
    const Seen full = run(true);
    const Seen skipping = run(false);
    // At least 21 visible particles, so the comparison covers a real burst and not two empty
    // lists.
    EXPECT_GT(full.visible.size(), 20u);
    EXPECT_TRUE(skipping == full);
}

TEST_F(ParticleTest, PausingFreezesThePool)
{
    cParticleEffect* effect = stillEffect();
    effect->setParticleCount(30);
    effect->pauseEffect();
    // Recorded after pausing. `updateAll` must then change neither the spawn count nor a
    // particle's position.
    const uint32_t spawned = effect->spawned;
    const cVector2 where = effect->getParticles()[0].getPosition();
    for (int i = 0; i < 20; ++i)
        particles().updateAll();
    EXPECT_EQ(effect->spawned, spawned);
    EXPECT_EQ(effect->getParticles()[0].getX(), where.x);
    // `resumeAll` lets the next pass spawn again.
    particles().resumeAll();
    particles().updateAll();
    EXPECT_GT(effect->spawned, spawned);
}

TEST_F(ParticleTest, APoolDrawnInOneCallLooksLikeItsParticlesDrawnOneByOne)
{
    cParticleEffect* effect = stillEffect();
    effect->setSpawnArea(200, 150, 400, 300);
    effect->setColour(0x80FF8040);
    effect->setParticleCount(150);
    for (int i = 0; i < 30; ++i)
        effect->update();
    effect->draw();
    const platform::Image batched = frame();
    // The batched frame must show ink, so the comparison below is never between two blank frames.
    EXPECT_NE(inkBounds(batched, COLOUR_WHITE, { 0, 0, 800, 600 }), cScreenRect {});

    // Starts a fresh frame cleared to white, then draws each particle on its own for comparison.
    graphics().beginFrame(COLOUR_WHITE);
    for (cParticle& particle : effect->getParticles())
        particle.draw();
    // Every pixel must match, not just the ink bounds.
    EXPECT_TRUE(frame().pixels == batched.pixels);
}

} // namespace
