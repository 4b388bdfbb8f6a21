/*
 * Checks the game's level table against the design tools' Python copy, and checks the table's own
 * consistency. fromTheGame prints every level as seven lines: the block limit, then hints, floors,
 * conveyors, enemies, power-ups and Bebos. An embedded Python script prints placements.py's LEVELS
 * in the same form for the same level names, and the first test compares the two texts line by
 * line. The cell, row and rows helpers fix that form so both sides give identical text: numbers as
 * %d or %g, fields joined by commas, each placement in parentheses, and each list's placements
 * sorted as strings.
 */
#include "level/LevelSetups.h"

#include "level/StateIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// The level table is the one source of what each level places; the design tools keep a
// Python copy (tools/levels/src/placements.py) to draw and check maps against. Both are
// printed in one canonical form here, so any drift names the level and the list.
namespace {

// %g drops a float's trailing zeros, so 64.0f prints "64" and 32.5f prints "32.5", the same text
// Python's '%g' gives for those floats.
std::string cell(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string cell(int value)
{
    return std::to_string(value);
}

std::string cell(uint32_t value)
{
    return std::to_string(value);
}

// The fold expression appends each value's cell and puts a comma before every cell but the first:
// row(3, 1.5f, 2) gives "3,1.5,2".
template <typename... Values> std::string row(Values... values)
{
    std::string text;
    ((text += (text.empty() ? "" : ",") + cell(values)), ...);
    return text;
}

// The rows of one list in a fixed order: the tools group enemies by kind, the game does not.
template <typename Row, typename Format> std::string rows(std::span<const Row> list, Format format)
{
    // Each placement becomes "(...)" and the strings are sorted, so only the set of placements
    // matters, not their order in the table. An empty list gives an empty string, which leaves the
    // line ending at its list name, as on the Python side.
    std::vector<std::string> texts;
    for (const Row& row : list)
        texts.push_back("(" + format(row) + ")");
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& text : texts)
        joined += " " + text;
    return joined;
}

// Returns the text before the first dot, so "x.tbnl" gives "x"; a name with no dot comes back
// whole.
std::string stem(const char* file)
{
    const std::string name = file;
    return name.substr(0, name.find('.'));
}

std::string fromTheGame()
{
    std::ostringstream out;
    for (const LevelSetup& level : levelSetups()) {
        const std::string name = stem(level.file);
        // Every line starts with the level's stem and the list name, so a mismatch shows which
        // level and list differ.
        auto line = [&](const char* list, const std::string& text) { out << name << " " << list << text << "\n"; };
        // Python's print separates its arguments with single spaces, so this matches "name blocks
        // N"; a level absent from LEVELS prints None there and fails on this line.
        line("blocks", " " + std::to_string(level.blockLimit));
        line("hints", rows(level.hints, [](const HintPlace& h) { return row(h.kind, h.x, h.y); }));
        line("floors", rows(level.floors, [](const RunPlace& f) { return row(f.column, f.row, f.length); }));
        line("conveyors",
            rows(level.conveyors, [](const RunPlace& c) { return row(c.column, c.row, c.length, c.direction); }));
        line("enemies", rows(level.enemies, [](const EnemyPlace& e) { return row(e.type, e.x, e.y); }));
        line("powerups", rows(level.powerUps, [](const PowerUpPlace& p) { return row(p.colour, p.x, p.y); }));
        line("bebos", rows(level.bebos, [](const BeboPlace& b) { return row(b.x, b.y, b.tint); }));
    }
    return out.str();
}

// Prints placements.py's LEVELS in the same form, in the game's level order.
constexpr const char* PRINT_PLACEMENTS = R"(
import sys
sys.path.insert(0, sys.argv[1])
import placements
def cell(v):
    return '%d' % v if isinstance(v, int) else '%g' % v
def rows(list_):
    return ''.join(' ' + t for t in sorted('(' + ','.join(cell(v) for v in row) + ')' for row in list_))
for name in sys.argv[2:]:
    level = placements.LEVELS.get(name, {})
    print(name, 'blocks', level.get('blocks'))
    for key in ('hints', 'floors', 'conveyors', 'enemies', 'powerups', 'bebos'):
        print(name, key + rows(level.get(key, [])))
)";

// Writes the script into the test's temporary directory and runs it with python3 through popen,
// collecting all of its standard output. Returns false when the script can't be written, the pipe
// can't be opened or python3 exits with a non-zero status.
bool runPython(const std::string& arguments, std::string& output)
{
    const std::string script = testing::TempDir() + "print_placements.py";
    if (FILE* file = std::fopen(script.c_str(), "w")) {
        std::fputs(PRINT_PLACEMENTS, file);
        std::fclose(file);
    } else {
        return false;
    }
    // The command gives the script its folder first and then each level name as its own word,
    // matching argv[1] and argv[2:] in the script.
    FILE* pipe = popen(("python3 " + script + " " + arguments).c_str(), "r");
    if (!pipe)
        return false;
    char buffer[4096];
    // fread returns 0 at the end of the output, which ends the loop.
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    return pclose(pipe) == 0;
}

TEST(LevelTable, TheDesignToolsPlaceWhatTheGameSetsUp)
{
    std::string names;
    // Each name gets a leading space so that, appended after the tools folder, it becomes a
    // separate command-line word.
    for (const LevelSetup& level : levelSetups())
        names += " " + stem(level.file);
    std::string tools;
    ASSERT_TRUE(runPython(std::string(TOBRIN_SOURCE_DIR) + "/tools/levels/src" + names, tools))
        << "python3 could not read placements.py";

    std::istringstream game(fromTheGame());
    std::istringstream copy(tools);
    std::string gameLine;
    std::string copyLine;
    while (std::getline(game, gameLine)) {
        std::getline(copy, copyLine);
        EXPECT_EQ(gameLine, copyLine) << "placements.py has drifted from the level table";
    }
}

TEST(LevelTable, EveryLevelHasOneRecordAndEveryRecordItsOwnState)
{
    std::vector<int> states;
    std::vector<int> flags;
    for (const LevelSetup& level : levelSetups()) {
        SCOPED_TRACE(level.file);
        // levelSetupFor must return this very record for its play state, so a record whose state
        // an earlier record also claims fails here.
        EXPECT_EQ(levelSetupFor(level.playState), &level);
        EXPECT_NE(level.entrance, nullptr);
        EXPECT_NE(level.levelEnd, nullptr);
        states.push_back(level.playState);
        // Records without a beaten flag carry NO_BEATEN_FLAG and are left out, so only real flags
        // must be distinct.
        if (level.beatenFlag != NO_BEATEN_FLAG)
            flags.push_back(level.beatenFlag);
    }
    // After sorting, any duplicate sits next to its twin, where adjacent_find finds it.
    std::sort(states.begin(), states.end());
    EXPECT_EQ(std::adjacent_find(states.begin(), states.end()), states.end()) << "two records share a state";
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(std::adjacent_find(flags.begin(), flags.end()), flags.end()) << "two records share a beaten flag";
    EXPECT_EQ(levelSetupFor(STATE_OVERWORLD), nullptr) << "the overworld has a setup of its own";
}

} // namespace
