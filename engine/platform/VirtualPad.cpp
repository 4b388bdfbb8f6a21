/*
 * Creates, drives and removes an SDL virtual game controller named by its joystick instance id.
 * plugVirtualPad() starts the controller subsystem, attaches a virtual device with Gamepad.h's
 * axis and button counts, and opens it. unplugVirtualPad() undoes those three steps. The setters
 * look the open joystick up by id and do nothing for an id with no open joystick.
 */
#include "engine/platform/VirtualPad.h"

#include "engine/platform/Gamepad.h"

#include <SDL.h>

namespace platform {

int plugVirtualPad()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return -1;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kPadAxisCount;
    desc.nbuttons = kPadButtonCount;
    desc.name = "Tobrin virtual pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return -1;
    }
    // The virtual joystick takes its state only while someone holds it open.
    if (!SDL_JoystickOpen(device)) {
        SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return -1;
    }
    // Returns the instance id rather than the device index given to attach and open; joystickOf()
    // turns it back into the open handle.
    return int(SDL_JoystickGetDeviceInstanceID(device));
}

namespace {

SDL_Joystick* joystickOf(int pad)
{
    return SDL_JoystickFromInstanceID(SDL_JoystickID(pad));
}

} // namespace

void unplugVirtualPad(int pad)
{
    SDL_Joystick* joystick = joystickOf(pad);
    if (!joystick)
        return;
    // Detaching takes a device index, so the index whose instance id matches is found first, while
    // the joystick is still open.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == SDL_JoystickID(pad)) {
            SDL_JoystickDetachVirtual(device);
            break;
        }
    }
    SDL_JoystickClose(joystick);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void setVirtualPadButton(int pad, int button, bool down)
{
    if (SDL_Joystick* joystick = joystickOf(pad))
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void setVirtualPadAxis(int pad, int axis, int value)
{
    if (SDL_Joystick* joystick = joystickOf(pad))
        SDL_JoystickSetVirtualAxis(joystick, axis, Sint16(value));
}

} // namespace platform
