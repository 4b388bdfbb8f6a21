/*
 * Checks font ids and where drawn text lands, by reading the frame back and boxing its ink with
 * inkBounds. textAlone clears to white before each draw so an image holds only that text, which
 * lets two images be compared pixel for pixel or offset against each other. Expected positions
 * come from lineHeight and textWidth rather than fixed numbers, with a pixel or two of slack for
 * glyph bearings.
 */
#include "engine/EngineFixture.h"

#include "engine/FontManager.h"

namespace {

constexpr const char* FONT_FILE = "LiberationSans-Regular.ttf";

class FontTest : public EngineTest {
protected:
    platform::Image textAlone(int font, const std::string& text, int x, int y, uint32_t colour)
    {
        // Cleared first so the image holds only this text.
        graphics().beginFrame(COLOUR_WHITE);
        fonts().drawText(font, text, x, y, colour);
        return frame();
    }
};

TEST_F(FontTest, IdsRestartAfterReleaseAndEveryLoadOfAFileCounts)
{
    // Font 0 is built in, so loaded fonts are numbered from 1, and releasing them all lets
    // numbering start at 1 again.
    EXPECT_EQ(fonts().loadFont(FONT_FILE, false, 34, true, false), 1);
    fonts().releaseAllFonts();
    EXPECT_TRUE(fonts().installedFiles().empty());
    EXPECT_EQ(fonts().loadFont(FONT_FILE, false, 24, false, false), 1);
    EXPECT_EQ(fonts().loadFont(FONT_FILE, false, 48, false, false), 2);
    // Three loads but two installations: the first two share FONT_FILE, and this call with true
    // adds none.
    EXPECT_EQ(fonts().loadFont("Arial", true, 20, false, true), 3);
    EXPECT_EQ(fonts().installedFiles().size(), 2u) << "the same file twice is two installations";
    // 0 marks failure; the count after it shows nothing was left installed.
    EXPECT_EQ(fonts().loadFont("No Such Font.ttf", false, 24, false, false), 0);
    EXPECT_EQ(fonts().installedFiles().size(), 2u) << "a failed load takes its installation back";
    EXPECT_EQ(fonts().lineHeight(2), 48) << "heights are whole cells, as on Windows";
    fonts().releaseFont(2);
    EXPECT_FALSE(fonts().hasFont(2));
    fonts().releaseAllFonts();
    // releaseAllFonts keeps font 0, whose line height is 15.
    EXPECT_EQ(fonts().fontCount(), 1u);
    EXPECT_EQ(fonts().lineHeight(0), 15);
}

TEST_F(FontTest, AnAbsentFontDrawsWithFontZero)
{
    const platform::Image builtIn = textAlone(0, "Score: 100", 20, 20, COLOUR_BLACK);
    // Font 7 was never loaded; the byte-equal frames show it fell back to font 0, and the box
    // check on builtIn shows something was drawn at all.
    const platform::Image absent = textAlone(7, "Score: 100", 20, 20, COLOUR_BLACK);
    EXPECT_NE(inkBounds(builtIn, COLOUR_WHITE, { 0, 0, 800, 600 }), cScreenRect {});
    EXPECT_TRUE(builtIn.pixels == absent.pixels);
}

TEST_F(FontTest, TheShadowIsDrawnFourPixelsRightAndDownFirst)
{
    const platform::Image text = textAlone(0, "Shadow", 100, 50, COLOUR_BLACK);
    // Plain text drawn 4 pixels right and down marks where the shadow should fall.
    const platform::Image shadowOnly = textAlone(0, "Shadow", 104, 54, COLOUR_BLACK);
    graphics().beginFrame(COLOUR_WHITE);
    // Text black, shadow red: red means shadow alone, and black over a shadow pixel means the text
    // was drawn after it.
    fonts().drawTextShadowed(0, "Shadow", 100, 50, COLOUR_BLACK, COLOUR_RED);
    const platform::Image both = frame();

    const cScreenRect area { 0, 0, 300, 200 };
    const cScreenRect ink = inkBounds(text, COLOUR_WHITE, area);
    const cScreenRect shadowInk = inkBounds(shadowOnly, COLOUR_WHITE, area);
    EXPECT_EQ(shadowInk, (cScreenRect { ink.left + 4, ink.top + 4, ink.right + 4, ink.bottom + 4 }));
    EXPECT_EQ(inkBounds(both, COLOUR_WHITE, area), (cScreenRect { ink.left, ink.top, ink.right + 4, ink.bottom + 4 }));
    int overlaps = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // Only pixels the shadow reaches are checked; antialiased pixels that are neither
            // black nor white in text are skipped.
            if (shadowOnly.at(x, y) == COLOUR_WHITE)
                continue;
            if (text.at(x, y) == COLOUR_BLACK) {
                ++overlaps;
                EXPECT_EQ(both.at(x, y), COLOUR_BLACK) << "the text covers its shadow at " << x << "," << y;
            } else if (text.at(x, y) == COLOUR_WHITE) {
                EXPECT_GE(redOf(both.at(x, y)), 250) << "only the shadow at " << x << "," << y;
            }
        }
    // Ensures the layering check above ran on at least one pixel.
    EXPECT_GT(overlaps, 0);
}

TEST_F(FontTest, BoxedTextWrapsAtWordsAndAlignsLikeDrawText)
{
    const std::string text = "alpha beta gamma delta";
    const cScreenRect box { 100, 100, 200, 300 };
    const int h = fonts().lineHeight(0);
    const int first = fonts().textWidth(0, "alpha beta");
    const int second = fonts().textWidth(0, "gamma delta");
    // Three words overflow the 100-pixel box but the last two fit, so the text breaks into the
    // lines alpha beta and gamma delta.
    ASSERT_GT(fonts().textWidth(0, "alpha beta gamma"), 100);
    ASSERT_LE(second, 100);

    struct Case {
        uint32_t format;
        int blockTop;
        int firstLeft, secondLeft;
    };
    // Expected pens: centring splits the spare width and height; with font 0's h of 15, DT_VCENTER
    // puts the two-line block at 100 + (200 - 30) / 2 = 185 and DT_BOTTOM at 300 - 30 = 270.
    const Case cases[] = {
        { DT_LEFT | DT_TOP, 100, 100, 100 },
        { DT_CENTER, 100, 100 + (100 - first) / 2, 100 + (100 - second) / 2 },
        { DT_CENTER | DT_VCENTER, 100 + (200 - 2 * h) / 2, 100 + (100 - first) / 2, 100 + (100 - second) / 2 },
        { DT_RIGHT | DT_BOTTOM, 300 - 2 * h, 200 - first, 200 - second },
    };
    for (const Case& c : cases) {
        graphics().beginFrame(COLOUR_WHITE);
        fonts().drawTextBox(0, text, box, COLOUR_BLACK, c.format);
        const platform::Image f = frame();
        const cScreenRect line1 = inkBounds(f, COLOUR_WHITE, { 0, c.blockTop, 800, c.blockTop + h });
        const cScreenRect line2 = inkBounds(f, COLOUR_WHITE, { 0, c.blockTop + h, 800, c.blockTop + 2 * h });
        // Two lines and nothing else (a descender may reach a pixel past its line's cell).
        const cScreenRect all = inkBounds(f, COLOUR_WHITE, { 0, 0, 800, 600 });
        EXPECT_GE(all.top, c.blockTop) << c.format;
        EXPECT_LE(all.bottom, c.blockTop + 2 * h + 2) << c.format;
        // The second line's ink must start in the upper half of its cell, not drift toward a third
        // line.
        EXPECT_LT(line2.top, c.blockTop + h + h / 2) << c.format;
        // Ink sits within a pixel or two of the pen: side bearings are small.
        EXPECT_NEAR(line1.left, c.firstLeft, 2) << c.format;
        EXPECT_NEAR(line1.right, c.firstLeft + first, 2) << c.format;
        EXPECT_NEAR(line2.left, c.secondLeft, 2) << c.format;
        EXPECT_NEAR(line2.right, c.secondLeft + second, 2) << c.format;
    }
}

TEST_F(FontTest, TextIsNeverClippedAndNewlinesBreakLines)
{
    const int h = fonts().lineHeight(0);
    // The box is 10 × 5, far smaller than the word, yet the ink overhangs it left, right and
    // below.
    fonts().drawTextBox(0, "Wonderful", cScreenRect { 300, 300, 310, 305 }, COLOUR_BLACK, DT_CENTER);
    const cScreenRect overhang = inkBounds(frame(), COLOUR_WHITE, { 0, 250, 800, 350 });
    EXPECT_LT(overhang.left, 300);
    EXPECT_GT(overhang.right, 310);
    EXPECT_GT(overhang.bottom, 305);

    graphics().beginFrame(COLOUR_WHITE);
    // \r\n and \n each make one break, giving three lines, each inked within its own h-tall band
    // and nothing below the third.
    fonts().drawText(0, "one\r\ntwo\nthree", 10, 10, COLOUR_BLACK);
    const platform::Image f = frame();
    for (int line = 0; line < 3; ++line)
        EXPECT_NE(inkBounds(f, COLOUR_WHITE, { 0, 10 + line * h, 800, 10 + (line + 1) * h }), cScreenRect {}) << line;
    EXPECT_EQ(inkBounds(f, COLOUR_WHITE, { 0, 10 + 3 * h, 800, 600 }), cScreenRect {});
}

} // namespace
