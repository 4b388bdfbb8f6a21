#pragma once

// A game controller that exists only in this process (SDL's virtual joystick with the
// standard controller layout): for tests of the real controller path on machines that
// have no pad plugged in. Plugging one in is seen by readGamepads like any other pad.
namespace platform {

// The pad's device number, or -1 when SDL cannot make one.
int plugVirtualPad();
void unplugVirtualPad(int pad);
// Button and axis numbers as in Gamepad.h (SDL's own numbering).
void setVirtualPadButton(int pad, int button, bool down);
void setVirtualPadAxis(int pad, int axis, int value);

} // namespace platform
