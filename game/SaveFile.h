#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// One saved game: the fourteen values of a save file, flags by level index
// (1-1, 1-2, 2-1, 3-1, 2-2, 3-2).
struct SaveData {
    int score = 0;
    uint8_t beatenFlags[6] = {};
    int mapPosition = 0;
    int overworldBackground = 0;
    uint8_t firstTimeThrough = 1;
    int levelsBeaten = 0;
    int extraLivesAwarded = 0;
    int lives = 0;
    int highScore = 0;

    bool operator==(const SaveData&) const = default;
};

inline constexpr int SAVE_VALUE_COUNT = 14;

// The 28 lines of the file, each ended by a line feed.
std::string formatSave(const SaveData& save);

// Reads values in file order, skipping the label lines without comparing them. A value
// that cannot be read stops the reading: it and every later value keep what `save` held.
// Accepts LF and CR LF line ends. Returns how many values were read.
int parseSave(std::string_view text, SaveData& save);

// "assets\\saves\\file1.sav" for slot 1, and so on; empty for any other slot.
std::string saveFilePath(int slot);
