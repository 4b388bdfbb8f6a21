/*
 * Turns up to kMaxPads SDL game controllers into the keyboard codes and mouse buttons the game
 * already reads. readGamepads keeps each attached pad in a fixed numbered slot and copies its
 * buttons and axes into PadState. padEffect then turns those states into held keys, two mouse
 * buttons and a cursor move, keeping each pad's cursor speed and leftover fraction in PadCursor
 * between frames. Without startGamepads, readGamepads reports no pad.
 */
#include "engine/platform/Gamepad.h"

#include "engine/platform/KeyCodes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The order must follow SDL's button and axis enums, because readGamepads casts each index
// straight to SDL_GameControllerButton or SDL_GameControllerAxis.
constexpr const char* kButtonNames[kPadButtonCount] = { "a", "b", "x", "y", "back", "guide", "start", "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright" };
constexpr const char* kAxisNames[kPadAxisCount]
    = { "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger" };

struct KeySet {
    int up, down, left, right;
};
// Pad index 1 steers with the arrow keys; every other pad uses W, A, S and D.
constexpr KeySet kFirstPadKeys { DIK_W, DIK_S, DIK_A, DIK_D };
constexpr KeySet kSecondPadKeys { DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT };

// Cursor speed in pixels a frame at full tilt: starts slow enough to aim at a cell and
// grows each frame held, so 800 pixels pass in about 30 frames.
constexpr float kCursorStartSpeed = 8.0f;
constexpr float kCursorSpeedStep = 3.0f;
constexpr float kCursorTopSpeed = 40.0f;

// How far past the dead zone a stick leans, -1..1.
float lean(int16_t value)
{
    // Widened to int before abs, since -32768 has no positive int16 value.
    int magnitude = std::abs(int(value));
    if (magnitude <= kStickDeadZone)
        return 0.0f;
    float past = float(magnitude - kStickDeadZone) / float(32767 - kStickDeadZone);
    // A value at the dead zone gives 0 and 32767 gives 1; -32768 lands just past 1 in size and is
    // clamped to -1.
    return std::min(past, 1.0f) * (value < 0 ? -1.0f : 1.0f);
}

struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
};

OpenPad openPads[kMaxPads];
bool controllersStarted = false;

} // namespace

int padButtonFromName(std::string_view name)
{
    for (int i = 0; i < kPadButtonCount; ++i)
        if (name == kButtonNames[i])
            return i;
    return -1;
}

int padAxisFromName(std::string_view name)
{
    for (int i = 0; i < kPadAxisCount; ++i)
        if (name == kAxisNames[i])
            return i;
    return -1;
}

const char* padButtonName(int button)
{
    return button >= 0 && button < kPadButtonCount ? kButtonNames[button] : "";
}

const char* padAxisName(int axis)
{
    return axis >= 0 && axis < kPadAxisCount ? kAxisNames[axis] : "";
}

PadEffect padEffect(const PadState (&pads)[kMaxPads], PadCursor (&cursors)[kMaxPads])
{
    PadEffect effect;
    for (int p = 0; p < kMaxPads; ++p) {
        const PadState& pad = pads[p];
        PadCursor& cursor = cursors[p];
        if (!pad.connected) {
            cursor = PadCursor {};
            continue;
        }
        const KeySet& keys = p == 1 ? kSecondPadKeys : kFirstPadKeys;
        const float x = lean(pad.axes[PAD_LEFTX]);
        const float y = lean(pad.axes[PAD_LEFTY]);
        // Keys are only ever set, so when two pads share a key either one holds it.
        auto hold = [&](int code, bool down) {
            if (down)
                effect.keys[code] = 0x80;
        };
        hold(keys.left, pad.buttons[PAD_DPLEFT] || x < 0.0f);
        hold(keys.right, pad.buttons[PAD_DPRIGHT] || x > 0.0f);
        hold(keys.up, pad.buttons[PAD_DPUP] || y < 0.0f || pad.buttons[PAD_A]);
        hold(keys.down, pad.buttons[PAD_DPDOWN] || y > 0.0f);
        hold(DIK_ESCAPE, pad.buttons[PAD_START] || pad.buttons[PAD_B]);

        // The mouse buttons are ORed across pads: right shoulder or a right trigger past
        // kTriggerThreshold is button 0, left shoulder is button 1.
        effect.buttons[0]
            = effect.buttons[0] || pad.buttons[PAD_RIGHTSHOULDER] || pad.axes[PAD_RIGHTTRIGGER] > kTriggerThreshold;
        effect.buttons[1] = effect.buttons[1] || pad.buttons[PAD_LEFTSHOULDER];

        const float cx = lean(pad.axes[PAD_RIGHTX]);
        const float cy = lean(pad.axes[PAD_RIGHTY]);
        // Letting the right stick go resets the hold count, so the next push starts slow again.
        if (cx == 0.0f && cy == 0.0f) {
            cursor = PadCursor {};
            continue;
        }
        // Held 0 frames gives 8, held 10 gives 38, and from 11 frames on the cap of 40.
        const float speed = std::min(kCursorStartSpeed + kCursorSpeedStep * float(cursor.held), kCursorTopSpeed);
        ++cursor.held;
        // Squared lean: a small tilt creeps, for placing the crayon on one cell.
        cursor.restX += speed * cx * std::fabs(cx);
        cursor.restY += speed * cy * std::fabs(cy);
        // trunc rounds toward zero, so the fraction carries both ways: 2.7 moves 2 and keeps 0.7,
        // -1.3 moves -1 and keeps -0.3.
        const float wholeX = std::trunc(cursor.restX);
        const float wholeY = std::trunc(cursor.restY);
        cursor.restX -= wholeX;
        cursor.restY -= wholeY;
        effect.cursorDx += int(wholeX);
        effect.cursorDy += int(wholeY);
    }
    return effect;
}

void startGamepads()
{
    if (controllersStarted)
        return;
    // A failed start leaves the flag false, so readGamepads reports no pad and a later call tries
    // again.
    controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void stopGamepads()
{
    for (OpenPad& pad : openPads) {
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        pad = OpenPad {};
    }
    if (controllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersStarted = false;
}

void readGamepads(PadState (&pads)[kMaxPads])
{
    // Every slot starts disconnected, so a pad that is gone or never opened reads as idle.
    for (PadState& pad : pads)
        pad = PadState {};
    if (!controllersStarted)
        return;
    SDL_GameControllerUpdate();
    // A pad pulled out frees its number; the others keep theirs.
    for (OpenPad& pad : openPads) {
        if (pad.controller && !SDL_GameControllerGetAttached(pad.controller)) {
            SDL_GameControllerClose(pad.controller);
            pad = OpenPad {};
        }
    }
    // A pad plugged in takes the lowest free number.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (!SDL_IsGameController(device))
            continue;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        // An instance already in a slot is skipped, so each frame's scan opens only newly attached
        // pads.
        if (std::any_of(std::begin(openPads), std::end(openPads), [id](const OpenPad& p) { return p.id == id; }))
            continue;
        auto freeSlot = std::find_if(
            std::begin(openPads), std::end(openPads), [](const OpenPad& p) { return p.controller == nullptr; });
        // With every slot taken, further pads are ignored until one is pulled out.
        if (freeSlot == std::end(openPads))
            break;
        // A pad that fails to open leaves the slot free for the next device.
        if (SDL_GameController* controller = SDL_GameControllerOpen(device))
            *freeSlot = OpenPad { controller, id };
    }
    for (int p = 0; p < kMaxPads; ++p) {
        SDL_GameController* controller = openPads[p].controller;
        if (!controller)
            continue;
        pads[p].connected = true;
        for (int b = 0; b < kPadButtonCount; ++b)
            pads[p].buttons[b] = SDL_GameControllerGetButton(controller, SDL_GameControllerButton(b)) != 0;
        for (int a = 0; a < kPadAxisCount; ++a)
            pads[p].axes[a] = SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(a));
    }
}

} // namespace platform
