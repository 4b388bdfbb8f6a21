#pragma once
#include <string>
#include <vector>

// The input script of the test harness: one event per line, keyed by frame number.
namespace platform {

struct ScriptEvent {
    enum class Kind { Key, Mouse, Button, Quit, Pad, Axis, Focus };
    long long frame = 0;
    Kind kind = Kind::Quit;
    int code = 0; // key code, mouse button, pad button or pad axis
    bool down = false; // pressed; for Focus, gained
    int x = 0, y = 0; // mouse position
    int pad = 0; // controller number
    int value = 0; // axis value, -32768..32767
};

struct ScriptParse {
    std::vector<ScriptEvent> events;
    std::string error; // "FILE:LINE: reason"; empty when the script is valid
};

ScriptParse parseScriptText(const std::string& text, const std::string& fileName);
ScriptParse parseScriptFile(const std::string& path);

// One line of the same format, as --record writes it.
std::string formatScriptEvent(const ScriptEvent& event);

} // namespace platform
