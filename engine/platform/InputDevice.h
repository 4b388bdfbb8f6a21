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
// Starts writing this run's input to the --record file; false if it cannot be created.
bool startRecording(const std::string& path, std::string& error);
void stopRecording();

bool openKeyboard(Window* window);
bool openMouse(Window* window);
void closeInputDevices();

bool readKeyboard(uint8_t (&keys)[256]);
bool readMouse(MouseRecord& mouse);

} // namespace platform
