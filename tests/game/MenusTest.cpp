/*
 * Runs the whole game in-process and headless on the source tree's assets, stepping frames by hand
 * to inspect the intro, main menu, options, credits and tutorial prompt between frames. SetUp
 * points the harness at a fresh temporary save folder and a virtual clock, then creates the window
 * and starts the services. TearDown undoes these and deletes the folder. Each frame advances the
 * clock, sets the script frame, lets the state manager set up any requested state, and then
 * updates and renders. To change screen, a test writes a request id into stateId; the next frame's
 * setup turns it into the state.
 */
#include "actors/Input.h"
#include "app/App.h"
#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/TextureManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Image.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/Window.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "game/Screens.h"
#include "support/RunGame.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The whole game in this process, headless, on the real assets: the test serves requests
// and runs frames itself, so it can look at the screens' objects between frames.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting the harness options first stops settings from an earlier test carrying over.
        platform::harness() = platform::HarnessOptions {};
        platform::harness().headless = true;
        platform::harness().dataDir = TOBRIN_SOURCE_DIR;
        // mkdtemp fills in the XXXXXX and creates the folder, so each run gets its own empty save
        // folder. A null result stops the test.
        std::string pattern = (std::filesystem::temp_directory_path() / "tobrin-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveDir = pattern;
        platform::harness().saveDir = saveDir;
        // With the virtual clock, time moves only when runFrames advances it, so motion per frame
        // is the same on every run.
        platform::useVirtualClock();
        platform::takeNotedMessages();
        ASSERT_TRUE(createAppWindow("Tobrin", 800, 600));
        initServices();
        ASSERT_TRUE(appRunning);
    }
    void TearDown() override
    {
        shutdownServices();
        platform::destroyWindow(mainWindow);
        mainWindow = nullptr;
        platform::unloadInputScript();
        platform::harness() = platform::HarnessOptions {};
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing inside TearDown.
        std::filesystem::remove_all(saveDir, ignored);
    }

    void script(const std::string& text)
    {
        std::string error;
        // Script lines are timed in absolute frame numbers. They are matched against the member
        // frame, which keeps counting across enter and runFrames.
        ASSERT_TRUE(platform::loadInputScript(writeTempFile("menu.script", text), error)) << error;
    }

    // One turn of the frame work: serve a request, update, render.
    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            platform::advanceVirtualClockPast(FRAME_PERIOD);
            platform::setCurrentFrame(frame++);
            // Setup runs before update. A request written during one frame's update is therefore
            // set up in the next frame, leaving one frame in which stateId holds the request
            // itself.
            gsm().setupRequestedState();
            gsm().update();
            gsm().render();
        }
    }

    void enter(int request)
    {
        // One frame is enough for setupRequestedState to build the requested screen before the
        // test looks at it.
        gsm().stateId = request;
        runFrames(1);
    }

    platform::Image shown()
    {
        platform::Image image;
        EXPECT_TRUE(gGraphics->readFrame(image));
        return image;
    }

    static cGameStateManager& gsm() { return *gGameStateManager; }
    static cParticleManager& particles() { return *gGraphics->getParticleManager(); }
    static cTextureManager& textures() { return *gGraphics->getTextureManager(); }

    long long frame = 0;
    std::string saveDir;
};

bool sameImage(const platform::Image& a, const platform::Image& b)
{
    // Equal only when the sizes and every pixel match.
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(MenuScreenTest, TheIntroLogosSlideInAndStopWhereTheyBelong)
{
    enter(1);
    ASSERT_EQ(gsm().stateId, STATE_INTRO);
    // enter's frame plus these 59 make 60 intro updates.
    runFrames(59);
    // 60 updates: three pixels each from −329, stopping on the first step past −150.
    EXPECT_EQ(gsm().backgroundTile.getY(), -149.0f);
    EXPECT_EQ(gsm().backgroundTile.getX(), -110.0f);
    runFrames(189);
    EXPECT_EQ(gsm().sceneTile1.getX(), 4.0f) << "249 updates of four pixels from 1000";
    runFrames(1);
    // The next four-pixel step would pass 0, so after 250 updates the tile rests at x 0.
    EXPECT_EQ(gsm().sceneTile1.getX(), 0.0f);
    EXPECT_EQ(gsm().sceneTile1.getY(), 329.0f);
    // Fifty more frames leave both logos where they stopped, and the intro does not end by itself.
    runFrames(50);
    EXPECT_EQ(gsm().backgroundTile.getY(), -149.0f);
    EXPECT_EQ(gsm().sceneTile1.getX(), 0.0f);
    EXPECT_EQ(gsm().stateId, STATE_INTRO);
}

TEST_F(MenuScreenTest, AKeyInTheIntrosFirstFrameGoesStraightToTheMainMenu)
{
    script("0 key SPACE down\n");
    // The key is read in the same frame that sets up the intro, and that frame already writes the
    // main menu request.
    enter(1);
    EXPECT_EQ(gsm().stateId, requestFor(STATE_MAIN_MENU));
    runFrames(1);
    EXPECT_EQ(gsm().stateId, STATE_MAIN_MENU);
}

TEST_F(MenuScreenTest, TheCursorFollowsTheMouseOnMenusButNotOnTheIntro)
{
    script("299 mouse 400 450\n301 mouse 600 80\n");
    enter(1);
    // enter ran frame 0, so this runs frames 1 to 298. The next frame, 299, brings the first mouse
    // move.
    runFrames(299 - int(frame));
    const platform::Image introBefore = shown();
    runFrames(1);
    EXPECT_TRUE(sameImage(shown(), introBefore)) << "the intro draws no cursor";

    // The main menu is set up in frame 300, after the first move, so the cursor starts at 400,
    // 450.
    enter(requestFor(STATE_MAIN_MENU));
    const cTextureRegion& cursor = textures().findRegion(gsm().cursorTile.getImage());
    const cTextureRegion& blocked = textures().findRegion(gsm().cursorBlockedTile.getImage());
    EXPECT_NE(textures().texturePath(cursor.textureId).find("newer_cursor.png"), std::string::npos);
    EXPECT_EQ(cursor.textureId, blocked.textureId);
    // The cursor and the blocked cursor are the left and right halves of one texture.
    EXPECT_EQ(cursor.uRight, 0.5f);
    EXPECT_EQ(blocked.uLeft, 0.5f);
    EXPECT_EQ(alphaOf(gsm().cursorTile.getColour()), 0xFFu);
    EXPECT_EQ(gsm().cursorTile.getX(), 400.0f);
    EXPECT_EQ(gsm().cursorTile.getY(), 450.0f);

    const platform::Image menuBefore = shown();
    runFrames(1);
    // The move in frame 301 takes the blocked cursor along with the normal one.
    EXPECT_EQ(gsm().cursorBlockedTile.getX(), 600.0f);
    EXPECT_EQ(gsm().cursorBlockedTile.getY(), 80.0f);
    const platform::Image menuAfter = shown();
    // The tip sits on the mouse: the picture changed around the new position.
    EXPECT_FALSE(sameImage(menuAfter, menuBefore));
    int changedNearMouse = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 600; x < 640; ++x)
            changedNearMouse += menuAfter.at(x, y) != menuBefore.at(x, y);
    // More than 20 of the 1600 pixels in the 40 × 40 square below and right of the new position
    // changed.
    EXPECT_GT(changedNearMouse, 20);
}

TEST_F(MenuScreenTest, TheMainMenuLoadsItsFontsSoundsButtonsAndSparklesInOrder)
{
    enter(requestFor(STATE_MAIN_MENU));
    ASSERT_EQ(gsm().stateId, STATE_MAIN_MENU);
    // Fonts, the label font and the music get ids in the order the main menu loads them.
    EXPECT_EQ(gGraphics->getFontManager()->fontCount(), 3u);
    EXPECT_EQ(gButtonManager->labelFont, 2);
    EXPECT_EQ(gsm().music, 1);
    // The first texture loaded is main_menu.png.
    EXPECT_NE(textures().texturePath(1).find("main_menu.png"), std::string::npos);

    struct Expected {
        const char* label;
        int x, y, width;
    };
    // The four large buttons step 40 pixels left and 65 down from Play! to Credits.
    const Expected buttons[] = {
        { "Play!", 500, 300, 150 },
        { "Multiplayer", 460, 365, 150 },
        { "Options", 420, 430, 150 },
        { "Credits", 380, 495, 150 },
        { "Quit", 750, 540, 50 },
    };
    // There are six buttons: the default one with id 0, and ids 1 to 5 in the order added.
    ASSERT_EQ(gButtonManager->buttonCount(), 6u);
    for (int id = 1; id <= 5; ++id) {
        const cGUIButton& button = *gButtonManager->findButton(id);
        const Expected& e = buttons[id - 1];
        EXPECT_EQ(button.label, e.label);
        EXPECT_EQ(button.left, e.x) << e.label;
        EXPECT_EQ(button.top, e.y) << e.label;
        EXPECT_EQ(button.width, e.width) << e.label;
        EXPECT_EQ(button.height, 50) << e.label;
    }

    struct Sparkle {
        uint32_t colour;
        uint32_t pool;
        uint8_t jitter;
    };
    const Sparkle sparkles[] = {
        { COLOUR_GREY, 60, 15 },
        { COLOUR_RED, 90, 10 },
        // A copy starts from the default jitter rather than its template's.
        { COLOUR_ORANGE, 60, 80 },
        { COLOUR_YELLOW, 45, 80 },
        { COLOUR_WHITE, 20, 0 },
    };
    // Effects 1 to 5 are checked here; the count of six includes one more effect that is not
    // examined.
    ASSERT_EQ(particles().effectCount(), 6u);
    for (int id = 1; id <= 5; ++id) {
        const cParticleEffect& effect = *particles().getEffect(id);
        const Sparkle& e = sparkles[id - 1];
        EXPECT_EQ(effect.getColour(), e.colour) << id;
        EXPECT_EQ(effect.count, e.pool) << id;
        EXPECT_EQ(effect.jitter, e.jitter) << id;
        EXPECT_EQ(effect.fadeBase, 4) << id;
        EXPECT_TRUE(effect.oneShot) << id;
        EXPECT_EQ(effect.initialSpeed, 0.0f) << id;
        EXPECT_FALSE(effect.isAnimated()) << id;
        EXPECT_EQ(effect.rotationRange, 180) << id;
    }
}

TEST_F(MenuScreenTest, HoldingTheLeftButtonKeepsTheSparkleAtTheCursorUntilReleased)
{
    // The mouse sits at 300, 200 from frame 0, and the left button is held from frame 2 to frame
    // 40.
    script("0 mouse 300 200\n2 button 0 down\n40 button 0 up\n");
    enter(requestFor(STATE_MAIN_MENU));
    runFrames(30);
    int visibleAtCursor = 0;
    for (int id = 1; id <= 5; ++id) {
        const cParticleEffect& effect = *particles().getEffect(id);
        EXPECT_EQ(effect.areaX, 300) << id;
        EXPECT_EQ(effect.areaY, 200) << id;
        // By frame 30 each of the five has spawned 20 particles, whatever its pool size.
        EXPECT_EQ(effect.spawned, 20u) << id;
        for (const cParticle& particle : effect.getParticles())
            visibleAtCursor += particle.isVisible() && std::abs(particle.getX() - 300.0f) < 16.0f
                && std::abs(particle.getY() - 200.0f) < 16.0f;
    }
    // A particle within 16 pixels of the cursor on both axes counts as at the cursor.
    EXPECT_GT(visibleAtCursor, 50);

    // Let go: each pool spawns what is left of it and fades out.
    runFrames(300);
    for (int id = 1; id <= 5; ++id)
        for (const cParticle& particle : particles().getEffect(id)->getParticles())
            ASSERT_FALSE(particle.isVisible()) << id;
}

TEST_F(MenuScreenTest, AButtonsRequestShowsOneBlankWhiteFrame)
{
    // "Options" covers x 420..570, y 430..480.
    script("0 mouse 495 455\n2 button 0 down\n4 button 0 up\n");
    enter(requestFor(STATE_MAIN_MENU));
    // The press comes at frame 2 and the release at 4, so frames 1 to 3 run with the button still
    // down and the state unchanged.
    runFrames(3);
    EXPECT_EQ(gsm().stateId, STATE_MAIN_MENU);
    runFrames(1);
    // The release in frame 4 makes Options request its state. That frame's render is all white.
    ASSERT_EQ(gsm().stateId, requestFor(STATE_OPTIONS));
    const platform::Image blank = shown();
    for (uint32_t pixel : blank.pixels)
        ASSERT_EQ(pixel, COLOUR_WHITE);
    runFrames(1);
    EXPECT_EQ(gsm().stateId, STATE_OPTIONS);
}

TEST_F(MenuScreenTest, TheOptionsStepMusicByATenthAndSwitchEffectsOnAndOff)
{
    enter(requestFor(STATE_MAIN_MENU));
    enter(requestFor(STATE_OPTIONS));
    ASSERT_EQ(gsm().stateId, STATE_OPTIONS);
    // Options loads its own label font, the third font.
    EXPECT_EQ(gButtonManager->labelFont, 3);
    EXPECT_EQ(gsm().music, 1) << "the menu's music keeps playing";
    EXPECT_TRUE(gAudio->hasSound(1));
    EXPECT_EQ(gButtonManager->findButton(4)->labelColour, COLOUR_BLUE);
    EXPECT_EQ(gButtonManager->findButton(7)->labelColour, COLOUR_RED);
    EXPECT_EQ(gButtonManager->findButton(1)->labelColour, COLOUR_BLACK);
    const cSprite& fill = gsm().musicVolume.fill;
    EXPECT_FALSE(fill.isAnimated());
    EXPECT_NEAR(fill.getWidth(), 256.0f * (1.0f - 0.5882352f), 0.01f);
    EXPECT_EQ(gsm().effectsVolume.fill.getY(), 215.0f);

    struct Step {
        void (*action)();
        cVolumeControl& volume;
        float before, after;
    };
    const Step steps[] = {
        { musicUp, gsm().musicVolume, 0.95f, 1.0f },
        { musicDown, gsm().musicVolume, 1.0f, 0.9f },
        { musicDown, gsm().musicVolume, 0.05f, 0.0f },
        { effectsDown, gsm().effectsVolume, 1.0f, 0.0f },
        { effectsDown, gsm().effectsVolume, 0.0f, 0.0f },
        { effectsUp, gsm().effectsVolume, 0.0f, 1.0f },
    };
    for (const Step& s : steps) {
        s.volume.value = s.before;
        s.action();
        EXPECT_FLOAT_EQ(s.volume.value, s.after);
        EXPECT_FLOAT_EQ(s.volume.fill.scaleX, s.after);
        // Comparing addresses picks the audio volume that the step must have changed.
        const float group = &s.volume == &gsm().musicVolume ? gAudio->musicVolume() : gAudio->sfxVolume();
        EXPECT_FLOAT_EQ(group, s.after);
    }
}

TEST_F(MenuScreenTest, TheCreditsRocketRisesAndBurstsBetweenOneAndFourHundred)
{
    enter(requestFor(STATE_CREDITS));
    ASSERT_EQ(gsm().stateId, STATE_CREDITS);
    // Effect 2 is the rocket and effect 3 its burst; effect 1 holds 50 particles.
    cParticleEffect& rocket = *particles().getEffect(2);
    cParticleEffect& burst = *particles().getEffect(3);
    EXPECT_EQ(particles().getEffect(1)->count, 50u);
    EXPECT_EQ(rocket.count, 70u);
    EXPECT_EQ(burst.count, 0u) << "no burst before the first rocket gets there";
    EXPECT_EQ(rocket.getColour(), COLOUR_ORANGE);

    int bursts = 0;
    float lastY = rocket.getY();
    for (int i = 0; i < 400; ++i) {
        runFrames(1);
        // While rising, the rocket moves exactly 5 pixels up each frame.
        if (rocket.getY() < lastY) {
            EXPECT_EQ(rocket.getY(), lastY - 5.0f);
        } else {
            // It burst: the burst takes the rocket's place and colour, and a new one starts.
            ++bursts;
            // A burst fills its 600-particle pool where the rocket last stood, which must lie
            // between 95 and 400.
            EXPECT_EQ(burst.count, 600u);
            EXPECT_EQ(burst.getY(), lastY - 5.0f);
            EXPECT_GE(burst.getY(), 95.0f);
            EXPECT_LT(burst.getY(), 400.0f);
            // The new rocket starts at y 600, with x in 150..650 and full alpha.
            EXPECT_EQ(rocket.getY(), 600.0f);
            EXPECT_GE(rocket.getX(), 150.0f);
            EXPECT_LT(rocket.getX(), 650.0f);
            EXPECT_EQ(alphaOf(rocket.getColour()), 0xFFu);
            EXPECT_EQ(rocket.count, 70u);
        }
        lastY = rocket.getY();
    }
    EXPECT_GE(bursts, 3) << "a rocket needs at most 101 frames to reach its height";
}

TEST_F(MenuScreenTest, TheTutorialPromptGoesBackOrOnWithoutTouchingTheSlot)
{
    struct Case {
        const char* key;
        int state;
    };
    const Case cases[] = { { "ESCAPE", requestFor(STATE_FILE_SELECT) }, { "RETURN", requestFor(STATE_OVERWORLD) } };
    for (const Case& c : cases) {
        // The slot is set before each case, so the check below shows whether the prompt changed
        // it.
        gsm().saveSlot = 2;
        // frame is the next frame to run. The key therefore falls on the second frame after the
        // one that enters the prompt, which is the last frame runFrames(2) runs.
        script(std::to_string(frame + 2) + " key " + c.key + " down\n");
        enter(requestFor(STATE_TUTORIAL_PROMPT));
        ASSERT_EQ(gsm().stateId, STATE_TUTORIAL_PROMPT);
        // The font count reaches four, while the label font stays the second.
        EXPECT_EQ(gGraphics->getFontManager()->fontCount(), 4u);
        EXPECT_EQ(gButtonManager->labelFont, 2);
        EXPECT_EQ(gButtonManager->findButton(1)->label, "TUTORIAL");
        EXPECT_EQ(gButtonManager->findButton(2)->label, "GO!");
        runFrames(2);
        EXPECT_EQ(gsm().stateId, c.state) << c.key;
        EXPECT_EQ(gsm().saveSlot, 2) << c.key;
        // Unloading the script lets the next case load its own without this one's key.
        platform::unloadInputScript();
    }
}

} // namespace
