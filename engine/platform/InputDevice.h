#pragma once
#include <cstdint>
#include <string>

// The keyboard and mouse as two state records read once per frame: 256 key bytes by the
// game's key code (down when bit 7 is set) and the mouse record (relative movement and
// eight button bytes). They come from the real devices, or from the input script.
namespace platform {

struct Window;

struct MouseRecord {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t dz = 0;
    uint8_t buttons[8] = {};
};

// Loads the --script file as the input source; false with "FILE:LINE: reason" on error.
bool loadInputScript(const std::string& path, std::string& error);
// Goes back to the real devices as the input source.
void unloadInputScript();
// Starts writing this run's input to the --record file; false if it cannot be created.
bool startRecording(const std::string& path, std::string& error);
void stopRecording();

// The set-up steps of a device, in order. Opening stops at the first step that fails and
// names it; None means the device is open.
enum class DeviceStep { None, System, Create, Format, Cooperation, Acquire, Capabilities };

// The devices belong to the game only while its window has the keyboard focus, the way
// exclusive foreground devices behave. A read while they are taken away fails (InputLost
// the first time, NotAcquired after) and leaves the record as it was; acquiring succeeds
// again once the window is back in front and is Refused until then. Scripted and headless
// input is never taken away.
enum class DeviceStatus { Ok, InputLost, NotAcquired, Refused };

DeviceStep openKeyboard(Window* window);
DeviceStep openMouse(Window* window);
void closeInputDevices();

DeviceStatus readKeyboard(uint8_t (&keys)[256]);
DeviceStatus readMouse(MouseRecord& mouse);
DeviceStatus acquireKeyboard();
DeviceStatus acquireMouse();

} // namespace platform
