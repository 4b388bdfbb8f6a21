#include "actors/Input.h"

#include "engine/Services.h"

#include <cstring>

cInput::cInput()
{
    clear();
}

cInput::~cInput()
{
    release();
}

void cInput::clear()
{
    window = nullptr;
    keyboard = false;
    mouse = false;
    cursorX = 0;
    cursorY = 0;
}

int cInput::init(platform::Window* target)
{
    if (window)
        return S_OK;
    window = target;
    // The platform layer has no separate device objects to create or formats to set: a
    // device opens on the window or not at all, which is the cooperation step.
    if (!platform::openKeyboard(window)) {
        showError("Keyboard SetCooperativeLevel() failed.");
        return E_FAIL;
    }
    keyboard = true;
    if (!platform::openMouse(window)) {
        showError("Mouse SetCooperativeLevel() failed.");
        return E_FAIL;
    }
    mouse = true;
    return S_OK;
}

void cInput::release()
{
    window = nullptr;
    if (keyboard || mouse)
        platform::closeInputDevices();
    keyboard = false;
    mouse = false;
}

bool cInput::poll()
{
    std::memcpy(prevKeys, keys, sizeof keys);
    if (keyboard)
        platform::readKeyboard(keys);
    prevMouseState = mouseState;
    if (mouse)
        platform::readMouse(mouseState);

    int x = static_cast<int16_t>(cursorX + static_cast<int16_t>(mouseState.dx));
    int y = static_cast<int16_t>(cursorY + static_cast<int16_t>(mouseState.dy));
    cursorX = static_cast<int16_t>(x < 0 ? 0 : (x >= 800 ? 800 : x));
    cursorY = static_cast<int16_t>(y < 0 ? 0 : (y > 600 ? 600 : y));
    return true;
}

bool cInput::isAnyKeyPressed() const
{
    for (int k = 1; k <= 57; ++k)
        if (isKeyPressed(k))
            return true;
    return false;
}

bool cInput::isAnyButtonPressed() const
{
    return isButtonPressed(0) || isButtonPressed(1) || isButtonPressed(2);
}

uint32_t cInput::getCursor() const
{
    return static_cast<uint16_t>(cursorX) | (static_cast<uint32_t>(static_cast<uint16_t>(cursorY)) << 16);
}

void cInput::setCursor(uint32_t packed)
{
    cursorX = static_cast<int16_t>(packed & 0xFFFF);
    cursorY = static_cast<int16_t>(packed >> 16);
}

uint32_t cInput::getMouseMove() const
{
    return static_cast<uint16_t>(mouseState.dx) |
           (static_cast<uint32_t>(static_cast<uint16_t>(mouseState.dy)) << 16);
}
