#pragma once
#include <cstdint>

#include "engine/platform/InputDevice.h"
#include "engine/platform/KeyCodes.h"

namespace platform {
struct Window;
}

// The keyboard and the mouse, read once per frame into two state records, so every part
// of the game can ask what is held, just pressed or just released, and where the game's
// own cursor is.
class cInput {
public:
    cInput();
    ~cInput();

    void clear();
    int init(platform::Window* window);
    void release();
    bool poll();

    bool isKeyDown(int k) const { return down(keys, k); }
    // Holds or lets go of a key without any device: for programs that steer the player
    // frame by frame themselves (the level checker). The next poll overwrites it.
    void setKeyDown(int k, bool held)
    {
        if (k >= 0 && k < 256)
            keys[k] = held ? 0x80 : 0;
    }
    bool isKeyUp(int k) const { return !down(keys, k); }
    bool isKeyPressed(int k) const { return down(keys, k) && !down(prevKeys, k); }
    bool isKeyReleased(int k) const { return !down(keys, k) && down(prevKeys, k); }

    bool isButtonDown(int b) const { return buttonDown(mouseState, b); }
    bool isButtonUp(int b) const { return !buttonDown(mouseState, b); }
    bool isButtonPressed(int b) const { return buttonDown(mouseState, b) && !buttonDown(prevMouseState, b); }
    bool isButtonReleased(int b) const { return !buttonDown(mouseState, b) && buttonDown(prevMouseState, b); }

    // Escape (1) to space (57): the keys that skip the intro.
    bool isAnyKeyPressed() const;
    bool isAnyButtonPressed() const;

    // x in the low 16 bits, y in the high 16 bits.
    uint32_t getCursor() const;
    void setCursor(uint32_t packed);
    uint32_t getMouseMove() const;

    // The window went to the back (or was minimised) since the last frame.
    bool isFocusLost() const { return !focus && prevFocus; }

    int16_t cursorXPosition() const { return cursorX; }
    int16_t cursorYPosition() const { return cursorY; }

private:
    static bool down(const uint8_t (&state)[256], int k) { return k >= 0 && k < 256 && (state[k] & 0x80); }
    static bool buttonDown(const platform::MouseRecord& m, int b) { return b >= 0 && b < 8 && (m.buttons[b] & 0x80); }

    platform::Window* window = nullptr;
    bool keyboard = false;
    bool mouse = false;
    platform::MouseRecord mouseState {};
    platform::MouseRecord prevMouseState {};
    uint8_t keys[256] = {};
    uint8_t prevKeys[256] = {};
    int16_t cursorX = 0;
    int16_t cursorY = 0;
    bool focus = true;
    bool prevFocus = true;
};
