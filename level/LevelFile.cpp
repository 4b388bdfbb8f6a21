/*
 * Parses a level file's text into LevelFileData without touching game state. The Reader is a
 * cursor over the text that hands out whole lines or blank-separated items and counts finished
 * lines for error messages. parseLevelFile reads a fixed head of 13 lines, then three number lines
 * (size, player start, exit), each a pair of integers followed by a label. After that it reads
 * columns × rows cells. out is written only when every step succeeds; any failure returns false
 * with a "line N: reason" message.
 */
#include "level/LevelFile.h"

#include <cctype>
#include <limits>

namespace {

// A cursor with the extraction rules of a text stream: whole lines, or items separated
// by blanks and line ends.
class Reader {
public:
    explicit Reader(std::string_view text)
        : text(text)
    {
    }

    int line() const { return lineNumber; }

    // Returns false only once the text is used up. A last line without a newline is still
    // returned, and a trailing '\r' is dropped, so CRLF files read the same as LF files.
    bool readLine(std::string& out)
    {
        if (pos >= text.size())
            return false;
        size_t end = text.find('\n', pos);
        size_t stop = end == std::string_view::npos ? text.size() : end;
        out.assign(text.substr(pos, stop - pos));
        if (!out.empty() && out.back() == '\r')
            out.pop_back();
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        return true;
    }

    // Leading whitespace, line ends included, is skipped, so a cell item may sit anywhere after
    // blanks.
    bool readChar(char& out)
    {
        skipBlanks();
        if (pos >= text.size())
            return false;
        out = text[pos++];
        return true;
    }

    // Reads an optional sign and then digits. It gives up as soon as the magnitude passes INT_MAX
    // + 1, so "-2147483648" parses while "2147483648" and longer digit runs fail. On failure pos
    // is left where the blanks ended, so nothing is consumed.
    bool readInt(int& out)
    {
        skipBlanks();
        size_t p = pos;
        bool negative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-'))
            negative = text[p++] == '-';
        size_t digits = p;
        long long value = 0;
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
            value = value * 10 + (text[p] - '0');
            if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
                return false;
            ++p;
        }
        if (p == digits)
            return false;
        value = negative ? -value : value;
        if (value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        pos = p;
        return true;
    }

    // After a number pair: one non-blank character and the rest of its line go unread.
    bool skipWordAndRestOfLine()
    {
        char discarded = 0;
        if (!readChar(discarded))
            return false;
        std::string rest;
        --pos; // the character belongs to the line being skipped
        return readLine(rest);
    }

private:
    void skipBlanks()
    {
        // Counts the newlines it passes over, so line() stays right between item reads.
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
            if (text[pos] == '\n')
                ++lineNumber;
            ++pos;
        }
    }

    std::string_view text;
    size_t pos = 0;
    int lineNumber = 0; // lines finished so far
};

bool fail(std::string& error, int line, const std::string& reason)
{
    error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

bool readPair(Reader& in, int& a, int& b, std::string& error, const char* what)
{
    // The pair's own line: the number of lines finished so far, plus one.
    int line = in.line() + 1;
    if (!in.readInt(a) || !in.readInt(b))
        return fail(error, line, std::string("expected two integers (") + what + ")");
    if (!in.skipWordAndRestOfLine())
        return fail(error, line, std::string("expected a label after the ") + what);
    return true;
}

} // namespace

bool parseLevelFile(std::string_view text, LevelFileData& out, std::string& error)
{
    Reader in(text);
    // Of the 13 head lines, only those at indices 3, 5, 7, 9 and 11 are kept; every line, kept or
    // not, must fit LEVEL_NAME_MAX.
    std::string head[13];
    for (int i = 0; i < 13; ++i) {
        if (!in.readLine(head[i]))
            return fail(error, i + 1, "the file ends inside its head");
        if (head[i].size() > LEVEL_NAME_MAX)
            return fail(error, i + 1, "longer than 31 characters");
    }
    LevelFileData data;
    data.tileSheet = head[3];
    data.backdrop = head[5];
    data.sceneImage1 = head[7];
    data.sceneImage5 = head[9];
    data.music = head[11];

    if (!readPair(in, data.columns, data.rows, error, "columns and rows"))
        return false;
    // Both sides must be within 1 to LEVEL_MAX_CELLS, so the cell count below is at most 250,000.
    if (data.columns < 1 || data.columns > LEVEL_MAX_CELLS || data.rows < 1 || data.rows > LEVEL_MAX_CELLS)
        return fail(error, 14, "the grid size must be 1 to 500 by 1 to 500");
    if (!readPair(in, data.startX, data.startY, error, "player start")
        || !readPair(in, data.exitX, data.exitY, error, "level exit"))
        return false;

    // The count is multiplied in size_t, so it cannot overflow int.
    size_t count = static_cast<size_t>(data.columns) * static_cast<size_t>(data.rows);
    data.cells.resize(count);
    for (size_t i = 0; i < count; ++i) {
        char solid = 0, foreground = 0, separator = 0;
        int type = 0;
        // Each cell is four items: a solid flag character, an integer tile type, a foreground flag
        // character and one separator character of any kind. Blanks between them are skipped, so
        // "F 5 T ;" gives solid false, type 5 and foreground true.
        if (!in.readChar(solid) || !in.readInt(type) || !in.readChar(foreground) || !in.readChar(separator))
            return fail(error, in.line() + 1,
                "the map holds " + std::to_string(i) + " whole cells of " + std::to_string(count));
        LevelCell& cell = data.cells[i];
        // Only an uppercase 'T' sets a flag; every other character clears it.
        cell.solid = solid == 'T';
        cell.tileType = type;
        cell.foreground = foreground == 'T';
    }
    // out changes only here, after the whole map has been read.
    out = std::move(data);
    return true;
}
