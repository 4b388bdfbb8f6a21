/*
 * Reads and writes the harness's input scripts. parseScriptText splits the text into lines and
 * whitespace tokens and hands each meaningful line to parseLine, which fills one ScriptEvent by
 * its kind or returns a reason. The events are kept only when every line is valid and frames never
 * go backwards. parseScriptFile reads a whole file and parses it the same way. formatScriptEvent
 * writes one event as a line that parseLine reads back as the same event.
 */
#include "engine/platform/Script.h"

#include "engine/platform/Gamepad.h"
#include "engine/platform/KeyCodes.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Succeeds only when the whole token is a number that fits T: "12" reads, but "12x", or a value
// outside T's range, fails.
template <typename T> bool parseNumber(const std::string& token, T& out)
{
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Only the exact words are accepted; on anything else down is left as it was.
bool parseUpDown(const std::string& token, bool& down)
{
    if (token == "down" || token == "up") {
        down = token == "down";
        return true;
    }
    return false;
}

// Parses one non-blank, non-comment line; returns an error reason or "".
std::string parseLine(const std::vector<std::string>& tokens, ScriptEvent& event)
{
    // The caller skips empty lines, so tokens is never empty here. A negative frame such as "-3"
    // is refused just like a non-number.
    if (!parseNumber(tokens[0], event.frame) || event.frame < 0)
        return "frame number expected, found '" + tokens[0] + "'";
    if (tokens.size() < 2)
        return "event kind expected after the frame number";
    const std::string& kind = tokens[1];
    if (kind == "key") {
        if (tokens.size() != 4)
            return "expected: <frame> key <name-or-code> down|up";
        event.kind = ScriptEvent::Kind::Key;
        int code = -1;
        // A number is taken as a key code before any name is tried, so "65" is code 65 even if a
        // key is named "65".
        if (!parseNumber(tokens[2], code))
            code = keyCodeFromName(tokens[2]);
        // Both a numeric code outside 0..255 and a name that keyCodeFromName maps below zero end
        // up here.
        if (code < 0 || code > 255)
            return "unknown key '" + tokens[2] + "'";
        event.code = code;
        if (!parseUpDown(tokens[3], event.down))
            return "expected down or up, found '" + tokens[3] + "'";
    } else if (kind == "mouse") {
        if (tokens.size() != 4 || !parseNumber(tokens[2], event.x) || !parseNumber(tokens[3], event.y))
            return "expected: <frame> mouse <x> <y>";
        event.kind = ScriptEvent::Kind::Mouse;
    } else if (kind == "button") {
        if (tokens.size() != 4)
            return "expected: <frame> button <0|1|2> down|up";
        event.kind = ScriptEvent::Kind::Button;
        if (!parseNumber(tokens[2], event.code) || event.code < 0 || event.code > 2)
            return "button must be 0, 1 or 2, found '" + tokens[2] + "'";
        if (!parseUpDown(tokens[3], event.down))
            return "expected down or up, found '" + tokens[3] + "'";
    } else if (kind == "quit") {
        if (tokens.size() != 2)
            return "expected: <frame> quit";
        event.kind = ScriptEvent::Kind::Quit;
    } else if (kind == "pad") {
        if (tokens.size() != 5)
            return "expected: <frame> pad <index> <button> down|up";
        event.kind = ScriptEvent::Kind::Pad;
        if (!parseNumber(tokens[2], event.pad) || event.pad < 0 || event.pad >= kMaxPads)
            return "pad index must be 0 to " + std::to_string(kMaxPads - 1) + ", found '" + tokens[2] + "'";
        event.code = padButtonFromName(tokens[3]);
        if (event.code < 0)
            return "unknown pad button '" + tokens[3] + "'";
        if (!parseUpDown(tokens[4], event.down))
            return "expected down or up, found '" + tokens[4] + "'";
    } else if (kind == "axis") {
        if (tokens.size() != 5)
            return "expected: <frame> axis <index> <axis> <value>";
        event.kind = ScriptEvent::Kind::Axis;
        if (!parseNumber(tokens[2], event.pad) || event.pad < 0 || event.pad >= kMaxPads)
            return "pad index must be 0 to " + std::to_string(kMaxPads - 1) + ", found '" + tokens[2] + "'";
        event.code = padAxisFromName(tokens[3]);
        if (event.code < 0)
            return "unknown pad axis '" + tokens[3] + "'";
        if (!parseNumber(tokens[4], event.value) || event.value < -32768 || event.value > 32767)
            return "axis value must be -32768 to 32767, found '" + tokens[4] + "'";
    } else if (kind == "focus") {
        // For focus the event reuses down: "gained" sets it true and "lost" sets it false.
        if (tokens.size() != 3 || (tokens[2] != "lost" && tokens[2] != "gained"))
            return "expected: <frame> focus lost|gained";
        event.kind = ScriptEvent::Kind::Focus;
        event.down = tokens[2] == "gained";
    } else {
        return "unknown event '" + kind + "' (key, mouse, button, quit, pad, axis or focus)";
    }
    return "";
}

} // namespace

ScriptParse parseScriptText(const std::string& text, const std::string& fileName)
{
    ScriptParse result;
    std::istringstream lines(text);
    std::string line;
    long long lineNumber = 0;
    long long lastFrame = 0;
    // Blank and comment lines are counted too, so an error names the line as an editor shows it.
    while (std::getline(lines, line)) {
        ++lineNumber;
        // With CRLF endings the last token would otherwise keep '\r', and "10 quit\r" would not
        // match "quit".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string token; words >> token;)
            tokens.push_back(token);
        // A line is a comment only when its first token begins with '#'. "10 quit # end" has four
        // tokens and fails the quit check.
        if (tokens.empty() || tokens[0][0] == '#')
            continue;
        ScriptEvent event;
        std::string reason = parseLine(tokens, event);
        // Frames may repeat but not go down: 5, 5, 7 is accepted, while 7 followed by 5 fails on
        // the second line.
        if (reason.empty() && event.frame < lastFrame)
            reason = "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(lastFrame);
        if (!reason.empty()) {
            // One bad line drops every event read so far, so a caller gets either the whole script
            // or nothing.
            result.events.clear();
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return result;
        }
        lastFrame = event.frame;
        result.events.push_back(event);
    }
    return result;
}

ScriptParse parseScriptFile(const std::string& path)
{
    // Binary mode keeps '\r' bytes as they are; parseScriptText strips them line by line.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParse result;
        result.error = path + ":0: cannot open the script file";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScriptText(text.str(), path);
}

std::string formatScriptEvent(const ScriptEvent& event)
{
    std::string line = std::to_string(event.frame) + " ";
    switch (event.kind) {
    case ScriptEvent::Kind::Key: {
        // The digit keys are named "0".."9", but a number in a script is a key code: write
        // those by code, or a recording would read back as the key beside them.
        const char* name = keyNameFromCode(event.code);
        int asNumber = 0;
        // For example, the key named "5" reads as a number, so the line holds that key's code, and
        // parseLine reads the code back.
        const bool nameReadsAsCode = name && parseNumber(std::string(name), asNumber);
        line += "key " + (name && !nameReadsAsCode ? std::string(name) : std::to_string(event.code))
            + (event.down ? " down" : " up");
        break;
    }
    case ScriptEvent::Kind::Mouse:
        line += "mouse " + std::to_string(event.x) + " " + std::to_string(event.y);
        break;
    case ScriptEvent::Kind::Button:
        line += "button " + std::to_string(event.code) + (event.down ? " down" : " up");
        break;
    case ScriptEvent::Kind::Quit:
        line += "quit";
        break;
    case ScriptEvent::Kind::Pad:
        line += "pad " + std::to_string(event.pad) + " " + padButtonName(event.code) + (event.down ? " down" : " up");
        break;
    case ScriptEvent::Kind::Axis:
        line += "axis " + std::to_string(event.pad) + " " + padAxisName(event.code) + " " + std::to_string(event.value);
        break;
    case ScriptEvent::Kind::Focus:
        line += event.down ? "focus gained" : "focus lost";
        break;
    }
    return line;
}

} // namespace platform
