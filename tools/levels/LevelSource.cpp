/*
 * Turns a level's designer text into .tbnl text in two steps. parseLevelSource reads head and
 * legend lines up to a "map:" line and keeps every later line as a map row. compileLevelSource
 * checks the required head keys and the grid size, then writes labelled head lines and one cell
 * code per map character. Neither function writes its out argument when it fails.
 */
#include "LevelSource.h"

#include <sstream>

namespace {

// Strips spaces, tabs and carriage returns from both ends: for "  ab\t", a is 2 and b is 3, giving
// "ab". An all-blank string gives "" because a is npos.
std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

} // namespace

bool parseLevelSource(const std::string& text, LevelSource& out, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inMap = false;
    LevelSource source;
    // '.' starts as an empty cell (not solid, type 64, not foreground) because compileLevelSource
    // turns padding and spaces into '.'. A later legend line for '.' replaces it.
    source.legend['.'] = LevelSource::Cell {};
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Once "map:" is seen, every remaining line becomes a row as written, even a blank line or
        // one starting with '#', so the map must come last. The text after "map:" is ignored.
        if (inMap) {
            source.rows.push_back(line);
            continue;
        }
        std::string t = trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        // Splits at the first colon, so "legend: : T 3 F" still yields the symbol ':'.
        size_t colon = t.find(':');
        if (colon == std::string::npos) {
            error = "line " + std::to_string(number) + ": expected 'key: value'";
            return false;
        }
        std::string key = trim(t.substr(0, colon));
        std::string value = trim(t.substr(colon + 1));
        if (key == "map") {
            inMap = true;
        } else if (key == "legend") {
            std::istringstream words(value);
            std::string symbol, solid, foreground;
            LevelSource::Cell cell;
            // Only four words are read, so trailing notes are ignored: "# T 9 F" gives symbol '#',
            // solid true, type 9, foreground false.
            if (!(words >> symbol >> solid >> cell.type >> foreground) || symbol.size() != 1
                || (solid != "T" && solid != "F") || (foreground != "T" && foreground != "F")) {
                error = "line " + std::to_string(number) + ": expected 'legend: <char> T|F <type> T|F'";
                return false;
            }
            cell.solid = solid == "T";
            cell.foreground = foreground == "T";
            source.legend[symbol[0]] = cell;
        } else {
            // Any other key goes into head. A repeated key keeps its last value, as does a
            // repeated legend symbol.
            source.head[key] = value;
        }
    }
    // Drops trailing blank rows so closing newlines add no rows. Blank rows inside the map stay
    // and compile as '.' cells.
    while (!source.rows.empty() && trim(source.rows.back()).empty())
        source.rows.pop_back();
    out = std::move(source);
    return true;
}

bool compileLevelSource(const LevelSource& source, std::string& out, std::string& error)
{
    // Only these five keys are required; name, scene1 and scene5 take the fallbacks given to get.
    for (const char* key : { "sheet", "backdrop", "music", "start", "exit" })
        if (!source.head.count(key)) {
            error = std::string("missing '") + key + ":'";
            return false;
        }
    auto get = [&](const char* key, const char* fallback) {
        auto it = source.head.find(key);
        return it == source.head.end() ? std::string(fallback) : it->second;
    };
    // The width is the longest row: rows "##" and "#.##" give 4 columns and 2 rows.
    size_t columns = 0;
    for (const std::string& row : source.rows)
        columns = std::max(columns, row.size());
    if (columns == 0 || source.rows.empty() || columns > 500 || source.rows.size() > 500) {
        error = "the map must be 1 to 500 cells each way";
        return false;
    }
    std::ostringstream text;
    text << "Tobrin level: " << get("name", "untitled") << "\n"
         << "Edit tools/levels/src instead\n" // head lines hold at most 31 characters
         << "Tile sheet:\n"
         << get("sheet", "") << "\n"
         << "Backdrop:\n"
         << get("backdrop", "") << "\n"
         << "Scene 1:\n"
         << get("scene1", "loading.png") << "\n"
         << "Scene 5:\n"
         << get("scene5", "loading.png") << "\n"
         << "Music:\n"
         << get("music", "") << "\n"
         << "Size (columns rows):\n"
         << columns << " " << source.rows.size() << "\n"
         << "Player start:\n"
         << get("start", "") << "\n"
         << "Exit:\n"
         << get("exit", "") << "\n"
         << "Map:\n";
    for (size_t r = 0; r < source.rows.size(); ++r) {
        for (size_t c = 0; c < columns; ++c) {
            // Past a row's end the cell is '.', so "##" in a width of 4 compiles as "##..". Row
            // and column in the error count from 0.
            char symbol = c < source.rows[r].size() ? source.rows[r][c] : '.';
            if (symbol == ' ')
                symbol = '.';
            auto it = source.legend.find(symbol);
            if (it == source.legend.end()) {
                error = "row " + std::to_string(r) + ", column " + std::to_string(c) + ": '" + std::string(1, symbol)
                    + "' is not in the legend";
                return false;
            }
            const LevelSource::Cell& cell = it->second;
            // A solid, type 9, non-foreground cell is written as "T9F,".
            text << (cell.solid ? 'T' : 'F') << cell.type << (cell.foreground ? 'T' : 'F') << ',';
        }
        text << '\n';
    }
    out = text.str();
    return true;
}
