/*
 * Checks what the level frame computes and draws: camera clamping, backdrop scrolling, the
 * player's sound setup, the HUD's row of lives and the arrow toward an off-screen exit. Each test
 * sets level size, player position or exit effect directly on the game state, calls one
 * level-frame method, then reads the camera, a sprite's position or the rendered frame. Two pixel
 * helpers turn frames into numbers: difference bounds the pixels that changed between two frames,
 * and redPixels counts and averages the arrow's pure red pixels. placeExitArrow is also tested on
 * its own, given an exit position in screen pixels.
 */
#include "actors/Player.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/TextureManager.h"
#include "level/WorldFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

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
    // Worked cases on the 800 × 600 screen. A 2000-wide level with the player at 1000 gives 1000 -
    // 400 = 600. At 1950 the camera would be at 1550, which is clamped to 2000 - 800 = 1200. A 640
    // × 480 level centres at ((640 - 800) / 2, (480 - 600) / 2) = (-80, -60). A 1200-high level
    // with the player at 1100 would put the camera at 800, clamped to 1200 - 600 = 600.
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
        gsm().levelFrame.updateCamera();
        EXPECT_EQ(gfx->camera.x, c.cameraX) << c.width << " wide, player at " << c.px;
        EXPECT_EQ(gfx->camera.y, c.cameraY) << c.height << " high, player at " << c.py;
        // Clearing the entities and the player pointer each round leaves only the next case's
        // player for the camera to follow.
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
    // The camera ends at 1200, the far end of its 0 to 1200 range, so the backdrop moves its full
    // travel of 2000 - 1000 = 1000 and its right edge meets the level's.
    gsm().levelFrame.updateCamera();
    EXPECT_FLOAT_EQ(gsm().backgroundTile.getX(), 2000.0f - backW) << "right edges meet";

    // One screen wide: no range to scroll over, so no division by it.
    gsm().levelWidth = 800;
    gsm().player->setPosition(700, 300);
    writeTexture("narrow.png", platform::Image(512, 512, COLOUR_BLUE));
    gsm().backgroundTile.setImage(gfx->getTextureManager()->loadRegion("narrow.png", cTexRect {}));
    gsm().levelFrame.updateCamera();
    EXPECT_FLOAT_EQ(gsm().backgroundTile.getX(), 0.0f);

    // Smaller than the screen: the camera sits at (-80, -60) and the same ratio centres a
    // backdrop smaller than the level on it.
    gsm().levelWidth = 640;
    gsm().levelHeight = 480;
    writeTexture("small.png", platform::Image(512, 256, COLOUR_BLUE));
    gsm().backgroundTile.setImage(gfx->getTextureManager()->loadRegion("small.png", cTexRect {}));
    gsm().levelFrame.updateCamera();
    // That is (64, 112): (640 - 512) / 2 across and (480 - 256) / 2 down.
    EXPECT_FLOAT_EQ(gsm().backgroundTile.getX(), (640.0f - 512.0f) / 2.0f);
    EXPECT_FLOAT_EQ(gsm().backgroundTile.getY(), (480.0f - 256.0f) / 2.0f);
    gsm().entityManager.clear();
    gsm().player = nullptr;
}

TEST_F(LevelFrameTest, TheInvincibleSoundLoopsAndTheJumpDoesNot)
{
    // The three sounds are copied into the test's data directory, and the audio system is started
    // and published through gAudio before spawnPlayer runs. gAudio is cleared again at the end.
    const fs::path audioDir = fs::path(dataDir) / "assets" / "audio";
    fs::create_directories(audioDir);
    for (const char* name : { "Explode.wav", "jump.mp3", "invincible.wav" })
        fs::copy_file(fs::path(TOBRIN_SOURCE_DIR) / "assets" / "audio" / name, audioDir / name,
            fs::copy_options::overwrite_existing);
    cAudio audio;
    ASSERT_EQ(audio.init(), S_OK);
    gAudio = &audio;
    gsm().levelFrame.spawnPlayer();
    // Both handles must be nonzero before their sounds are looked up.
    ASSERT_NE(gsm().player->powerUpSound, 0);
    ASSERT_NE(gsm().player->jumpSound, 0);
    EXPECT_TRUE(audio.soundOf(gsm().player->powerUpSound)->looping());
    EXPECT_FALSE(audio.soundOf(gsm().player->jumpSound)->looping());
    gsm().entityManager.clear();
    gsm().player = nullptr;
    gAudio = nullptr;
}

} // namespace

namespace {

// Where two frames differ: (left, top, right, bottom), right and bottom one past.
cScreenRect difference(const platform::Image& a, const platform::Image& b)
{
    // The box starts inverted, with left at the width and right at 0, so the first differing pixel
    // sets it. Identical frames leave right no greater than left, which the HUD test treats as no
    // icon drawn.
    cScreenRect box { a.width, a.height, 0, 0 };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// Each life is an icon in the HUD's row, 32 pixels apart from x = 80; five lives, five icons.
TEST_F(LevelFrameTest, TheHudDrawsOneIconPerLife)
{
    fs::path textures = fs::path(dataDir) / "assets" / "textures";
    for (const char* name : { "HUD.png", "fading_block.png", "crayongauge.png" })
        fs::copy_file(fs::path(TOBRIN_SOURCE_DIR) / "assets" / "textures" / name, textures / name);
    // A level state id is set so that setupHud prepares the HUD for an ordinary level.
    gsm().stateId = STATE_LEVEL_1_1;
    gsm().levelFrame.setupHud();
    std::vector<platform::Image> huds;
    // One frame for each count from 0 to 5 lives, each on the same white clear, so consecutive
    // frames differ only in the HUD.
    for (int lives = 0; lives <= 5; ++lives) {
        gsm().lives = lives;
        gfx->beginFrame(COLOUR_WHITE);
        gsm().levelFrame.drawHud();
        gfx->endFrame();
        huds.push_back(frame());
    }
    // Saves the five-lives frame to a file for inspection; nothing checks the file.
    platform::savePng("/tmp/tobrin-hud-five-lives.png", huds[5]);
    for (int i = 0; i < 5; ++i) {
        // Going from i to i + 1 lives should add only the new icon. For i = 2 the change must lie
        // between x 144 and 178.
        cScreenRect added = difference(huds[size_t(i)], huds[size_t(i) + 1]);
        EXPECT_GE(added.left, 80 + 32 * i) << "life " << i + 1;
        EXPECT_LE(added.right, 80 + 32 * i + 34) << "life " << i + 1;
        EXPECT_GT(added.right, added.left) << "life " << i + 1 << " draws an icon";
    }
}

} // namespace

#include "engine/ParticleEffect.h"
#include "engine/ParticleManager.h"
#include "level/ExitArrow.h"

#include <cmath>

namespace {

TEST(ExitArrowTest, StandsOnTheBorderOfTheViewAndPointsAtTheExit)
{
    constexpr float PI = 3.14159265f;
    // The middle height of the view band, which runs from EXIT_ARROW_VIEW_TOP down to the screen's
    // bottom at 600.
    constexpr float MID_Y = (EXIT_ARROW_VIEW_TOP + 600) / 2.0f;
    struct Case {
        float exitX, exitY;
        bool shown;
        float x, y, angle;
        const char* what;
    };
    // Angles count counter-clockwise with y pointing up, so an exit above gives PI / 2. In the
    // diagonal case the exit is equally far right and up, and the top edge is reached first, so
    // the arrow moves right by the same distance it moves up: MID_Y - VIEW_TOP - INSET.
    const Case cases[] = {
        { 400, 300, false, 0, 0, 0, "an exit in view needs no arrow" },
        { 799, 599, false, 0, 0, 0, "the view's last pixel is still in view" },
        { 2000, MID_Y, true, 800 - EXIT_ARROW_INSET, MID_Y, 0, "far right: at the right edge, pointing right" },
        { -50, MID_Y, true, EXIT_ARROW_INSET, MID_Y, PI, "just off the left: at the left edge" },
        { 400, -900, true, 400, EXIT_ARROW_VIEW_TOP + EXIT_ARROW_INSET, PI / 2, "above: under the HUD, pointing up" },
        { 400, 20, true, 400, EXIT_ARROW_VIEW_TOP + EXIT_ARROW_INSET, PI / 2,
            "behind the HUD band counts as off screen" },
        { 400, 5000, true, 400, 600 - EXIT_ARROW_INSET, -PI / 2, "below: at the bottom, pointing down" },
        { 400 + 10000, MID_Y - 10000, true, 400 + (MID_Y - EXIT_ARROW_VIEW_TOP - EXIT_ARROW_INSET),
            EXIT_ARROW_VIEW_TOP + EXIT_ARROW_INSET, PI / 4, "up-right along the diagonal: the nearer edge stops it" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cExitArrowPlacement arrow = placeExitArrow(c.exitX, c.exitY);
        ASSERT_EQ(arrow.shown, c.shown);
        if (!c.shown)
            continue;
        // Positions may be off by half a pixel.
        EXPECT_NEAR(arrow.centreX, c.x, 0.5f);
        EXPECT_NEAR(arrow.centreY, c.y, 0.5f);
        // Compared as a direction: pi and -pi both point left.
        EXPECT_NEAR(std::cos(arrow.angle), std::cos(c.angle), 0.01f);
        EXPECT_NEAR(std::sin(arrow.angle), std::sin(c.angle), 0.01f);
    }
}

// Counts the arrow's pixels (the fixture's arrow is plain red) and finds their middle.
struct RedPixels {
    int count = 0;
    float x = 0.0f;
    float y = 0.0f;
};
RedPixels redPixels(const platform::Image& shot)
{
    RedPixels red;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if ((shot.at(x, y) & 0x00FFFFFFu) == 0x00FF0000u) {
                ++red.count;
                red.x += float(x);
                red.y += float(y);
            }
    // With no red pixels the centre stays at (0, 0) instead of dividing by zero.
    if (red.count > 0) {
        red.x /= float(red.count);
        red.y /= float(red.count);
    }
    return red;
}

TEST_F(LevelFrameTest, TheExitArrowShowsOnlyWhileTheOpenExitIsOffScreen)
{
    writeTexture("exit_arrow.png", platform::Image(64, 64, COLOUR_RED));
    gsm().stateId = STATE_LEVEL_1_1;
    gsm().levelFrame.setupHud();
    gsm().levelEndEffect = gfx->getParticleManager()->loadEffect("Particle01.png");
    // With the camera at (1000, 2000), an exit at (3000, 2324) is on screen at (2000, 324), off to
    // the right. An exit at (1400, 2300) is at (400, 300), in view.
    gfx->camera.x = 1000;
    gfx->camera.y = 2000;
    struct Case {
        float exitX, exitY;
        bool open;
        bool arrow;
        const char* what;
    };
    const Case cases[] = {
        { 3000, 2324, true, true, "open and off to the right" },
        { 1400, 2300, true, false, "open and in view" },
        { 3000, 2324, false, false, "still closed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gsm().levelEndEffect->setPosition(c.exitX, c.exitY);
        // The exit effect's visibility stands for whether the exit is open.
        gsm().levelEndEffect->setVisible(c.open);
        gfx->beginFrame(COLOUR_WHITE);
        gsm().levelFrame.drawExitArrow();
        gfx->endFrame();
        const RedPixels red = redPixels(frame());
        if (!c.arrow) {
            EXPECT_EQ(red.count, 0);
            continue;
        }
        // All 64 × 64 pixels of the arrow's plain red texture must be drawn, with none clipped.
        EXPECT_EQ(red.count, 64 * 64);
        EXPECT_NEAR(red.x, 800 - EXIT_ARROW_INSET, 1.0f);
        EXPECT_NEAR(red.y, (EXIT_ARROW_VIEW_TOP + 600) / 2.0f, 1.0f);
    }
}

} // namespace
