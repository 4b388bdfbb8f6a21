#include "engine/EngineFixture.h"

#include "engine/AnimationManager.h"
#include "engine/TextureManager.h"

namespace {

class AnimationTest : public EngineTest {
protected:
    // Four frames of 100 ms over regions 11..14 (the ids need not exist to be played).
    int fourFrames(int8_t loops)
    {
        const int id = animations().createAnimation({ 11, 12, 13, 14 }, 100);
        // The loop count is set on the stored animation after creation, through the reference
        // findAnimation returns; the endless cases pass -1.
        animations().findAnimation(id).loopCount = loops;
        return id;
    }
    // One update per 16 ms frame until the frame index changes; returns the updates taken.
    int updatesUntilNextFrame(cAnimationState& state, int id)
    {
        const uint32_t start = state.frameIndex;
        // The 999-update cap ends the wait for an animation that never steps, and the helper then
        // returns -1.
        for (int n = 1; n < 1000; ++n) {
            advanceMs(16);
            animations().update(state, id);
            // A pause also ends the wait, so a finite animation coming to rest on its last frame
            // stops the loop.
            if (state.frameIndex != start || state.paused)
                return n;
        }
        return -1;
    }
};

TEST_F(AnimationTest, EachFrameShowsWholeUpdatesBecauseTheOverrunIsDropped)
{
    const int id = fourFrames(-1);
    cAnimationState state;
    // 100 ms at 16 ms a frame: the step comes at the 7th update (112 ms), and the 12 ms
    // beyond 100 are not carried into the next frame.
    for (uint32_t expected : { 1u, 2u, 3u, 0u, 1u }) {
        EXPECT_EQ(updatesUntilNextFrame(state, id), 7);
        EXPECT_EQ(state.frameIndex, expected);
    }
    EXPECT_EQ(state.loopsDone, 1);
}

TEST_F(AnimationTest, FiniteLoopsStopOnTheLastFrame)
{
    struct Case {
        int8_t loops;
        int framesShown; // frame steps before it rests
    };
    // With four frames, loops 0 shows steps 0→1→2→3, which is 3; loops 2 adds two more passes of
    // four steps, 3 + 2 × 4 = 11.
    for (const Case c : { Case { 0, 3 }, Case { 2, 11 } }) {
        const int id = fourFrames(c.loops);
        cAnimationState state;
        int steps = 0;
        while (!state.paused && steps < 100) {
            updatesUntilNextFrame(state, id);
            // The call that finds the animation paused made no step, so it is not counted.
            if (!state.paused)
                ++steps;
        }
        EXPECT_EQ(steps, c.framesShown) << int(c.loops);
        EXPECT_EQ(state.frameIndex, 3u);
        EXPECT_EQ(state.loopsDone, c.loops);
        EXPECT_FALSE(state.timer.isStopped()) << "resting on the last frame, the timer runs on";

        animations().restart(state, id);
        EXPECT_EQ(state.frameIndex, 0u);
        EXPECT_FALSE(state.paused);
        EXPECT_EQ(updatesUntilNextFrame(state, id), 7) << "a finished animation plays again after restart";
    }
}

TEST_F(AnimationTest, PauseKeepsTheTimeAlreadyShown)
{
    const int id = fourFrames(-1);
    cAnimationState state;
    // 60 ms pass before the pause. The 5000 ms while paused must not count, so 60 + 39 = 99 ms
    // stays on frame 0, and one more millisecond reaches 100 and steps.
    advanceMs(60);
    animations().pause(state, id);
    advanceMs(5000);
    animations().update(state, id);
    EXPECT_EQ(state.frameIndex, 0u);
    animations().resume(state, id);
    advanceMs(39);
    animations().update(state, id);
    EXPECT_EQ(state.frameIndex, 0u);
    advanceMs(1);
    animations().update(state, id);
    EXPECT_EQ(state.frameIndex, 1u);
}

TEST_F(AnimationTest, FramesPastTheEndShowTheLastAndAbsentIdsDoNothing)
{
    const int id = fourFrames(-1);
    cAnimationState state;
    // Frame 10 is past the last of four, so it clamps to index 3, which is region 14.
    animations().setFrame(state, id, 10);
    EXPECT_EQ(animations().regionToDraw(state, id), 14);
    EXPECT_EQ(state.frameIndex, 3u);
    animations().setFrame(state, id, 2);
    // Frame 2 maps to the third region, 11 + 2 = 13.
    EXPECT_EQ(animations().currentRegion(state, id), 13);

    cAnimationState other;
    advanceMs(1000);
    // Updating and setting a frame on unknown id 555 leave the state untouched at frame 0.
    animations().update(other, 555);
    animations().setFrame(other, 555, 3);
    EXPECT_EQ(other.frameIndex, 0u);
    EXPECT_EQ(animations().regionToDraw(other, 555), -1);
    EXPECT_EQ(animations().findAnimation(555).frames, std::vector<int> { 0 }) << "animation 0 stands in";
}

TEST_F(AnimationTest, SheetsAreCutIntoARowOfRegions)
{
    // The 512 × 400 image is padded to 512 × 512, so every v coordinate below is divided by 512,
    // not 400.
    writeTexture("sheet.png", platform::Image(512, 400, COLOUR_RED)); // loads as 512 × 512
    const int id = animations().loadSheet("sheet.png", 5, 50, 72, 72, 0, 72);
    const cAnimation& animation = animations().findAnimation(id);
    ASSERT_EQ(animation.frames.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const cTextureRegion& region = textures().findRegion(animation.frames[i]);
        // Frame i starts 72 × i pixels across, so frame 2 spans u 144/512 to 216/512, all on the
        // one row from y 72 to 144.
        EXPECT_FLOAT_EQ(region.uLeft, 72.0f * float(i) / 512.0f);
        EXPECT_FLOAT_EQ(region.uRight, 72.0f * float(i + 1) / 512.0f);
        EXPECT_FLOAT_EQ(region.vTop, 72.0f / 512.0f);
        EXPECT_FLOAT_EQ(region.vBottom, 144.0f / 512.0f);
        EXPECT_EQ(region.pixelWidth, 72.0f);
    }
    EXPECT_EQ(animation.durations, std::vector<uint32_t>(5, 50));
    const int again = animations().loadSheet("sheet.png", 5, 50, 72, 72, 0, 72);
    EXPECT_EQ(animations().findAnimation(again).frames, animation.frames) << "regions are shared";

    // A frame reaching past the sheet's edge is clamped to it.
    const int edge = animations().loadSheet("sheet.png", 1, 50, 100, 100, 450, 450);
    const cTextureRegion& clamped = textures().findRegion(animations().findAnimation(edge).frames[0]);
    EXPECT_EQ(clamped.uRight, 1.0f);
    EXPECT_EQ(clamped.vBottom, 1.0f);

    animations().clearAnimations();
    // After clearing, ids start again at 1.
    EXPECT_EQ(animations().createAnimation({ 1 }, 10), 1);
}

} // namespace
