#pragma once
#include <string>
#include <vector>

// What the player chose and expects back next time: the two volumes, full screen or a
// window, and the window's size. Kept as `key = value` lines in settings.ini.
namespace platform {

struct Settings {
    float musicVolume = 1.0f; // 0..1 in steps of 0.1, as the options screen moves it
    float effectsVolume = 1.0f; // 0 or 1: effects are on or off
    bool fullscreen = true;
    int windowWidth = 800;
    int windowHeight = 600;

    bool operator==(const Settings&) const = default;
};

// Reads the lines of a settings file over the defaults. A value that does not read, or is
// out of its range, keeps its default and adds "key: reason" to problems; unknown keys,
// blank lines and lines starting with '#' or ';' are passed over.
Settings parseSettings(const std::string& text, std::vector<std::string>& problems);
std::string formatSettings(const Settings& settings);

// settings.ini under --config-dir, else $XDG_CONFIG_HOME/tobrin, else ~/.config/tobrin.
// Empty for a headless run without --config-dir: it must never touch a player's file.
std::string settingsPath();

// The settings of this run, read once by loadSettings (defaults when there is no file).
// Problems with the file go to standard error as one line, and the game goes on.
Settings& settings();
void loadSettings();
// Writes the settings when they differ from what the file holds; nothing without a path.
// False with a line on standard error when the file cannot be written.
bool saveSettings();

} // namespace platform
