#include "engine/platform/InputDevice.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Harness.h"
#include "engine/platform/KeyCodes.h"
#include "engine/platform/ScreenSize.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

struct ScancodeOfKey {
    int code;
    SDL_Scancode scancode;
};

// clang-format off
constexpr std::array kScancodes{
    ScancodeOfKey{DIK_ESCAPE, SDL_SCANCODE_ESCAPE}, ScancodeOfKey{DIK_1, SDL_SCANCODE_1},
    ScancodeOfKey{DIK_2, SDL_SCANCODE_2}, ScancodeOfKey{DIK_3, SDL_SCANCODE_3},
    ScancodeOfKey{DIK_4, SDL_SCANCODE_4}, ScancodeOfKey{DIK_5, SDL_SCANCODE_5},
    ScancodeOfKey{DIK_6, SDL_SCANCODE_6}, ScancodeOfKey{DIK_7, SDL_SCANCODE_7},
    ScancodeOfKey{DIK_8, SDL_SCANCODE_8}, ScancodeOfKey{DIK_9, SDL_SCANCODE_9},
    ScancodeOfKey{DIK_0, SDL_SCANCODE_0}, ScancodeOfKey{DIK_MINUS, SDL_SCANCODE_MINUS},
    ScancodeOfKey{DIK_EQUALS, SDL_SCANCODE_EQUALS}, ScancodeOfKey{DIK_BACK, SDL_SCANCODE_BACKSPACE},
    ScancodeOfKey{DIK_TAB, SDL_SCANCODE_TAB}, ScancodeOfKey{DIK_Q, SDL_SCANCODE_Q},
    ScancodeOfKey{DIK_W, SDL_SCANCODE_W}, ScancodeOfKey{DIK_E, SDL_SCANCODE_E},
    ScancodeOfKey{DIK_R, SDL_SCANCODE_R}, ScancodeOfKey{DIK_T, SDL_SCANCODE_T},
    ScancodeOfKey{DIK_Y, SDL_SCANCODE_Y}, ScancodeOfKey{DIK_U, SDL_SCANCODE_U},
    ScancodeOfKey{DIK_I, SDL_SCANCODE_I}, ScancodeOfKey{DIK_O, SDL_SCANCODE_O},
    ScancodeOfKey{DIK_P, SDL_SCANCODE_P}, ScancodeOfKey{DIK_LBRACKET, SDL_SCANCODE_LEFTBRACKET},
    ScancodeOfKey{DIK_RBRACKET, SDL_SCANCODE_RIGHTBRACKET}, ScancodeOfKey{DIK_RETURN, SDL_SCANCODE_RETURN},
    ScancodeOfKey{DIK_LCONTROL, SDL_SCANCODE_LCTRL}, ScancodeOfKey{DIK_A, SDL_SCANCODE_A},
    ScancodeOfKey{DIK_S, SDL_SCANCODE_S}, ScancodeOfKey{DIK_D, SDL_SCANCODE_D},
    ScancodeOfKey{DIK_F, SDL_SCANCODE_F}, ScancodeOfKey{DIK_G, SDL_SCANCODE_G},
    ScancodeOfKey{DIK_H, SDL_SCANCODE_H}, ScancodeOfKey{DIK_J, SDL_SCANCODE_J},
    ScancodeOfKey{DIK_K, SDL_SCANCODE_K}, ScancodeOfKey{DIK_L, SDL_SCANCODE_L},
    ScancodeOfKey{DIK_SEMICOLON, SDL_SCANCODE_SEMICOLON}, ScancodeOfKey{DIK_APOSTROPHE, SDL_SCANCODE_APOSTROPHE},
    ScancodeOfKey{DIK_GRAVE, SDL_SCANCODE_GRAVE}, ScancodeOfKey{DIK_LSHIFT, SDL_SCANCODE_LSHIFT},
    ScancodeOfKey{DIK_BACKSLASH, SDL_SCANCODE_BACKSLASH}, ScancodeOfKey{DIK_Z, SDL_SCANCODE_Z},
    ScancodeOfKey{DIK_X, SDL_SCANCODE_X}, ScancodeOfKey{DIK_C, SDL_SCANCODE_C},
    ScancodeOfKey{DIK_V, SDL_SCANCODE_V}, ScancodeOfKey{DIK_B, SDL_SCANCODE_B},
    ScancodeOfKey{DIK_N, SDL_SCANCODE_N}, ScancodeOfKey{DIK_M, SDL_SCANCODE_M},
    ScancodeOfKey{DIK_COMMA, SDL_SCANCODE_COMMA}, ScancodeOfKey{DIK_PERIOD, SDL_SCANCODE_PERIOD},
    ScancodeOfKey{DIK_SLASH, SDL_SCANCODE_SLASH}, ScancodeOfKey{DIK_RSHIFT, SDL_SCANCODE_RSHIFT},
    ScancodeOfKey{DIK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY}, ScancodeOfKey{DIK_LMENU, SDL_SCANCODE_LALT},
    ScancodeOfKey{DIK_SPACE, SDL_SCANCODE_SPACE}, ScancodeOfKey{DIK_CAPITAL, SDL_SCANCODE_CAPSLOCK},
    ScancodeOfKey{DIK_F1, SDL_SCANCODE_F1}, ScancodeOfKey{DIK_F2, SDL_SCANCODE_F2},
    ScancodeOfKey{DIK_F3, SDL_SCANCODE_F3}, ScancodeOfKey{DIK_F4, SDL_SCANCODE_F4},
    ScancodeOfKey{DIK_F5, SDL_SCANCODE_F5}, ScancodeOfKey{DIK_F6, SDL_SCANCODE_F6},
    ScancodeOfKey{DIK_F7, SDL_SCANCODE_F7}, ScancodeOfKey{DIK_F8, SDL_SCANCODE_F8},
    ScancodeOfKey{DIK_F9, SDL_SCANCODE_F9}, ScancodeOfKey{DIK_F10, SDL_SCANCODE_F10},
    ScancodeOfKey{DIK_NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR}, ScancodeOfKey{DIK_SCROLL, SDL_SCANCODE_SCROLLLOCK},
    ScancodeOfKey{DIK_NUMPAD7, SDL_SCANCODE_KP_7}, ScancodeOfKey{DIK_NUMPAD8, SDL_SCANCODE_KP_8},
    ScancodeOfKey{DIK_NUMPAD9, SDL_SCANCODE_KP_9}, ScancodeOfKey{DIK_SUBTRACT, SDL_SCANCODE_KP_MINUS},
    ScancodeOfKey{DIK_NUMPAD4, SDL_SCANCODE_KP_4}, ScancodeOfKey{DIK_NUMPAD5, SDL_SCANCODE_KP_5},
    ScancodeOfKey{DIK_NUMPAD6, SDL_SCANCODE_KP_6}, ScancodeOfKey{DIK_ADD, SDL_SCANCODE_KP_PLUS},
    ScancodeOfKey{DIK_NUMPAD1, SDL_SCANCODE_KP_1}, ScancodeOfKey{DIK_NUMPAD2, SDL_SCANCODE_KP_2},
    ScancodeOfKey{DIK_NUMPAD3, SDL_SCANCODE_KP_3}, ScancodeOfKey{DIK_NUMPAD0, SDL_SCANCODE_KP_0},
    ScancodeOfKey{DIK_DECIMAL, SDL_SCANCODE_KP_PERIOD}, ScancodeOfKey{DIK_OEM_102, SDL_SCANCODE_NONUSBACKSLASH},
    ScancodeOfKey{DIK_F11, SDL_SCANCODE_F11}, ScancodeOfKey{DIK_F12, SDL_SCANCODE_F12},
    ScancodeOfKey{DIK_NUMPADENTER, SDL_SCANCODE_KP_ENTER}, ScancodeOfKey{DIK_RCONTROL, SDL_SCANCODE_RCTRL},
    ScancodeOfKey{DIK_DIVIDE, SDL_SCANCODE_KP_DIVIDE}, ScancodeOfKey{DIK_SYSRQ, SDL_SCANCODE_PRINTSCREEN},
    ScancodeOfKey{DIK_RMENU, SDL_SCANCODE_RALT}, ScancodeOfKey{DIK_PAUSE, SDL_SCANCODE_PAUSE},
    ScancodeOfKey{DIK_HOME, SDL_SCANCODE_HOME}, ScancodeOfKey{DIK_UP, SDL_SCANCODE_UP},
    ScancodeOfKey{DIK_PRIOR, SDL_SCANCODE_PAGEUP}, ScancodeOfKey{DIK_LEFT, SDL_SCANCODE_LEFT},
    ScancodeOfKey{DIK_RIGHT, SDL_SCANCODE_RIGHT}, ScancodeOfKey{DIK_END, SDL_SCANCODE_END},
    ScancodeOfKey{DIK_DOWN, SDL_SCANCODE_DOWN}, ScancodeOfKey{DIK_NEXT, SDL_SCANCODE_PAGEDOWN},
    ScancodeOfKey{DIK_INSERT, SDL_SCANCODE_INSERT}, ScancodeOfKey{DIK_DELETE, SDL_SCANCODE_DELETE},
    ScancodeOfKey{DIK_LWIN, SDL_SCANCODE_LGUI}, ScancodeOfKey{DIK_RWIN, SDL_SCANCODE_RGUI},
    ScancodeOfKey{DIK_APPS, SDL_SCANCODE_APPLICATION},
};
// clang-format on

// The input as the game sees it, whatever its source; the recorder diffs it per frame.
struct InputState {
    uint8_t keys[256] = {};
    bool buttons[3] = {};
    int mouseX = 0, mouseY = 0;
    bool focus = true;
};

struct ScriptSource {
    bool active = false;
    std::vector<ScriptEvent> events;
    size_t nextEvent = 0;
    long long appliedFrame = -1;
    PadState pads[kMaxPads];
};

ScriptSource script;
InputState current; // what the source says now
InputState seen; // this frame's input as handed out: the source and the pads
InputState seenBefore; // last frame's, for the desktop keys' presses
InputState reportedMouse; // mouse position handed out so far, for the relative movement
long long framePolled = -1; // the frame whose input has been taken
PadCursor padCursors[kMaxPads];
// The real pointer's last position: while it rests, a pad may move the game cursor.
int pointerX = -1, pointerY = -1;

FILE* recordFile = nullptr;
InputState recorded;

// Presses and releases as they arrive, between two reads of the devices. A state read
// once a frame misses a tap that starts and ends between two frames (a touchpad's
// tap-to-click sends both at once); played back one change per frame, every press is
// seen down for a frame and then up, exactly once.
struct Latch {
    static constexpr int kDepth = 4;
    bool changes[kDepth] = {};
    int count = 0;

    void push(bool down)
    {
        if (count > 0 && changes[count - 1] == down)
            return;
        if (count == kDepth) {
            // Far more changes than frames: the state read says enough.
            count = 0;
            return;
        }
        changes[count++] = down;
    }

    bool take(bool deviceDown)
    {
        if (count == 0)
            return deviceDown;
        bool down = changes[0];
        for (int i = 1; i < count; ++i)
            changes[i - 1] = changes[i];
        --count;
        return down;
    }
};

Latch keyLatches[256];
Latch buttonLatches[3];
// An Enter pressed with Alt belongs to the window: from its press to its release it reads
// as up, whatever the keyboard's state says in the frames between. xdotool and some
// keyboards let Alt go before Enter, so a frame can find Enter down and Alt already up.
bool enterTakenByWindow[256] = {};
bool latchesWatching = false;

// The game clamps its cursor to the image edges (both inclusive); positions handed out are
// clamped the same way so the relative movements always add up to the position set.
constexpr int kImageWidth = SCREEN_WIDTH;
constexpr int kImageHeight = SCREEN_HEIGHT;

int clampToImage(int value, int limit)
{
    return value < 0 ? 0 : (value > limit ? limit : value);
}

// Applies every script event up to and including the current frame, once per frame.
void advanceScript()
{
    long long frame = currentFrame();
    if (script.appliedFrame == frame)
        return;
    script.appliedFrame = frame;
    while (script.nextEvent < script.events.size() && script.events[script.nextEvent].frame <= frame) {
        const ScriptEvent& event = script.events[script.nextEvent++];
        switch (event.kind) {
        case ScriptEvent::Kind::Key:
            current.keys[event.code] = event.down ? 0x80 : 0;
            break;
        case ScriptEvent::Kind::Mouse:
            current.mouseX = clampToImage(event.x, kImageWidth);
            current.mouseY = clampToImage(event.y, kImageHeight);
            break;
        case ScriptEvent::Kind::Button:
            current.buttons[event.code] = event.down;
            break;
        case ScriptEvent::Kind::Quit:
            requestClose();
            break;
        case ScriptEvent::Kind::Pad:
            script.pads[event.pad].connected = true;
            script.pads[event.pad].buttons[event.code] = event.down;
            break;
        case ScriptEvent::Kind::Axis:
            script.pads[event.pad].connected = true;
            script.pads[event.pad].axes[event.code] = int16_t(event.value);
            break;
        case ScriptEvent::Kind::Focus:
            setScriptFocus(event.down);
            break;
        }
    }
}

int keyCodeOfScancode(SDL_Scancode scancode)
{
    for (const ScancodeOfKey& entry : kScancodes)
        if (entry.scancode == scancode)
            return entry.code;
    return -1;
}

int watchPresses(void*, SDL_Event* event)
{
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event->key.repeat) {
            int code = keyCodeOfScancode(event->key.keysym.scancode);
            if (code < 0)
                break;
            bool down = event->type == SDL_KEYDOWN;
            if (down && (code == DIK_RETURN || code == DIK_NUMPADENTER) && (event->key.keysym.mod & KMOD_ALT)) {
                enterTakenByWindow[code] = true;
                requestFullscreenToggle();
                break;
            }
            // The release of an Enter the game never saw pressed is still pushed: an earlier
            // plain press may wait in the latch for its own release.
            if (!down)
                enterTakenByWindow[code] = false;
            keyLatches[code].push(down);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = event->button.button == SDL_BUTTON_LEFT ? 0
            : event->button.button == SDL_BUTTON_RIGHT       ? 1
            : event->button.button == SDL_BUTTON_MIDDLE      ? 2
                                                             : -1;
        if (button >= 0)
            buttonLatches[button].push(event->type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    default:
        break;
    }
    return 1;
}

void watchDevices(bool watch)
{
    if (watch == latchesWatching)
        return;
    latchesWatching = watch;
    if (watch) {
        SDL_AddEventWatch(watchPresses, nullptr);
        startGamepads();
    } else {
        SDL_DelEventWatch(watchPresses, nullptr);
        stopGamepads();
    }
    for (Latch& latch : keyLatches)
        latch = Latch {};
    for (Latch& latch : buttonLatches)
        latch = Latch {};
    std::fill(std::begin(enterTakenByWindow), std::end(enterTakenByWindow), false);
}

void readDevices()
{
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    for (const ScancodeOfKey& entry : kScancodes)
        current.keys[entry.code]
            = keyLatches[entry.code].take(state[entry.scancode] && !enterTakenByWindow[entry.code]) ? 0x80 : 0;
    int x = 0, y = 0;
    Uint32 buttons = SDL_GetMouseState(&x, &y);
    if (x != pointerX || y != pointerY) {
        pointerX = x;
        pointerY = y;
        windowToImage(x, y, current.mouseX, current.mouseY);
        current.mouseX = clampToImage(current.mouseX, kImageWidth);
        current.mouseY = clampToImage(current.mouseY, kImageHeight);
    }
    current.buttons[0] = buttonLatches[0].take(buttons & SDL_BUTTON_LMASK);
    current.buttons[1] = buttonLatches[1].take(buttons & SDL_BUTTON_RMASK);
    current.buttons[2] = buttonLatches[2].take(buttons & SDL_BUTTON_MMASK);
}

void recordChanges();

// Takes this frame's input once, however many devices ask for it.
void pollFrame()
{
    long long frame = currentFrame();
    if (framePolled == frame)
        return;
    framePolled = frame;
    PadState pads[kMaxPads];
    if (script.active) {
        advanceScript();
        std::copy(std::begin(script.pads), std::end(script.pads), std::begin(pads));
    } else if (sdlWindow()) {
        readDevices();
        readGamepads(pads);
    }
    PadEffect effect = padEffect(pads, padCursors);
    current.mouseX = clampToImage(current.mouseX + effect.cursorDx, kImageWidth);
    current.mouseY = clampToImage(current.mouseY + effect.cursorDy, kImageHeight);
    seen = current;
    for (int code = 0; code < 256; ++code)
        seen.keys[code] |= effect.keys[code];
    for (int button = 0; button < 3; ++button)
        seen.buttons[button] = seen.buttons[button] || effect.buttons[button];
    handleDesktopFrame(seen.keys);
    seen.focus = hasFocus();
    seenBefore = seen;
    recordChanges();
}

void record(const ScriptEvent& event)
{
    std::fprintf(recordFile, "%s\n", formatScriptEvent(event).c_str());
}

// Writes what changed since the last recorded frame: the input as the game saw it, so the
// pads' part is played back as the keys and cursor they gave.
void recordChanges()
{
    if (!recordFile)
        return;
    const InputState& current = seen;
    ScriptEvent event;
    event.frame = currentFrame();
    for (int code = 0; code < 256; ++code) {
        if ((current.keys[code] & 0x80) != (recorded.keys[code] & 0x80)) {
            event.kind = ScriptEvent::Kind::Key;
            event.code = code;
            event.down = current.keys[code] & 0x80;
            record(event);
        }
    }
    if (current.mouseX != recorded.mouseX || current.mouseY != recorded.mouseY) {
        event.kind = ScriptEvent::Kind::Mouse;
        event.x = current.mouseX;
        event.y = current.mouseY;
        record(event);
    }
    for (int button = 0; button < 3; ++button) {
        if (current.buttons[button] != recorded.buttons[button]) {
            event.kind = ScriptEvent::Kind::Button;
            event.code = button;
            event.down = current.buttons[button];
            record(event);
        }
    }
    if (current.focus != recorded.focus) {
        event.kind = ScriptEvent::Kind::Focus;
        event.down = current.focus;
        record(event);
    }
    recorded = current;
    std::fflush(recordFile);
}

} // namespace

bool loadInputScript(const std::string& path, std::string& error)
{
    ScriptParse parsed = parseScriptFile(path);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return false;
    }
    script = ScriptSource {};
    script.active = true;
    script.events = std::move(parsed.events);
    framePolled = -1;
    return true;
}

void unloadInputScript()
{
    script = ScriptSource {};
    current = InputState {};
    seen = seenBefore = InputState {};
    framePolled = -1;
    setScriptFocus(true);
}

bool startRecording(const std::string& path, std::string& error)
{
    recordFile = std::fopen(path.c_str(), "w");
    if (!recordFile) {
        error = path + ": cannot create the record file";
        return false;
    }
    std::fprintf(recordFile, "# Tobrin input recording\n");
    recorded = InputState {};
    return true;
}

void stopRecording()
{
    if (recordFile)
        std::fclose(recordFile);
    recordFile = nullptr;
}

namespace {

// Real devices: SDL's keyboard and mouse state, read only while the window is in front.
bool readsRealDevices()
{
    return !script.active && sdlWindow();
}

bool windowInFront()
{
    return SDL_GetKeyboardFocus() == sdlWindow();
}

struct DeviceHold {
    bool open = false;
    bool acquired = false;
};

DeviceHold keyboardHold;
DeviceHold mouseHold;

DeviceStep openDevice(Window* window, DeviceHold& hold)
{
    // Scripted and headless input need no window system; real devices read SDL's state.
    if (!script.active && !harness().headless && !SDL_WasInit(SDL_INIT_EVENTS))
        return DeviceStep::System;
    if (!window)
        return DeviceStep::Cooperation;
    // Taking the devices does not wait for the window to come to the front: the first
    // read finds them lost if it is not, and polling takes them back when it is.
    hold = DeviceHold { true, true };
    framePolled = -1;
    if (readsRealDevices())
        watchDevices(true);
    return DeviceStep::None;
}

DeviceStatus checkHold(DeviceHold& hold)
{
    if (!hold.open)
        return DeviceStatus::NotAcquired;
    if (!readsRealDevices())
        return DeviceStatus::Ok;
    if (!hold.acquired)
        return DeviceStatus::NotAcquired;
    if (!windowInFront()) {
        hold.acquired = false;
        return DeviceStatus::InputLost;
    }
    return DeviceStatus::Ok;
}

DeviceStatus acquire(DeviceHold& hold)
{
    if (!hold.open)
        return DeviceStatus::Refused;
    if (readsRealDevices() && !windowInFront())
        return DeviceStatus::Refused;
    hold.acquired = true;
    return DeviceStatus::Ok;
}

} // namespace

DeviceStep openKeyboard(Window* window)
{
    return openDevice(window, keyboardHold);
}

DeviceStep openMouse(Window* window)
{
    DeviceStep step = openDevice(window, mouseHold);
    if (step != DeviceStep::None)
        return step;
    reportedMouse = InputState {};
    if (SDL_Window* sdl = sdlWindow()) {
        // The game draws its own cursor; the pointer stays free to leave the window.
        SDL_ShowCursor(SDL_DISABLE);
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_SetWindowGrab(sdl, SDL_FALSE);
    }
    return DeviceStep::None;
}

void closeInputDevices()
{
    if (mouseHold.open && sdlWindow())
        SDL_ShowCursor(SDL_ENABLE);
    keyboardHold = DeviceHold {};
    mouseHold = DeviceHold {};
    watchDevices(false);
    pointerX = pointerY = -1;
    current = seen = seenBefore = InputState {};
    framePolled = -1;
}

DeviceStatus acquireKeyboard()
{
    return acquire(keyboardHold);
}

DeviceStatus acquireMouse()
{
    return acquire(mouseHold);
}

DeviceStatus readKeyboard(uint8_t (&keys)[256])
{
    // The frame's input is taken even while the devices are away: the desktop's own
    // handling (silence while minimised, settings written) goes on in the back.
    if (keyboardHold.open)
        pollFrame();
    DeviceStatus status = checkHold(keyboardHold);
    if (status != DeviceStatus::Ok)
        return status;
    std::memcpy(keys, seen.keys, sizeof keys);
    return DeviceStatus::Ok;
}

DeviceStatus readMouse(MouseRecord& mouse)
{
    if (mouseHold.open)
        pollFrame();
    DeviceStatus status = checkHold(mouseHold);
    if (status != DeviceStatus::Ok)
        return status;
    mouse = MouseRecord {};
    mouse.dx = seen.mouseX - reportedMouse.mouseX;
    mouse.dy = seen.mouseY - reportedMouse.mouseY;
    reportedMouse.mouseX = seen.mouseX;
    reportedMouse.mouseY = seen.mouseY;
    for (int button = 0; button < 3; ++button)
        mouse.buttons[button] = seen.buttons[button] ? 0x80 : 0;
    return DeviceStatus::Ok;
}

} // namespace platform
