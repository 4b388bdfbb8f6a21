#pragma once
#include <string>
#include <vector>

// The input script of the test harness: one event per line, keyed by frame number.
namespace platform {

struct ScriptEvent {
    enum class Kind { Key, Mouse, Button, Quit };
    long long frame = 0;
    Kind kind = Kind::Quit;
    int code = 0;     // key code or button number
    bool down = false;
    int x = 0, y = 0; // mouse position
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
