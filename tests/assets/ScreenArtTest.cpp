#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct TextBox {
    int left, top, right, bottom;
    const char* text;
};

// Blue squared paper is blue throughout: its red channel stays well under its blue one,
// on the grid lines too (about 0.66 of it). A star (yellow) or a white stroke over it
// brings red up close to blue.
bool isPlainBluePaper(uint32_t pixel)
{
    const int red = int((pixel >> 16) & 0xFF);
    const int blue = int(pixel & 0xFF);
    return red * 4 < blue * 3;
}

// The rectangles the options and credits screens write their texts in, over
// "blue_back.png": none may have a doodle under it.
TEST(ScreenArtTest, TheBluePaperIsPlainUnderEveryTextOfTheOptionsAndCredits)
{
    const TextBox boxes[] = {
        { 0, 163, 175, 400, "Music Volume / Sound Effects: / OFF/ON" },
        { 200, 100, 400, 200, "AUDIO :" },
        { 400, 100, 800, 200, "CONTROLS :" },
        { 250, 28, 550, 90, "the Options and Credits titles" },
        { 0, 100, 420, 550, "the credits' role titles" },
        { 430, 100, 800, 550, "the credits' names" },
        { 100, 275, 750, 550, "Special Thanks:" },
    };
    platform::Image paper;
    ASSERT_TRUE(platform::loadImage(std::string(TOBRIN_SOURCE_DIR) + "/assets/textures/blue_back.png", paper));
    ASSERT_EQ(paper.width, 800);
    ASSERT_EQ(paper.height, 600);
    for (const TextBox& box : boxes) {
        int marks = 0;
        int firstX = -1, firstY = -1;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (!isPlainBluePaper(paper.at(x, y))) {
                    if (marks++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
        EXPECT_EQ(marks, 0) << "under " << box.text << ", first at (" << firstX << ", " << firstY << ")";
    }
}

// The match's backdrop sits at the world origin and the match camera at (400, 100), so
// the scoreboard's screen rectangles are these in the picture. Its paper is pale
// throughout; stars, the ring and "VS" bring some channel well down.
TEST(ScreenArtTest, TheArenaPaperIsPlainUnderTheMatchScoreboard)
{
    const TextBox boxes[] = {
        { 650, 135, 950, 180, "Matches Won:" },
        { 600, 180, 800, 280, "Player 1: and its count" },
        { 800, 180, 1000, 280, "Player 2: and its count" },
    };
    platform::Image paper;
    ASSERT_TRUE(platform::loadImage(std::string(TOBRIN_SOURCE_DIR) + "/assets/textures/arena_backdrop.png", paper));
    ASSERT_GE(paper.width, 1000);
    ASSERT_GE(paper.height, 280);
    for (const TextBox& box : boxes) {
        int marks = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const uint32_t p = paper.at(x, y);
                marks += std::min({ (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF }) < 185 ? 1 : 0;
            }
        EXPECT_EQ(marks, 0) << "under " << box.text;
    }
}

} // namespace
