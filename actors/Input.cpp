#include "actors/Input.h"

#include "engine/Services.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/ScreenSize.h"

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

namespace {

using platform::DeviceStep;

const char* keyboardMessage(DeviceStep step)
{
    switch (step) {
    case DeviceStep::System:
        return "DirectInput8Create() failed";
    case DeviceStep::Create:
        return "Keyboard DirectInput device could not be created.";
    case DeviceStep::Format:
        return "Keyboard SetDataFormat() failed.";
    case DeviceStep::Cooperation:
        return "Keyboard SetCooperativeLevel() failed.";
    default:
        return "Keyboard Acquire() failed.";
    }
}

const char* mouseMessage(DeviceStep step)
{
    switch (step) {
    case DeviceStep::System:
        return "DirectInput8Create() failed";
    case DeviceStep::Create:
        return "Mouse DirectInput device could not be created.";
    case DeviceStep::Format:
        return "Mouse SetDataFormat() failed.";
    case DeviceStep::Cooperation:
        return "Mouse SetCooperativeLevel() failed.";
    case DeviceStep::Capabilities:
        return "Mouse is not attached.";
    default:
        return "Mouse Acquire() failed.";
    }
}

// A device taken away is taken back as soon as it can be; a refusal ends the attempt.
template <typename Acquire> void reacquire(platform::DeviceStatus status, Acquire acquire)
{
    while (status == platform::DeviceStatus::InputLost || status == platform::DeviceStatus::NotAcquired)
        status = acquire();
}

} // namespace

int cInput::init(platform::Window* target)
{
    if (window)
        return S_OK;
    window = target;
    DeviceStep step = platform::openKeyboard(window);
    if (step != DeviceStep::None) {
        showError(keyboardMessage(step));
        return E_FAIL;
    }
    keyboard = true;
    step = platform::openMouse(window);
    if (step != DeviceStep::None) {
        showError(mouseMessage(step));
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
        reacquire(platform::readKeyboard(keys), platform::acquireKeyboard);

    prevMouseState = mouseState;
    if (mouse) {
        platform::DeviceStatus status = platform::readMouse(mouseState);
        if (status != platform::DeviceStatus::Ok) {
            // The record keeps last frame's buttons, but its movement is spent: adding it
            // again every frame would drift the cursor while the window is in the back.
            mouseState.dx = mouseState.dy = mouseState.dz = 0;
            reacquire(status, platform::acquireMouse);
        }
    }

    // After the reads: a script's focus event of this frame is applied by them.
    prevFocus = focus;
    focus = platform::hasFocus();

    // The movement is added in 16 bits, as the packed cursor holds it, then clamped: the
    // cursor may sit on the right and bottom edges (800, 600) but not beyond.
    int x = static_cast<int16_t>(cursorX + static_cast<int16_t>(mouseState.dx));
    int y = static_cast<int16_t>(cursorY + static_cast<int16_t>(mouseState.dy));
    // The cursor's range, both ends inclusive.
    cursorX = static_cast<int16_t>(x < 0 ? 0 : (x >= SCREEN_WIDTH ? SCREEN_WIDTH : x));
    cursorY = static_cast<int16_t>(y < 0 ? 0 : (y > SCREEN_HEIGHT ? SCREEN_HEIGHT : y));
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
    return static_cast<uint16_t>(mouseState.dx) | (static_cast<uint32_t>(static_cast<uint16_t>(mouseState.dy)) << 16);
}
