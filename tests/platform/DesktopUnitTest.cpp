/*
 * Unit tests for the desktop platform layer, run without a window. They cover parsing and
 * formatting the settings file, fitting the 800 × 600 picture into a window area, the fullscreen
 * keys, pad, axis and focus lines in input scripts, and turning gamepad state into the game's keys
 * and mouse buttons. Most tests run tables of cases through a pure function. The fullscreen test
 * and the virtual-pad test carry state from one call to the next, so their steps must run in
 * order.
 */
#include "engine/platform/Desktop.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/KeyCodes.h"
#include "engine/platform/Script.h"
#include "engine/platform/Settings.h"
#include "engine/platform/VirtualPad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(SettingsTest, AFileReadsBackAsItWasWritten)
{
    Settings chosen;
    chosen.musicVolume = 0.3f;
    chosen.effectsVolume = 0.0f;
    chosen.fullscreen = false;
    chosen.windowWidth = 1200;
    chosen.windowHeight = 900;
    std::vector<std::string> problems;
    // formatSettings followed by parseSettings must give back every field, including a zero
    // effects volume and windowed mode.
    EXPECT_EQ(parseSettings(formatSettings(chosen), problems), chosen);
    EXPECT_TRUE(problems.empty());
}

TEST(SettingsTest, EachUnreadableValueKeepsItsDefaultAndIsNamed)
{
    struct Case {
        std::string line;
        const char* what;
    };
    // Each line holds one bad value; the parse must return the default Settings and report exactly
    // one problem per line.
    const Case cases[] = {
        { "music_volume = loud", "not a number" },
        { "music_volume = 1.5", "above the slider's end" },
        { "music_volume = nan", "not a finite number" },
        { "effects_volume = -1", "below zero" },
        { "fullscreen = maybe", "neither true nor false" },
        { "window_width = 99999999999", "too wide to be a window" },
        { "window_height = 10", "too small to show the buttons" },
        { "window_width = 800px", "trailing letters" },
        { "just some words", "no equals sign" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        EXPECT_EQ(parseSettings(c.line + "\n", problems), Settings {});
        EXPECT_EQ(problems.size(), 1u);
    }
}

TEST(SettingsTest, UnknownKeysAndCommentsArePassedOverAndValuesTakeTheSlidersSteps)
{
    std::vector<std::string> problems;
    // A comment, a section header and an unknown key are skipped without a problem, and spaces and
    // the \r of a Windows line end are trimmed. Values snap to the slider's steps: 0.33 reads as
    // 0.3, and an effects volume of 0.2 reads as 0.
    Settings read
        = parseSettings("# mine\n[display]\ncolour = blue\n  music_volume=0.33 \r\neffects_volume = 0.2\n", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(read.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(read.effectsVolume, 0.0f) << "effects are on or off";
}

TEST(DesktopTest, ThePictureKeepsItsAspectCentredWithBars)
{
    struct Case {
        int areaW, areaH;
        PictureRect expected;
        bool smooth;
    };
    // fitPicture scales 800 × 600 to the largest size that fits and centres it. 1920 × 1080 gives
    // 1080 / 600 = 1.8, so the picture is 1440 wide with 240-pixel bars on each side; 1024 × 1000
    // gives 1024 / 800 = 1.28, so it is 768 high with 116 above. A zero-width area falls back to
    // the picture's own size. The smooth column is false only for the whole-number scales 1 and 2.
    const Case cases[] = {
        { 800, 600, { 0, 0, 800, 600 }, false },
        { 1600, 1200, { 0, 0, 1600, 1200 }, false },
        { 1200, 900, { 0, 0, 1200, 900 }, true },
        { 1920, 1080, { 240, 0, 1440, 1080 }, true },
        { 1024, 1000, { 0, 116, 1024, 768 }, true },
        { 2400, 1200, { 400, 0, 1600, 1200 }, false },
        { 0, 600, { 0, 0, 800, 600 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaW) + "x" + std::to_string(c.areaH));
        PictureRect got = fitPicture(c.areaW, c.areaH, 800, 600);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(scalesSmoothly(got, 800, 600), c.smooth);
    }
}

TEST(DesktopTest, F11AndAltEnterSwitchTheModeOnceAPressAndEnterStaysFromTheGame)
{
    struct Frame {
        std::vector<int> held;
        bool fullscreenChanged; // against the start
        bool enterReachesTheGame;
    };
    // Frames in order: F11 switches once per press however long it is held, and Alt+Enter switches
    // back. Enter still held after Alt is released stays with the desktop; only a fresh press of
    // Enter alone reaches the game.
    const Frame frames[] = {
        { {}, false, false }, { { DIK_F11 }, true, false }, { { DIK_F11 }, true, false }, // held: still one switch
        { {}, true, false }, { { DIK_LMENU }, true, false }, // Alt alone
        { { DIK_LMENU, DIK_RETURN }, false, false },
        { { DIK_LMENU, DIK_RETURN }, false, false }, // held: still one switch
        { { DIK_RETURN }, false, false }, // Alt let go first: no new press of Enter
        { {}, false, false }, { { DIK_RETURN }, false, true }, // Enter alone is the game's
    };
    // The mode is compared against its value at the start, so the test works whichever mode the
    // desktop starts in.
    const bool start = isFullscreen();
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // 0x80 marks a held key, and a fresh array each frame means every frame lists all of its
        // held keys.
        uint8_t keys[256] = {};
        for (int code : frames[i].held)
            keys[code] = 0x80;
        handleDesktopFrame(keys);
        EXPECT_EQ(isFullscreen() != start, frames[i].fullscreenChanged);
        // When the desktop keeps Enter it must be clear in the array, so a non-zero entry means
        // the game sees it.
        EXPECT_EQ(keys[DIK_RETURN] != 0, frames[i].enterReachesTheGame);
    }
}

TEST(ScriptPadTest, PadAxisAndFocusLinesParseAndFormatBack)
{
    // Each event line must format back to exactly the text it was parsed from.
    const std::string text = "3 pad 0 a down\n4 pad 1 dpleft up\n5 axis 0 righttrigger 32767\n"
                             "6 axis 3 leftx -32768\n7 focus lost\n8 focus gained\n";
    ScriptParse parsed = parseScriptText(text, "pads.txt");
    ASSERT_EQ(parsed.error, "");
    std::string formatted;
    for (const ScriptEvent& event : parsed.events)
        formatted += formatScriptEvent(event) + "\n";
    EXPECT_EQ(formatted, text);
}

TEST(ScriptPadTest, BadPadLinesNameTheLine)
{
    const char* lines[] = {
        "1 pad 4 a down", // no such pad number
        "1 pad 0 z down", // not an SDL button name
        "1 pad 0 a pressed", // not down or up
        "1 axis 0 leftx 40000", // beyond the axis range
        "1 axis 0 wheel 10", // not an SDL axis name
        "1 focus away", // neither lost nor gained
        "1 axis 0 leftx", // value missing
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ScriptParse parsed = parseScriptText(std::string("# pads\n") + line + "\n", "pads.txt");
        EXPECT_EQ(parsed.error.rfind("pads.txt:2: ", 0), 0u) << parsed.error;
    }
}

// A pad that is connected with nothing pressed or tilted.
PadState pad()
{
    PadState state;
    state.connected = true;
    return state;
}

TEST(GamepadTest, ButtonsAndSticksBecomeTheGamesKeysAndMouseButtons)
{
    struct Case {
        const char* what;
        int padNumber;
        int button; // -1: none
        int axis; // -1: none
        int value;
        int key; // expected key held, -1: none
        int mouseButton; // expected mouse button held, -1: none
    };
    // Pad 0 plays with W, A, S, D and Escape, pad 1 with the arrow keys, and triggers and
    // shoulders press mouse buttons. A stick at exactly the dead zone and a light trigger press
    // nothing.
    const Case cases[] = {
        { "d-pad left walks left", 0, PAD_DPLEFT, -1, 0, DIK_A, -1 },
        { "stick right walks right", 0, -1, PAD_LEFTX, 20000, DIK_D, -1 },
        { "stick down digs", 0, -1, PAD_LEFTY, 30000, DIK_S, -1 },
        { "A jumps", 0, PAD_A, -1, 0, DIK_W, -1 },
        { "Start is Escape", 0, PAD_START, -1, 0, DIK_ESCAPE, -1 },
        { "B is Escape", 0, PAD_B, -1, 0, DIK_ESCAPE, -1 },
        { "the second pad walks with the arrows", 1, PAD_DPRIGHT, -1, 0, DIK_RIGHT, -1 },
        { "the second pad jumps with up", 1, PAD_A, -1, 0, DIK_UP, -1 },
        { "right trigger draws", 0, -1, PAD_RIGHTTRIGGER, 30000, -1, 0 },
        { "right shoulder draws", 0, PAD_RIGHTSHOULDER, -1, 0, -1, 0 },
        { "left shoulder is the right button", 0, PAD_LEFTSHOULDER, -1, 0, -1, 1 },
        { "a resting stick does nothing", 0, -1, PAD_LEFTX, -kStickDeadZone, -1, -1 },
        { "a light trigger does nothing", 0, -1, PAD_RIGHTTRIGGER, 8000, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pads other than the one under test stay default, and the cases expect them to add no
        // key or button.
        PadState pads[kMaxPads];
        pads[c.padNumber] = pad();
        if (c.button >= 0)
            pads[c.padNumber].buttons[c.button] = true;
        if (c.axis >= 0)
            pads[c.padNumber].axes[c.axis] = int16_t(c.value);
        PadCursor cursors[kMaxPads];
        PadEffect effect = padEffect(pads, cursors);
        int keysHeld = 0;
        for (int code = 0; code < 256; ++code)
            keysHeld += effect.keys[code] ? 1 : 0;
        EXPECT_EQ(keysHeld, c.key >= 0 ? 1 : 0);
        if (c.key >= 0) {
            EXPECT_EQ(effect.keys[c.key], 0x80);
        }
        // Only the expected mouse button is held, and no case moves the cursor.
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(effect.buttons[b], b == c.mouseButton) << "button " << b;
        EXPECT_EQ(effect.cursorDx, 0);
        EXPECT_EQ(effect.cursorDy, 0);
    }
}

TEST(GamepadTest, TheRightStickCrossesTheScreenInAboutHalfASecondAndCreepsWhenTilted)
{
    PadState pads[kMaxPads];
    pads[0] = pad();
    pads[0].axes[PAD_RIGHTX] = 32767;
    PadCursor cursors[kMaxPads];
    int travelled = 0;
    int frames = 0;
    // Full right tilt must carry the cursor 800 pixels in 20 to 36 frames; the 120-frame cap ends
    // the loop if it never gets there.
    while (travelled < 800 && frames < 120) {
        travelled += padEffect(pads, cursors).cursorDx;
        ++frames;
    }
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 36) << "800 pixels in about 30 frames at 60 per second";

    pads[0].axes[PAD_RIGHTX] = 0;
    pads[0].axes[PAD_RIGHTY] = -12000; // a little up
    // New cursors, so nothing from the full-tilt run carries into the creep measurement.
    PadCursor fresh[kMaxPads];
    int crept = 0;
    for (int frame = 0; frame < 10; ++frame)
        crept += padEffect(pads, fresh).cursorDy;
    EXPECT_LT(crept, 0) << "a small tilt creeps";
    EXPECT_GE(crept, -16) << "no more than a cell in a sixth of a second, to aim at one cell";
}

// The real path: SDL's game-controller API with a virtual pad plugged in and out.
TEST(GamepadTest, PadsPluggedInAndOutKeepTheirNumbers)
{
    // Gamepads are started before any virtual pad is plugged in, and every exit path stops them,
    // including the skip.
    startGamepads();
    int first = plugVirtualPad();
    if (first < 0) {
        stopGamepads();
        GTEST_SKIP() << "SDL cannot make a virtual joystick here";
    }
    PadState pads[kMaxPads];
    readGamepads(pads);
    ASSERT_TRUE(pads[0].connected);
    EXPECT_FALSE(pads[1].connected);

    setVirtualPadButton(first, PAD_A, true);
    setVirtualPadAxis(first, PAD_RIGHTTRIGGER, 32767);
    readGamepads(pads);
    EXPECT_TRUE(pads[0].buttons[PAD_A]);
    EXPECT_GT(pads[0].axes[PAD_RIGHTTRIGGER], kTriggerThreshold);

    int second = plugVirtualPad();
    ASSERT_GE(second, 0);
    setVirtualPadButton(second, PAD_DPLEFT, true);
    readGamepads(pads);
    ASSERT_TRUE(pads[1].connected);
    EXPECT_TRUE(pads[1].buttons[PAD_DPLEFT]);
    PadCursor cursors[kMaxPads];
    PadEffect effect = padEffect(pads, cursors);
    EXPECT_EQ(effect.keys[DIK_W], 0x80) << "the first pad's A";
    EXPECT_EQ(effect.keys[DIK_LEFT], 0x80) << "the second pad's d-pad";
    EXPECT_TRUE(effect.buttons[0]);

    // Unplugging the first pad frees number 0 while the second keeps number 1. The next pad
    // plugged in takes 0, with none of the old pad's buttons held.
    unplugVirtualPad(first);
    readGamepads(pads);
    EXPECT_FALSE(pads[0].connected) << "pulled out: its keys let go";
    EXPECT_TRUE(pads[1].connected) << "the other pad keeps its number";

    int third = plugVirtualPad();
    ASSERT_GE(third, 0);
    readGamepads(pads);
    EXPECT_TRUE(pads[0].connected) << "a new pad takes the free number";
    EXPECT_FALSE(pads[0].buttons[PAD_A]);

    unplugVirtualPad(second);
    unplugVirtualPad(third);
    stopGamepads();
}

} // namespace
