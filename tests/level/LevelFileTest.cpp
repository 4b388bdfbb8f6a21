/*
 * Exercises parseLevelFile on level texts built in memory: a fixed head of labelled lines followed
 * by a map of cell items. head() produces the head with its size, start and exit pairs swappable,
 * and parse() wraps the reader so that a refusal fails the test with the reader's message. Each
 * test appends cells and checks either the resulting LevelFileData or the refusal and its message.
 * Together they pin down which head line holds which value, how each cell's items set solidity,
 * tile type and layer, that line breaks and CRLF change nothing, and that a refused input leaves
 * the output untouched and names the line at fault.
 */
#include "level/LevelFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string head(const std::string& size = "3 2", const std::string& start = "64 32", const std::string& exit = "96 0")
{
    return "Tobrin level\n"
           "made by hand\n"
           "Tile sheet:\n"
           "grassy_tiles.png\n"
           "Backdrop:\n"
           "grassy_backdrop.png\n"
           "Scene 1:\n"
           "loading.png\n"
           "Scene 5:\n"
           "loading.png\n"
           "Music:\n"
           "grassy.mp3\n"
           "Size:\n"
        + size + "\nPlayer start:\n" + start + "\nExit:\n" + exit + "\nMap:\n";
}

// Only for texts that must be accepted: a refusal becomes a test failure carrying the reader's
// error, and the default LevelFileData comes back unchanged.
LevelFileData parse(const std::string& text)
{
    LevelFileData data;
    std::string error;
    EXPECT_TRUE(parseLevelFile(text, data, error)) << error;
    return data;
}

TEST(LevelFileTest, TheHeadSetsNamesSizeStartAndExit)
{
    // Three columns by two rows: cell(2, 1) is the third column of the second row, the cell
    // written T3F, so its tile type is 3.
    LevelFileData data = parse(head() + "F64F, F64F, F64F,\nT1F, T2F, T3F,\n");
    EXPECT_EQ(data.tileSheet, "grassy_tiles.png");
    EXPECT_EQ(data.backdrop, "grassy_backdrop.png");
    EXPECT_EQ(data.sceneImage1, "loading.png");
    EXPECT_EQ(data.sceneImage5, "loading.png");
    EXPECT_EQ(data.music, "grassy.mp3");
    EXPECT_EQ(data.columns, 3);
    EXPECT_EQ(data.rows, 2);
    EXPECT_EQ(data.startX, 64);
    EXPECT_EQ(data.startY, 32);
    EXPECT_EQ(data.exitX, 96);
    EXPECT_EQ(data.exitY, 0);
    EXPECT_EQ(data.cell(2, 1).tileType, 3);
}

TEST(LevelFileTest, CellItemsDecideSolidityVisibilityAndLayer)
{
    // Each case is a single cell on a 1 × 1 map. Only an upper-case T as the first item makes the
    // cell solid, and only an upper-case T as the last item puts it in the foreground. Visibility
    // is not read from the file but follows from the type: 5 and 63 are visible, while -1, 64 and
    // 1000 are not.
    struct Case {
        const char* cell;
        bool solid, visible, foreground;
        int type;
        const char* what;
    };
    const Case cases[] = {
        { "F64F,", false, false, false, 64, "empty" },
        { "T64F,", true, false, false, 64, "an invisible wall" },
        { "F-1T,", false, false, true, -1, "negative types are invisible" },
        { "T5T,", true, true, true, 5, "a solid foreground tile" },
        { "t5t,", false, true, false, 5, "lower-case t is not T" },
        { "F 63 F ;", false, true, false, 63, "blanks between items" },
        { "F1000F,", false, false, false, 1000, "large types are invisible" },
    };
    for (const Case& c : cases) {
        // head("1 1") makes a one-cell map, so cell(0, 0) is the only cell the reader fills.
        LevelFileData data = parse(head("1 1") + c.cell + "\n");
        const LevelCell& cell = data.cell(0, 0);
        EXPECT_EQ(cell.solid, c.solid) << c.what;
        EXPECT_EQ(isVisibleTileType(cell.tileType), c.visible) << c.what;
        EXPECT_EQ(cell.foreground, c.foreground) << c.what;
        EXPECT_EQ(cell.tileType, c.type) << c.what;
    }
}

TEST(LevelFileTest, LineBreaksInsideTheMapCarryNoMeaning)
{
    // The same six cells are written three ways: as two rows, on one line, and with each cell
    // split after its first item and followed by a blank line. All three must give the same cells
    // in the same order.
    std::string cells[] = { "T1F,", "F2T,", "T3F,", "F4F,", "T5T,", "F64F," };
    std::string rows = head() + cells[0] + cells[1] + cells[2] + "\n" + cells[3] + cells[4] + cells[5] + "\n";
    std::string oneLine = head();
    std::string scattered = head();
    for (const std::string& c : cells) {
        oneLine += c;
        // For "T1F," this appends "T\n1F,\n\n", so a line break falls between a cell's items.
        scattered += c.substr(0, 1) + "\n" + c.substr(1) + "\n\n";
    }
    LevelFileData a = parse(rows), b = parse(oneLine), c = parse(scattered);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.cells[i].tileType, b.cells[i].tileType);
        EXPECT_EQ(a.cells[i].tileType, c.cells[i].tileType);
        EXPECT_EQ(a.cells[i].solid, c.cells[i].solid);
        EXPECT_EQ(a.cells[i].foreground, c.cells[i].foreground);
    }
    // Cells are stored row by row at row * columns + column, so (1, 1) is 1 * 3 + 1 = 4, the fifth
    // cell, T5T.
    EXPECT_EQ(a.cell(1, 1).tileType, 5) << "row 1, column 1 is the fifth cell read";
}

TEST(LevelFileTest, ANumberLineCarryingAWordSkipsThatWordNotTheNextLine)
{
    std::string text = head();
    // "3 2 cells" discards "cells", so the label line is read as the start pair's line...
    // which does not hold numbers: the file is refused rather than misread.
    text.replace(text.find("3 2\n"), 4, "3 2 cells\n");
    LevelFileData data;
    std::string error;
    // The six map cells are valid for a 3 × 2 map, so the refusal can only come from the head
    // being read out of step.
    EXPECT_FALSE(parseLevelFile(text + "F64F,F64F,F64F,F64F,F64F,F64F,", data, error));
}

TEST(LevelFileTest, CRLFLinesReadLikeLF)
{
    std::string text = head() + "F64F,F64F,F64F,F64F,F64F,F64F,\n";
    std::string crlf;
    // Every LF becomes CRLF, inside the head names too. A reader that kept the '\r' would return
    // "grassy_tiles.png\r" and fail the name checks below.
    for (char ch : text)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    LevelFileData data = parse(crlf);
    EXPECT_EQ(data.tileSheet, "grassy_tiles.png");
    EXPECT_EQ(data.music, "grassy.mp3");
}

TEST(LevelFileTest, InvalidFilesAreRefusedWithTheLineAtFault)
{
    // Six cells fill the default 3 × 2 map exactly, so each case is refused only for the one
    // change it makes.
    const std::string cells6 = "F64F,F64F,F64F,F64F,F64F,F64F,";
    std::string longName = head();
    longName.replace(longName.find("grassy_tiles.png"), 16, std::string(32, 'x'));
    struct Case {
        std::string text;
        const char* where;
        const char* what;
    };
    // The where text must appear in the error. An empty where matches any message and is used
    // where the case does not fix which line is blamed.
    const Case cases[] = {
        { longName + cells6, "line 4:", "a head line over 31 characters" },
        { head("3") + cells6, "", "a size line with one integer" },
        { head("three 2") + cells6, "line 14:", "a size that is not a number" },
        { head("0 2") + cells6, "line 14:", "zero columns" },
        { head("501 1") + cells6, "line 14:", "more than 500 columns" },
        { head("3 -2") + cells6, "line 14:", "negative rows" },
        { head("3 2", "64") + cells6, "", "a start with one integer" },
        { head("3 2", "64 32", "x y") + cells6, "line 18:", "an exit that is not numbers" },
        { head() + "F64F,F64F,F64F,F64F,F64F,", "", "five cells of six" },
        { head() + "F64F,F64F,F64F,F64F,F64F,F64", "", "a cell cut short" },
        { head() + "F64F,F64F,F64F,F64F,F64F,F99999999999F,", "", "a tile type beyond int" },
        { "Tobrin level\nonly a few lines\n", "line 3:", "a file that ends in its head" },
        { "", "line 1:", "an empty file" },
        { head().substr(0, head().find("Player start")), "", "a file that ends after the size" },
    };
    for (const Case& c : cases) {
        LevelFileData data;
        // columns is preset to 77 so that any field the reader writes before it refuses shows up
        // as a change.
        data.columns = 77;
        std::string error;
        EXPECT_FALSE(parseLevelFile(c.text, data, error)) << c.what;
        EXPECT_EQ(data.columns, 77) << "a refused file leaves the output alone: " << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LevelFileTest, TheLargestGridReads)
{
    // 500 × 500 is the largest size accepted on both sides. The last cell of each row is T0F plus
    // a newline, so the final cell (499, 499) is solid.
    std::string text = head("500 500");
    // No cell text is longer than five characters, so reserving five per cell keeps the string
    // from regrowing during the 250000 appends.
    text.reserve(text.size() + 500 * 500 * 5);
    for (int i = 0; i < 500 * 500; ++i)
        text += i % 500 == 499 ? "T0F,\n" : "F64F,";
    LevelFileData data = parse(text);
    EXPECT_EQ(data.cells.size(), 250000u);
    EXPECT_TRUE(data.cell(499, 499).solid);
}

// The reader meets outside input: mutated files must be read or refused, never crash
// (the sanitizer build runs this too). The coverage-guided fuzzer in tools/fuzz goes further.
TEST(LevelFileTest, MutatedFilesNeverCrashTheReader)
{
    // The seed is a valid 3 × 2 level. Each round copies it and makes one to eight random
    // replacements, erasures or insertions.
    const std::string seed = head() + "T1F, F2T, T3F,\nF4F, T5T, F64F,\n";
    // A fixed seed gives the same 3000 mutations on every run, so a failing round reproduces.
    std::mt19937 random(20261215);
    // The alphabet holds the map's own characters plus blanks, CR, tab and a stray letter. sizeof
    // alphabet - 1 leaves out the terminating NUL.
    const char alphabet[] = "TF0123456789-+ ,\n\r\tx";
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        int edits = 1 + static_cast<int>(random() % 8);
        // Stopping once the text is empty keeps random() % text.size() from dividing by zero after
        // erasures.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 1:
                // std::string::erase clamps the count at the end of the string, so erasing up to
                // four characters near the end stays in range.
                text.erase(at, 1 + random() % 4);
                break;
            default:
                text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            }
        }
        LevelFileData data;
        std::string error;
        // Accepted output must keep the same bounds the corpus test checks, and ASSERT stops at
        // the first bad round.
        if (parseLevelFile(text, data, error)) {
            ASSERT_GE(data.columns, 1);
            ASSERT_LE(data.columns, 500);
            ASSERT_EQ(data.cells.size(), static_cast<size_t>(data.columns) * data.rows);
        } else {
            ASSERT_FALSE(error.empty());
        }
    }
}

} // namespace
