/*
 * Loads the shipped sounds and fonts from the source tree through cAudio and cFontManager, the
 * same loaders the screens and levels call. SetUp resets the harness and drains the noted
 * messages, so the sound test's final empty check sees only messages noted during that test. Audio
 * runs on SDL's dummy driver, and the font test makes a headless window for cGraphics, so neither
 * needs a sound card or a display.
 */
#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Sound.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The game's own sounds and fonts, loaded from the shipped asset tree through the game's
// own loaders, the way the screens and levels load them.
class GameAssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 0 keeps any audio driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::harness() = platform::HarnessOptions {};
        platform::harness().dataDir = TOBRIN_SOURCE_DIR;
        platform::takeNotedMessages();
    }
    // Resetting the harness keeps this test's data directory out of later tests.
    void TearDown() override { platform::harness() = platform::HarnessOptions {}; }
};

TEST_F(GameAssetTest, EverySoundLoadsWithItsLoopingFlag)
{
    struct Case {
        const char* file;
        bool effect, looping;
    };
    // Level music is named by the level files; every theme's track is here.
    const Case cases[] = {
        { "jump.mp3", true, false },
        { "invincible.wav", true, true },
        { "Intro.mp3", false, false },
        { "Title.mp3", false, false },
        { "wave.mp3", false, true },
        { "grassy.mp3", false, true },
        { "desert.mp3", false, true },
        { "snowy.mp3", false, true },
        { "overworld.mp3", false, true },
        { "match.mp3", false, true },
    };
    cAudio audio;
    ASSERT_EQ(audio.init(), S_OK);
    ASSERT_TRUE(audio.hasSound(0)) << "Explode.wav, sound 0, is loaded at start-up";
    EXPECT_GT(audio.soundOf(0)->lengthFrames(), 0);
    for (const Case& c : cases) {
        // loadSound returns 0 on failure, so the ASSERT_NE below stops the test at the first file
        // that does not load.
        int id = audio.loadSound(c.file, c.effect, c.looping, cAudio::SOUND_MODE);
        ASSERT_NE(id, 0) << c.file;
        EXPECT_EQ(audio.soundOf(id)->looping(), c.looping) << c.file;
        // 4410 frames is 0.1 s at 44100 frames per second.
        EXPECT_GT(audio.soundOf(id)->lengthFrames(), 4410) << c.file << " decodes to more than 0.1 s";
    }
    // Any loader warning noted during loading fails the test.
    EXPECT_TRUE(platform::takeNotedMessages().empty());
}

TEST_F(GameAssetTest, EveryFontLoadsAtTheSizesTheScreensAsk)
{
    platform::harness().headless = true;
    platform::Window* window = platform::createWindow("Tobrin", 800, 600);
    cGraphics graphics;
    // A result below zero from init is taken as failure.
    ASSERT_GE(graphics.init(window), 0);
    cFontManager& fonts = *graphics.getFontManager();
    struct Case {
        const char* file;
        int height;
        bool bold;
    };
    const Case cases[] = { { "Gadzoox.ttf", 44, true }, { "Gadzoox.ttf", 34, true }, { "Galapogos BRK.ttf", 24, false },
        { "Galapogos BRK.ttf", 48, false }, { "Seriffic Grunge.ttf", 27, false }, { "Seriffic Grunge.ttf", 48, false },
        { "Seriffic Grunge.ttf", 32, false }, { "Seriffic Grunge.ttf", 24, false } };
    for (const Case& c : cases) {
        int id = fonts.loadFont(c.file, false, c.height, c.bold, false);
        ASSERT_NE(id, 0) << c.file;
        // Heights are cell heights, as the layouts were made for.
        EXPECT_NEAR(fonts.lineHeight(id), c.height, 1) << c.file << " at " << c.height;
        EXPECT_GT(fonts.textWidth(id, "Score: 1000"), 0) << c.file;
    }
    // Graphics is shut down before its window is destroyed.
    graphics.shutdown();
    platform::destroyWindow(window);
}

} // namespace
