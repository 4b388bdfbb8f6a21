/*
 * Keeps the player's settings for the run. loadSettings reads settings.ini through parseSettings
 * into current, and settings() hands that object out by reference for the game to change.
 * saveSettings writes it back through formatSettings only when it differs from stored, the copy of
 * what the file holds. settingsPath decides where the file lives; when it returns empty, both
 * loading and saving do nothing.
 */
#include "engine/platform/Settings.h"

#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace platform {
namespace {

Settings current;
// What the file holds (or would hold), so an unchanged setting is not written again.
Settings stored;

std::string trim(const std::string& text)
{
    // Strips spaces, tabs and carriage returns at both ends; a line made only of those becomes
    // empty.
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool readFloat(const std::string& text, float low, float high, float& out)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Empty text, trailing characters such as "0.5x", infinities, NaN and values outside low..high
    // (both ends inclusive) all fail and leave out unchanged.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < low || value > high)
        return false;
    out = float(value);
    return true;
}

bool readInt(const std::string& text, int low, int high, int& out)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        return false;
    out = int(value);
    return true;
}

bool readBool(const std::string& text, bool& out)
{
    if (text == "true" || text == "1" || text == "yes" || text == "on")
        out = true;
    else if (text == "false" || text == "0" || text == "no" || text == "off")
        out = false;
    else
        return false;
    return true;
}

// The sliders move in tenths; a hand-edited 0.33 is taken to the nearest step the
// options screen can show.
float toSliderStep(float value)
{
    // For example, 0.26 becomes 2.6, which rounds to 3 and gives 0.3; 1.0 stays 1.0.
    return float(std::lround(value * 10.0f)) / 10.0f;
}

// The smallest window that still shows the buttons' labels; the largest any display has.
constexpr int kMinWindow = 200;
constexpr int kMaxWindow = 16384;

} // namespace

Settings parseSettings(const std::string& text, std::vector<std::string>& problems)
{
    Settings result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trim(line);
        // Lines starting with '[' are skipped as well, so a section header does no harm.
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[')
            continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problems.push_back("'" + line + "' is not key = value");
            continue;
        }
        // The key is everything before the first '=', so in "a = b = c" the value is "b = c".
        std::string key = trim(line.substr(0, equals));
        std::string value = trim(line.substr(equals + 1));
        bool ok = true;
        // Repeated keys apply in order, and the last readable one wins; a line that fails to read
        // leaves whatever an earlier line set.
        if (key == "music_volume") {
            ok = readFloat(value, 0.0f, 1.0f, result.musicVolume);
            // After a failed read musicVolume keeps its earlier value, which is already in tenths,
            // so this rounding leaves it unchanged.
            result.musicVolume = toSliderStep(result.musicVolume);
        } else if (key == "effects_volume") {
            float effects = 0.0f;
            ok = readFloat(value, 0.0f, 1.0f, effects);
            // Any readable value chooses on or off: 0.4 turns effects off and 0.5 turns them on.
            if (ok)
                result.effectsVolume = effects >= 0.5f ? 1.0f : 0.0f;
        } else if (key == "fullscreen") {
            ok = readBool(value, result.fullscreen);
        } else if (key == "window_width") {
            ok = readInt(value, kMinWindow, kMaxWindow, result.windowWidth);
        } else if (key == "window_height") {
            ok = readInt(value, kMinWindow, kMaxWindow, result.windowHeight);
        }
        // Unknown keys leave ok true, so they are dropped without adding a problem.
        if (!ok)
            problems.push_back(key + " = '" + value + "' cannot be used");
    }
    return result;
}

std::string formatSettings(const Settings& settings)
{
    char buffer[256];
    // %.1f and %.0f write the volumes in forms that parseSettings reads back, so a saved file
    // loads into equal settings.
    std::snprintf(buffer, sizeof buffer,
        "# Tobrin settings: written by the game when they change.\n"
        "music_volume = %.1f\n"
        "effects_volume = %.0f\n"
        "fullscreen = %s\n"
        "window_width = %d\n"
        "window_height = %d\n",
        double(settings.musicVolume), double(settings.effectsVolume), settings.fullscreen ? "true" : "false",
        settings.windowWidth, settings.windowHeight);
    return buffer;
}

std::string settingsPath()
{
    const HarnessOptions& options = harness();
    if (!options.configDir.empty())
        return options.configDir + "/settings.ini";
    // A headless run takes no path from the environment, so tests never read or overwrite the
    // player's own file.
    if (options.headless)
        return "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return std::string(config) + "/tobrin/settings.ini";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/tobrin/settings.ini";
    return "";
}

Settings& settings()
{
    return current;
}

void loadSettings()
{
    // Both copies go back to defaults first, so a second call keeps nothing from an earlier file.
    current = Settings {};
    stored = current;
    std::string path = settingsPath();
    std::string text;
    if (path.empty())
        return;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return; // the first start: nothing chosen yet
    // A file that is there but cannot be read is worth a word: the player's choices will
    // not come back until it can.
    if (!std::filesystem::is_regular_file(path, error) || !readWholeFile(path, text)) {
        std::fprintf(stderr, "tobrin: %s: cannot be read; using the default settings\n", path.c_str());
        return;
    }
    std::vector<std::string> problems;
    // stored now matches the file as read, so a run that changes nothing writes nothing.
    current = parseSettings(text, problems);
    stored = current;
    if (!problems.empty()) {
        std::string line = "tobrin: " + path + ": using the default for what cannot be read (" + problems[0];
        for (size_t i = 1; i < problems.size(); ++i)
            line += "; " + problems[i];
        std::fprintf(stderr, "%s)\n", line.c_str());
    }
}

bool saveSettings()
{
    std::string path = settingsPath();
    // Having nothing to write counts as success, whether there is no path or nothing has changed.
    if (path.empty() || current == stored)
        return true;
    std::string error;
    if (!writeFileAtomically(path, formatSettings(current), error)) {
        std::fprintf(stderr, "tobrin: cannot save the settings: %s\n", error.c_str());
        // Said once per change, not once per frame until the disk has room again.
        stored = current;
        return false;
    }
    stored = current;
    return true;
}

} // namespace platform
