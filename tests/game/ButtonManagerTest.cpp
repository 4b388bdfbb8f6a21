/*
 * Tests the button manager: how a button's three looks are cut from a stacked picture, how ids are
 * handed out, how a click is recognised, and how labels, missing pictures and missing callbacks
 * behave. SetUp writes a 150 × 150 picture of three coloured bands and installs a fresh manager as
 * gButtonManager. play feeds a script of mouse and key events to a new cInput one frame at a time,
 * polling before each manager update. Buttons report clicks through countClick, which increments
 * the global clicks. TearDown releases the input and clears both globals before the manager goes.
 */
#include "game/ButtonManager.h"
#include "actors/Input.h"
#include "engine/EngineFixture.h"
#include "engine/FontManager.h"
#include "engine/TextureManager.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/Window.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

namespace {

// Each look has one solid colour, so a pixel tells which look was drawn.
constexpr uint32_t BAND_NORMAL = 0xFFFF0000;
constexpr uint32_t BAND_HOVER = 0xFF00FF00;
constexpr uint32_t BAND_PRESSED = 0xFF0000FF;

// Reset in SetUp and before each click case. The callback takes no argument, so it counts clicks
// without telling buttons apart.
int clicks = 0;
void countClick()
{
    ++clicks;
}

// A button manager on the headless graphics, with the mouse and keyboard read from a
// script one frame at a time, as the game's update reads them.
class ButtonManagerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The usual button picture: three 150 × 50 looks stacked, loaded as 256 × 256.
        platform::Image image(150, 150);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 150; ++x)
                image.at(x, y) = y < 50 ? BAND_NORMAL : (y < 100 ? BAND_HOVER : BAND_PRESSED);
        writeTexture("bands.png", image);
        manager = std::make_unique<cButtonManager>(&graphics());
        gButtonManager = manager.get();
        clicks = 0;
        // Empties the noted messages, so a test sees only the ones it causes.
        platform::takeNotedMessages();
    }
    void TearDown() override
    {
        // The input is released before its script is unloaded. gInput and gButtonManager are
        // cleared before the manager is reset, so no global is left naming an object that is gone.
        if (input)
            input->release();
        platform::unloadInputScript();
        gInput = nullptr;
        gButtonManager = nullptr;
        manager.reset();
        EngineTest::TearDown();
    }

    // Runs the script's frames 0 .. frames − 1, one manager update per frame.
    void play(const std::string& script, int frames)
    {
        if (input)
            input->release();
        // Each call makes a new cInput after releasing the old one, so no script inherits the
        // previous one's state.
        input = std::make_unique<cInput>();
        gInput = input.get();
        std::string error;
        ASSERT_TRUE(platform::loadInputScript(writeTempFile("buttons.script", script), error)) << error;
        ASSERT_EQ(input->init(window), S_OK);
        for (int frame = 0; frame < frames; ++frame) {
            // The frame number selects which script lines act: "1 button 0 down" takes effect when
            // frame 1 is polled.
            platform::setCurrentFrame(frame);
            input->poll();
            manager->update();
        }
    }

    std::unique_ptr<cButtonManager> manager;
    std::unique_ptr<cInput> input;
};

TEST_F(ButtonManagerTest, TheThreeLooksAreTheStackedBandsOfThePaddedTexture)
{
    cGUIButton& button = manager->addButton("", countClick, 100, 100, "bands.png", 150, 150);
    // A picture 150 pixels wide loads as a 256-pixel texture, so the looks' coordinates are
    // fractions of 256.
    ASSERT_EQ(textures().textureWidth(textures().findRegion(button.imageNormal).textureId), 256u);
    EXPECT_EQ(button.width, 150);
    // The button is a third of the 150 given: one 50-pixel band per look.
    EXPECT_EQ(button.height, 50);

    struct Look {
        int region;
        float top, bottom;
        uint32_t band;
    };
    const Look looks[] = {
        { button.imageNormal, 0.0f, 50.0f / 256, BAND_NORMAL },
        { button.imageHover, 50.0f / 256, 100.0f / 256, BAND_HOVER },
        { button.imagePressed, 100.0f / 256, 150.0f / 256, BAND_PRESSED },
    };
    for (const Look& look : looks) {
        const cTextureRegion& region = textures().findRegion(look.region);
        EXPECT_FLOAT_EQ(region.uLeft, 0.0f);
        EXPECT_FLOAT_EQ(region.uRight, 150.0f / 256);
        // For the hover look, v runs from 50 / 256 ≈ 0.195 to 100 / 256 ≈ 0.391.
        EXPECT_FLOAT_EQ(region.vTop, look.top);
        EXPECT_FLOAT_EQ(region.vBottom, look.bottom);

        button.imageId = look.region;
        graphics().beginFrame(COLOUR_WHITE);
        manager->drawAll();
        platform::Image shown = frame();
        // The band fills the button's rectangle exactly, whichever look is shown.
        EXPECT_EQ(inkBounds(shown, COLOUR_WHITE, { 0, 0, 800, 600 }), (cScreenRect { 100, 100, 250, 150 }));
        // Rows 101 and 148 lie just inside the rectangle's top and bottom edges. coloursNear
        // allows small differences in the drawn colour.
        EXPECT_TRUE(coloursNear(shown.at(175, 101), look.band));
        EXPECT_TRUE(coloursNear(shown.at(175, 148), look.band));
    }
}

TEST_F(ButtonManagerTest, IdsStartAtOneAfterClearAndTheDefaultButtonIsNeverDrawn)
{
    // A fresh manager already holds one button, id 0, labelled "default button".
    EXPECT_EQ(manager->buttonCount(), 1u);
    ASSERT_NE(manager->findButton(0), nullptr);
    EXPECT_EQ(manager->findButton(0)->label, "default button");

    EXPECT_EQ(manager->addButton("a", countClick, 300, 300, "bands.png", 150, 150).getTag(), 1);
    EXPECT_EQ(manager->addButton("b", countClick, 300, 400, "bands.png", 150, 150).getTag(), 2);
    // clear keeps only the default button and restarts the ids, so the next button gets 1 again.
    manager->clear();
    EXPECT_EQ(manager->buttonCount(), 1u);
    EXPECT_EQ(manager->findButton(1), nullptr);
    EXPECT_EQ(manager->addButton("c", countClick, 300, 300, "bands.png", 150, 150).getTag(), 1);

    // The default button would show its label and plain rectangle at the top-left corner.
    graphics().beginFrame(COLOUR_WHITE);
    manager->drawAll();
    // Button c starts at 300, 300, just outside the checked area, so ink there could only come
    // from the default button.
    EXPECT_EQ(inkBounds(frame(), COLOUR_WHITE, { 0, 0, 300, 300 }), cScreenRect {});
}

TEST_F(ButtonManagerTest, AClickNeedsThePressAndTheReleaseOnTheSameButton)
{
    enum Look { NORMAL, HOVER, PRESSED };
    struct Case {
        const char* script;
        int frames;
        int clicks;
        Look look;
        bool pressed;
        const char* what;
    };
    // The button covers x 100..250, y 100..150; inside means strictly between the edges.
    const Case cases[] = {
        { "0 mouse 150 120\n1 button 0 down\n2 button 0 up\n", 4, 1, HOVER, false, "press and release inside" },
        { "0 mouse 150 120\n1 button 0 down\n2 mouse 300 120\n3 button 0 up\n", 5, 0, NORMAL, false,
            "released outside: cancelled" },
        { "0 mouse 300 120\n1 button 0 down\n2 mouse 150 120\n3 button 0 up\n", 5, 0, HOVER, false,
            "pressed outside, released inside" },
        { "0 mouse 100 120\n1 button 0 down\n2 button 0 up\n", 4, 0, NORMAL, false, "on the left edge" },
        { "0 mouse 150 100\n1 button 0 down\n2 button 0 up\n", 4, 0, NORMAL, false, "on the top edge" },
        { "0 mouse 249 149\n1 button 0 down\n2 button 0 up\n", 4, 1, HOVER, false, "just inside the far corner" },
        { "0 mouse 250 120\n1 button 0 down\n2 button 0 up\n", 4, 0, NORMAL, false, "on the right edge" },
        { "0 mouse 150 120\n1 button 0 down\n", 10, 0, PRESSED, true, "held still: stays pressed" },
        { "0 mouse 150 120\n1 button 0 down\n3 mouse 200 130\n", 5, 0, PRESSED, true,
            "held and moved within the button" },
        { "0 mouse 150 120\n1 button 0 down\n3 mouse 300 120\n", 5, 0, NORMAL, true, "held and moved off" },
        { "0 mouse 150 120\n1 button 0 down\n3 mouse 300 120\n5 mouse 160 120\n7 button 0 up\n", 9, 1, HOVER, false,
            "moved off and back before the release: still a click" },
        { "0 mouse 150 120\n", 2, 0, HOVER, false, "hovering" },
    };
    // Each case plays frames 0 to frames − 1, mostly ending a frame after its last event. A press
    // keeps pressed true even off the button, so coming back and releasing still clicks.
    for (const Case& c : cases) {
        // Clearing and adding again gives each case a button with id 1 in its normal look.
        manager->clear();
        clicks = 0;
        cGUIButton& button = manager->addButton("", countClick, 100, 100, "bands.png", 150, 150);
        play(c.script, c.frames);
        // Indexed by the case's Look, in the order NORMAL, HOVER, PRESSED.
        const int looks[] = { button.imageNormal, button.imageHover, button.imagePressed };
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(button.imageId, looks[c.look]) << c.what;
        EXPECT_EQ(button.pressed, c.pressed) << c.what;
    }
}

TEST_F(ButtonManagerTest, OverlappingButtonsBothFireOnOneRelease)
{
    manager->addButton("", countClick, 100, 100, "bands.png", 150, 150);
    manager->addButton("", countClick, 200, 120, "bands.png", 150, 150);
    // The point 220, 130 lies strictly inside both buttons: x 100..250 and 200..350, y 100..150
    // and 120..170.
    play("0 mouse 220 130\n1 button 0 down\n2 button 0 up\n", 3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonManagerTest, AButtonWithoutImageOrCallbackStillWorksAndSaysSo)
{
    // A missing file gives the built-in 32 × 32 texture, which then sets the looks' ranges:
    // the button keeps its 150 × 50 size and draws as a plain rectangle.
    cGUIButton& button = manager->addButton("", missingCallback, 100, 100, "no such button.png", 150, 150);
    EXPECT_EQ(button.width, 150);
    EXPECT_EQ(button.height, 50);
    // Pressing and releasing inside makes the button try its callback, which notes the second
    // message.
    play("0 mouse 150 120\n1 button 0 down\n2 button 0 up\n", 3);
    const std::vector<std::string> messages = platform::takeNotedMessages();
    // There are exactly two messages, in this order: the failed load at addButton, then the
    // callback at the release.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Unable to load image: assets/textures/no such button.png");
    EXPECT_EQ(messages[1], "Callback function not set.");
}

TEST_F(ButtonManagerTest, TheLabelIsCentredInTheButtonInTheLabelFont)
{
    manager->labelFont = fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    // The first font loaded gets id 1.
    ASSERT_EQ(manager->labelFont, 1);
    // No picture: a white rectangle on the white frame, so only the label leaves ink.
    cGUIButton& button = manager->addButton("Options", countClick, 300, 200, "no such button.png", 150, 150);
    button.labelColour = COLOUR_BLUE;
    graphics().beginFrame(COLOUR_WHITE);
    manager->drawAll();
    platform::Image shown = frame();
    const cScreenRect ink = inkBounds(shown, COLOUR_WHITE, { 0, 0, 800, 600 });
    ASSERT_NE(ink, cScreenRect {});
    // The ink is centred within 3 pixels on x 300 + 150 / 2 = 375, and within 6 on y 200 + 50 / 2
    // = 225.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 375.0, 3.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 225.0, 6.0);
    // Drawn in the label font, not the 15-pixel default: the word is taller than that.
    EXPECT_GT(ink.bottom - ink.top, 15);
    // The label's ink stays strictly inside the button's span of x 300..450.
    EXPECT_GT(ink.left, 300);
    EXPECT_LT(ink.right, 450);
}

} // namespace
