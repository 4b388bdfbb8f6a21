/*
 * Turns a SaveData into the text of a save file and back again. formatSave writes each value as a
 * label line followed by a value line, and parseSave reads the same order through a small line
 * reader, counting the values it read. Both route the six level flags through kFlagFileOrder, so
 * file position i always holds beatenFlags[kFlagFileOrder[i]]. Parsing allows spaces, tabs, a
 * leading plus and CR line ends, and it stops at the first value it cannot read.
 */
#include "game/SaveFile.h"

#include <charconv>

namespace {

// File order: the fifth and fourth flag indexes swap places, since the file lists levels
// by name (2-2 before 3-1).
constexpr int kFlagFileOrder[6] = { 0, 1, 2, 4, 3, 5 };
// Indexed by file position, not by flag index: label i is paired with
// beatenFlags[kFlagFileOrder[i]], so "Level 2-2 Beaten:" at position 3 goes with flag 4.
constexpr const char* kFlagLabels[6] = { "Level 1-1 Beaten:", "Level 1-2 Beaten:", "Level 2-1 Beaten:",
    "Level 2-2 Beaten:", "Level 3-1 Beaten:", "Level 3-2 Beaten:" };

// Each call adds exactly two lines, so the fourteen values make the file's 28 lines.
void item(std::string& out, const char* label, int value)
{
    out += label;
    out += '\n';
    out += std::to_string(value);
    out += '\n';
}

class Lines {
public:
    explicit Lines(std::string_view text)
        : text(text)
    {
    }

    // Returns the text up to the next line feed, without it. A final line with no line feed is
    // still returned, but text that ends in a line feed yields no empty last line.
    bool next(std::string_view& line)
    {
        if (pos >= text.size())
            return false;
        size_t end = text.find('\n', pos);
        size_t stop = end == std::string_view::npos ? text.size() : end;
        line = text.substr(pos, stop - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Moves past the line feed itself, or to the end when there is none, so the next call
        // returns false.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        return true;
    }

private:
    std::string_view text;
    size_t pos = 0;
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// from_chars rejects a leading plus, so it is stripped first. The whole trimmed text must be
// consumed, so "12x", "+" or an out-of-range number fail and leave `out` untouched.
bool parseInt(std::string_view s, int& out)
{
    s = trimmed(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size())
        return false;
    out = value;
    return true;
}

// Only a lone 0 or 1 is accepted after trimming; "01" or "2" fail and leave `out` unchanged.
bool parseFlag(std::string_view s, uint8_t& out)
{
    s = trimmed(s);
    if (s != "0" && s != "1")
        return false;
    out = s == "1" ? 1 : 0;
    return true;
}

} // namespace

std::string formatSave(const SaveData& save)
{
    std::string out;
    item(out, "Score:", save.score);
    // For example, i = 3 writes the "Level 2-2 Beaten:" label with beatenFlags[4].
    for (int i = 0; i < 6; ++i)
        item(out, kFlagLabels[i], save.beatenFlags[kFlagFileOrder[i]]);
    item(out, "Overworld Position:", save.mapPosition);
    item(out, "Overworld Background:", save.overworldBackground);
    item(out, "First Time Through:", save.firstTimeThrough);
    item(out, "Levels Beaten:", save.levelsBeaten);
    item(out, "Extra Lives:", save.extraLivesAwarded);
    item(out, "Lives:", save.lives);
    item(out, "HighScore:", save.highScore);
    return out;
}

int parseSave(std::string_view text, SaveData& save)
{
    Lines lines(text);
    int read = 0;
    // Reads one label line and one value line; false once anything fails.
    auto value = [&](auto parse, auto& field) {
        std::string_view label, line;
        // The label line is consumed but never checked, so a file with wrong labels still parses
        // as long as its values sit on the right lines.
        if (!lines.next(label) || !lines.next(line) || !parse(line, field))
            return false;
        ++read;
        return true;
    };
    auto asInt = [](std::string_view s, int& out) { return parseInt(s, out); };
    auto asFlag = [](std::string_view s, uint8_t& out) { return parseFlag(s, out); };

    if (!value(asInt, save.score))
        return read;
    // A flag that fails stops the loop, so later flags and every value after them keep their old
    // contents.
    for (int i = 0; i < 6; ++i)
        if (!value(asFlag, save.beatenFlags[kFlagFileOrder[i]]))
            return read;
    // && stops the chain at the first failure, and its result is dropped because `read` already
    // says how far parsing got; a complete file gives 14, the same as SAVE_VALUE_COUNT.
    value(asInt, save.mapPosition) && value(asInt, save.overworldBackground) && value(asFlag, save.firstTimeThrough)
        && value(asInt, save.levelsBeaten) && value(asInt, save.extraLivesAwarded) && value(asInt, save.lives)
        && value(asInt, save.highScore);
    return read;
}

std::string saveFilePath(int slot)
{
    // Only slots 1 to 3 exist; any other slot gives an empty path.
    if (slot < 1 || slot > 3)
        return "";
    return "assets\\saves\\file" + std::to_string(slot) + ".sav";
}
