#include "actors/Player.h"
#include "engine/Graphics.h"
#include "engine/TextureManager.h"
#include "level/WorldFixture.h"

namespace {

using LevelFrameTest = WorldTest;

TEST_F(LevelFrameTest, TheCameraFollowsThePlayerWithinTheLevel)
{
    struct Case {
        int width;
        int height;
        float px;
        float py;
        int cameraX;
        int cameraY;
    };
    const Case cases[] = {
        { 640, 480, 300, 200, -80, -60 }, // smaller than the screen: centred
        { 2000, 600, 100, 300, 0, 0 }, // clamped at the left
        { 2000, 600, 1950, 300, 1200, 0 }, // clamped at the right
        { 2000, 600, 1000, 300, 600, 0 }, // the player in the middle of the screen
        { 800, 1200, 400, 1100, 0, 600 }, // clamped at the bottom
    };
    for (const Case& c : cases) {
        gsm().levelWidth = c.width;
        gsm().levelHeight = c.height;
        gsm().player = makePlayer(c.px, c.py);
        gsm().updateCamera();
        EXPECT_EQ(gfx->camera.x, c.cameraX) << c.width << " wide, player at " << c.px;
        EXPECT_EQ(gfx->camera.y, c.cameraY) << c.height << " high, player at " << c.py;
        gsm().entityManager.clear();
        gsm().player = nullptr;
    }
}

TEST_F(LevelFrameTest, TheBackdropScrollsAcrossTheLevelAndStaysPutWithNothingToScroll)
{
    writeTexture("backdrop.png", platform::Image(1000, 600, COLOUR_BLUE));
    gsm().backgroundTile.setImage(gfx->getTextureManager()->loadRegion("backdrop.png", cTexRect {}));
    const float backW = gfx->getTextureManager()->regionWidth(gsm().backgroundTile.getImage());
    gsm().levelHeight = 600;
    gsm().levelWidth = 2000;
    gsm().player = makePlayer(1950, 300);
    gsm().updateCamera();
    EXPECT_FLOAT_EQ(gsm().backgroundTile.getX(), 2000.0f - backW) << "right edges meet";

    // One screen wide: no range to scroll over, so no division by it.
    gsm().levelWidth = 800;
    gsm().player->setPosition(700, 300);
    writeTexture("narrow.png", platform::Image(512, 512, COLOUR_BLUE));
    gsm().backgroundTile.setImage(gfx->getTextureManager()->loadRegion("narrow.png", cTexRect {}));
    gsm().updateCamera();
    EXPECT_FLOAT_EQ(gsm().backgroundTile.getX(), 0.0f);
    gsm().entityManager.clear();
    gsm().player = nullptr;
}

} // namespace
