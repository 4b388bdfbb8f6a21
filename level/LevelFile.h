#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A level file as read from disk, before any of it is applied: the 19-line head and the
// cell map. Reading is separate from loading so a bad file is refused before the running
// screen is torn down.
struct LevelCell {
    bool solid = false;
    int tileType = 64;
    bool foreground = false;
};

struct LevelFileData {
    std::string tileSheet;
    std::string backdrop;
    std::string sceneImage1;
    std::string sceneImage5;
    std::string music;
    int columns = 0;
    int rows = 0;
    int startX = 0;
    int startY = 0;
    int exitX = 0;
    int exitY = 0;
    std::vector<LevelCell> cells; // row by row, columns within a row

    const LevelCell& cell(int column, int row) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

inline constexpr int LEVEL_NAME_MAX = 31;
inline constexpr int LEVEL_MAX_CELLS = 500;

// Reads the text of a level file. Returns false with a reason ("line 14: ...") for a head
// line over 31 characters, a number line that does not start with two integers, a size
// outside 1 to 500, or fewer cells than the size promises.
bool parseLevelFile(std::string_view text, LevelFileData& out, std::string& error);

// Cells are visible for tile types 0 to 63; anything else, negative values included, is not.
inline bool isVisibleTileType(int tileType)
{
    return static_cast<unsigned>(tileType) < 64u;
}
