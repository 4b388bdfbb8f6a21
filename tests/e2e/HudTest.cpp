#include "engine/platform/Image.h"
#include "support/RunGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Relative luminance of an sRGB colour, as contrast ratios for readable text measure it.
double luminance(uint32_t argb)
{
    auto channel = [](uint32_t value) {
        const double c = double(value & 0xFFu) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

// The median luminance of a screen box: the colour most of it shows, whatever a few
// strokes across it do.
double medianLuminance(const platform::Image& shot, int left, int top, int right, int bottom)
{
    std::vector<double> values;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            values.push_back(luminance(shot.at(x, y)));
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Holds the left button and sweeps the mouse along two rows of sky, a cell at a time.
std::string drawInTheSky(int firstFrame, int left)
{
    std::string script = std::to_string(firstFrame) + " button 0 down\n";
    int frame = firstFrame;
    for (int y : { 80, 112 })
        for (int x = left; x < left + 380; x += 32)
            script += std::to_string(frame++) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return script + std::to_string(frame) + " button 0 up\n";
}

// One level of each theme, its meter partly used: the board behind the HUD text, the
// meter's wax and its used-up part, measured from the frame the game presents.
TEST(HudTest, TheMeterAndTheBandReadOnEveryTheme)
{
    struct Theme {
        const char* name;
        int start;
        int skyLeft; // 3-1's steps fill the right of its first screen
    };
    const Theme themes[] = { { "grassy (tutorial)", 25, 420 }, { "desert (2-1)", 31, 420 }, { "snowy (3-1)", 35, 40 } };
    std::vector<std::vector<uint32_t>> boards;
    for (const Theme& theme : themes) {
        SCOPED_TRACE(theme.name);
        const std::string shot = writeTempFile("hud.png", "");
        const GameRun run = runGame({ "--headless", "--start", std::to_string(theme.start), "--frames", "101",
            "--script", writeTempFile("hud.script", drawInTheSky(70, theme.skyLeft)), "--screenshot", "100:" + shot });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string crayon = traceField(run.trace.at(100), "crayon");
        const int used = std::stoi(crayon.substr(1));
        const int capacity = std::stoi(crayon.substr(crayon.find(',') + 1));
        // The meter's wax runs over x 530-646; the part measured as empty must be used up.
        ASSERT_LT(530.0 + 116.0 * (capacity - used) / capacity, 626.0) << "drew too few blocks: " << crayon;

        platform::Image picture;
        ASSERT_TRUE(platform::loadImage(shot, picture));
        const double board = medianLuminance(picture, 330, 4, 390, 38);
        const double full = medianLuminance(picture, 536, 14, 576, 30);
        const double empty = medianLuminance(picture, 628, 14, 640, 30);
        std::printf("%s: board %.3f, full %.3f (%.1f:1), empty %.3f (%.1f:1)\n", theme.name, board, full,
            contrast(full, board), empty, contrast(empty, board));
        EXPECT_GE(contrast(full, board), 3.0) << "the wax against the band";
        EXPECT_GE(contrast(empty, board), 3.0) << "the used-up part against the band";
        EXPECT_GE(contrast(1.0, board), 4.5) << "white HUD text against the band";

        std::vector<uint32_t> pixels;
        for (int y = 4; y < 38; ++y)
            for (int x = 330; x < 390; ++x)
                pixels.push_back(picture.at(x, y));
        boards.push_back(pixels);
        std::remove(shot.c_str());
    }
    // An opaque band looks the same over every level: nothing of the tiles or the backdrop
    // behind it shows through (the wax grain's edges let a level or two of colour pass).
    for (size_t theme = 1; theme < boards.size(); ++theme) {
        int worst = 0;
        for (size_t i = 0; i < boards[0].size(); ++i)
            for (int shift : { 0, 8, 16 })
                worst = std::max(
                    worst, std::abs(int((boards[0][i] >> shift) & 0xFFu) - int((boards[theme][i] >> shift) & 0xFFu)));
        EXPECT_LE(worst, 3) << themes[theme].name << " shows through the band";
    }
}

} // namespace

namespace {

// Pixels of the countdown's dark red (anti-aliased edges excluded) in a screen box.
int darkRedPixels(const platform::Image& shot, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
            const uint32_t c = shot.at(x, y);
            const int r = int((c >> 16) & 0xFFu), g = int((c >> 8) & 0xFFu), b = int(c & 0xFFu);
            count += std::abs(r - 0xD7) < 24 && g < 40 && b < 40;
        }
    return count;
}

// A number from the trace's player object ("x" or "y").
int playerField(const std::string& line, const std::string& name)
{
    const std::string player = traceField(line, "player");
    const size_t at = player.find("\"" + name + "\":");
    return int(std::stof(player.substr(at + name.size() + 3)));
}

} // namespace

// 2-2 starts beside a red power-up: for its first seconds the figure says what it gives, over
// the countdown; later only the countdown is left.
TEST(HudTest, APowerUpSaysWhatItGivesForItsFirstSeconds)
{
    const std::string early = writeTempFile("early.png", "");
    const std::string late = writeTempFile("late.png", "");
    const GameRun run = runGame({ "--headless", "--start", "29", "--frames", "261", "--script",
        writeTempFile("red.script", "5 key RIGHT down\n40 key RIGHT up\n"), "--screenshot", "60:" + early,
        "--screenshot", "260:" + late });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int counts[2] = {};
    const std::pair<int, std::string> shots[2] = { { 60, early }, { 260, late } };
    for (int i = 0; i < 2; ++i) {
        const std::string& line = run.trace.at(size_t(shots[i].first));
        ASSERT_NE(line.find("\"power\":\"0xFFFF0000\""), std::string::npos) << "the red power-up was not taken";
        const std::string camera = traceField(line, "camera");
        const int x = playerField(line, "x") - std::stoi(camera.substr(1));
        const int y = playerField(line, "y") - std::stoi(camera.substr(camera.find(',') + 1));
        platform::Image picture;
        ASSERT_TRUE(platform::loadImage(shots[i].second, picture));
        // The caption's line over the countdown's box (x - 24 .. x + 68, y - 96 .. y).
        counts[i] = darkRedPixels(picture, x - 150, y - 96 - 30, x + 200, y - 96);
        std::remove(shots[i].second.c_str());
    }
    EXPECT_GT(counts[0], 150) << "no caption over the countdown";
    EXPECT_LT(counts[1], 20) << "the caption outlived its seconds";
}
