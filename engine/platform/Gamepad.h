#pragma once
#include <cstdint>
#include <string_view>

// Game controllers, read once per frame like the keyboard and mouse, and turned into what
// the rest of the game already understands: direction and jump keys, Escape, the mouse
// buttons and cursor movement. Pads come from SDL's game-controller API or from the input
// script; either way pad number 0 is the first one plugged in.
namespace platform {

constexpr int kMaxPads = 4;

// SDL's game-controller button and axis numbering and names ("a", "dpup", "lefttrigger").
constexpr int kPadButtonCount = 15;
constexpr int kPadAxisCount = 6;
enum PadButton : int {
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_BACK,
    PAD_GUIDE,
    PAD_START,
    PAD_LEFTSTICK,
    PAD_RIGHTSTICK,
    PAD_LEFTSHOULDER,
    PAD_RIGHTSHOULDER,
    PAD_DPUP,
    PAD_DPDOWN,
    PAD_DPLEFT,
    PAD_DPRIGHT,
};
enum PadAxis : int { PAD_LEFTX, PAD_LEFTY, PAD_RIGHTX, PAD_RIGHTY, PAD_LEFTTRIGGER, PAD_RIGHTTRIGGER };

// -1 when the name is not one of SDL's.
int padButtonFromName(std::string_view name);
int padAxisFromName(std::string_view name);
const char* padButtonName(int button);
const char* padAxisName(int axis);

struct PadState {
    bool connected = false;
    bool buttons[kPadButtonCount] = {};
    int16_t axes[kPadAxisCount] = {};
};

// Sticks resting within this of the centre count as centred; worn sticks rest off centre.
constexpr int kStickDeadZone = 8000;
// A trigger counts as pulled past this.
constexpr int kTriggerThreshold = 16000;

// What the pads add to this frame's input. The first pad (and any beyond the second)
// holds the single player's and the first match player's keys (W, A, S, D), the second
// pad the arrows of the second match player, which also move the single player.
struct PadEffect {
    uint8_t keys[256] = {};
    bool buttons[3] = {};
    int cursorDx = 0;
    int cursorDy = 0;
};

// Each pad's cursor stick over the frames: how long it has been held, and the fraction
// of a pixel not yet moved, so a slight tilt still creeps.
struct PadCursor {
    int held = 0;
    float restX = 0.0f;
    float restY = 0.0f;
};

// Turns the pads' state into keys, buttons and cursor movement. The cursor speeds up the
// longer a stick is held, from a few pixels a frame for aiming to a whole screen's width
// in about half a second.
PadEffect padEffect(const PadState (&pads)[kMaxPads], PadCursor (&cursors)[kMaxPads]);

// The real controllers: opened as they are plugged in and closed as they go, each keeping
// its number while it stays. Nothing to do when the controller system cannot start.
void startGamepads();
void stopGamepads();
void readGamepads(PadState (&pads)[kMaxPads]);

} // namespace platform
