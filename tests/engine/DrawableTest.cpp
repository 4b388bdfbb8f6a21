/*
 * Checks sprites, tiles and the sprite store against pixels read back from the frame. The fixture
 * loads a four-frame 8 × 8 strip as animation walk, with each frame one flat colour, so a sampled
 * pixel shows which frame is drawn. tick moves the virtual clock 16 ms before each update, and the
 * expectations here put each frame change on the seventh update. Each test starts on a white
 * frame, so white at a sampled point means nothing was drawn there.
 */
#include "engine/EngineFixture.h"

#include "engine/AnimationManager.h"
#include "engine/SpriteManager.h"
#include "engine/TextureManager.h"
#include "engine/Tile.h"

namespace {

class DrawableTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Four 8 × 8 frames in a row: red, green, blue, yellow.
        platform::Image strip(32, 8);
        // Same order as the strip's columns, so x / 8 picks a frame's colour and frameShownAt maps
        // that colour back to its index.
        const uint32_t colours[4] = { COLOUR_RED, COLOUR_GREEN, COLOUR_BLUE, COLOUR_YELLOW };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 32; ++x)
                strip.at(x, y) = colours[x / 8];
        writeTexture("strip.png", strip);
        walk = animations().loadSheet("strip.png", 4, 100, 8, 8, 0, 0);
    }
    int frameShownAt(int x, int y)
    {
        const uint32_t pixel = frame().at(x, y);
        const uint32_t colours[4] = { COLOUR_RED, COLOUR_GREEN, COLOUR_BLUE, COLOUR_YELLOW };
        for (int i = 0; i < 4; ++i)
            if (pixel == colours[i])
                return i;
        // -1 for any other colour, including the white of an empty frame.
        return -1;
    }
    void tick(cDrawable& drawable, int updates)
    {
        for (int i = 0; i < updates; ++i) {
            // The clock moves before update, so each update sees 16 ms more; seven of them, 112
            // ms, are what the tests below treat as one frame's span.
            advanceMs(16);
            drawable.update();
        }
    }

    int walk = 0;
};

TEST_F(DrawableTest, ANewSpriteTakesItsImageAsAnAnimation)
{
    cSprite sprite(0, walk);
    sprite.setPosition(20, 20);
    // Seven updates, 112 ms, move from red frame 0 to green frame 1; sampling (22, 22) lands
    // inside the 8 × 8 frame drawn at (20, 20).
    tick(sprite, 7);
    sprite.draw();
    EXPECT_EQ(frameShownAt(22, 22), 1);

    cSprite still(0, 0);
    still.setAnimated(false);
    // Not animated, so the region taken from frame 2 is drawn as a plain image.
    still.setImage(animations().findAnimation(walk).frames[2]);
    still.setPosition(40, 20);
    still.draw();
    EXPECT_EQ(frameShownAt(42, 22), 2);

    cSprite missing(0, 999); // an animation that does not exist draws nothing
    missing.setPosition(60, 20);
    missing.draw();
    EXPECT_EQ(frame().at(62, 22), COLOUR_WHITE);
}

TEST_F(DrawableTest, PositionsAreTruncatedBeforeTheCameraIsSubtracted)
{
    // Worked: 10.7 truncates to 10 and -3.2 to -3 (toward zero, not down to -4), then the camera's
    // 5 is subtracted, giving (5, -3); the 8 × 8 frame is clipped at the top, so ink spans y 0..5.
    graphics().camera = cCamera { 5, 0 };
    cSprite sprite(0, walk);
    sprite.setPosition(10.7f, -3.2f);
    sprite.draw();
    cSprite onScreen(0, walk);
    // Not camera-relative, so the camera's (5, 0) is not subtracted and 100.9 lands at 100.
    onScreen.setCameraRelative(false);
    onScreen.setPosition(100.9f, 100.9f);
    onScreen.draw();
    platform::Image f = frame();
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 0, 50, 50 }), (cScreenRect { 5, 0, 13, 5 })) << "drawn from (5, -3)";
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 50, 50, 150, 150 }), (cScreenRect { 100, 100, 108, 108 }));
}

TEST_F(DrawableTest, AnInvisibleSpriteStillAnimatesAndDrawAtLeavesThePositionAlone)
{
    cSprite sprite(0, walk);
    sprite.visible = false;
    // Fourteen updates reach frame 2 while hidden, as the draw after the sprite is shown again
    // proves.
    tick(sprite, 14);
    sprite.drawAt(30, 30);
    EXPECT_EQ(frame().at(32, 32), COLOUR_WHITE);
    sprite.visible = true;
    sprite.setPosition(1, 2);
    sprite.drawAt(30, 30);
    EXPECT_EQ(frameShownAt(32, 32), 2);
    EXPECT_EQ(sprite.getX(), 1.0f);
    EXPECT_EQ(sprite.getY(), 2.0f);
}

TEST_F(DrawableTest, ACopyGoesOnFromTheSameFrameAndTime)
{
    cSprite sprite(0, walk);
    tick(sprite, 10); // frame 1, 48 ms into it
    cSprite copy = sprite;
    EXPECT_EQ(copy.getFrameIndex(), 1u);
    EXPECT_EQ(copy.getAnimationState().timer.elapsed(), sprite.getAnimationState().timer.elapsed());
    // 48 ms plus four 16 ms updates is 112 ms, past the frame's end, so the copy moves to frame 2
    // on its own timer.
    tick(copy, 4);
    EXPECT_EQ(copy.getFrameIndex(), 2u);
}

TEST_F(DrawableTest, SpritesMeasureTheirFirstFrameAndAbsentRegionsMeasureOne)
{
    cSprite sprite(0, walk);
    // The first frame's 8 pixels times the scale of 2 give a width of 16.
    sprite.setScale(2.0f);
    tick(sprite, 7);
    EXPECT_EQ(sprite.getWidth(), 16.0f);
    // With no region 4242 the base size is 1, so the width is just scaleX.
    cSprite absent(0, 4242);
    absent.setAnimated(false);
    absent.scaleX = 3.0f;
    EXPECT_EQ(absent.getWidth(), 3.0f);
    cSprite noAnimation(0, 4242); // measures animation 0, whose frame is region 0
    EXPECT_EQ(noAnimation.getHeight(), 32.0f);
}

TEST_F(DrawableTest, SetFrameIndexPastTheEndShowsTheLastFrame)
{
    cSprite sprite(0, walk);
    // The index is held at the last frame, so yellow frame 3 shows.
    sprite.setFrameIndex(1000);
    sprite.setPosition(10, 10);
    sprite.draw();
    EXPECT_EQ(frameShownAt(12, 12), 3);
}

TEST_F(DrawableTest, APlayOnceTileVanishesAndStopsBlockingWhenItsLastFrameEnds)
{
    // This changes the animation kept by the manager, which the fixture's SetUp builds anew for
    // each test.
    animations().findAnimation(walk).loopCount = 0;
    cTile tile(0, 0);
    tile.setImage(walk);
    tile.setAnimated(true);
    tile.solid = true;
    tile.setPosition(64, 64);
    int updates = 0;
    // The 100-update cap ends the loop if the tile never vanishes, so the count check fails
    // instead of hanging.
    while (tile.visible && updates < 100) {
        tick(tile, 1);
        ++updates;
    }
    EXPECT_EQ(updates, 4 * 7) << "every frame shown once, gone in the update its last one ends";
    EXPECT_FALSE(tile.solid);
    tile.draw();
    EXPECT_EQ(frame().at(66, 66), COLOUR_WHITE);
}

TEST_F(DrawableTest, TilesKeepWholePixelPositionsAndTheEmptyTypeNeverDraws)
{
    cTile tile(0, 0);
    // Pixel positions truncate toward zero: 40.9 gives 40 and -0.5 gives 0.
    tile.setPosition(40.9f, -0.5f);
    EXPECT_EQ(tile.pixelX, 40);
    EXPECT_EQ(tile.pixelY, 0);
    tile.setY(70.2f);
    EXPECT_EQ(tile.pixelY, 70);
    EXPECT_EQ(tile.width, 32) << "region 0 measures 32 × 32";

    tile.tileType = EMPTY_TILE;
    tile.draw();
    EXPECT_EQ(inkBounds(frame(), COLOUR_WHITE, { 0, 0, 200, 200 }), cScreenRect {});
    // Any type but EMPTY_TILE draws; the 32 × 32 region 0 at (40, 70) inks 40..71 by 70..101, one
    // past being 72 and 102.
    tile.tileType = 3;
    tile.colour = COLOUR_PURPLE;
    tile.draw();
    EXPECT_EQ(inkBounds(frame(), COLOUR_WHITE, { 0, 0, 200, 200 }), (cScreenRect { 40, 70, 72, 102 }));
}

TEST_F(DrawableTest, TheSpriteStoreKeepsSpriteZeroAndRestartsKeysAtOne)
{
    // Keys start at 1 because the store holds sprite 0 from the start; an absent key falls back to
    // that sprite, and clearing keeps only it.
    cSprite* first = sprites().createSprite(walk);
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(sprites().createSprite(walk)->getTag(), 2);
    EXPECT_EQ(sprites().getSprite(99), sprites().getSprite(0));
    sprites().update(99); // absent keys are ignored
    sprites().clearSprites();
    EXPECT_EQ(sprites().spriteCount(), 1u);
    EXPECT_EQ(sprites().createSprite(walk)->getTag(), 1);
}

} // namespace
