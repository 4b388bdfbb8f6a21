#include "engine/platform/Image.h"
#include "level/StateIds.h"
#include "support/RunGame.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The scripts live beside this file; the game runs from the source tree.
std::string scriptPath(const std::string& name)
{
    return "tests/e2e/scripts/" + name;
}

// (frame, state) at every frame whose state differs from the frame before.
std::vector<std::pair<int, int>> stateChanges(const GameRun& run)
{
    std::vector<std::pair<int, int>> changes;
    for (const std::string& line : run.trace) {
        const int state = traceInt(line, "state");
        if (changes.empty() || changes.back().second != state)
            changes.emplace_back(traceInt(line, "frame"), state);
    }
    return changes;
}

std::string volumes(const GameRun& run, int frame)
{
    return traceField(run.trace.at(size_t(frame)), "volumes");
}

TEST(MenuWalkTest, APlayerWalksThroughEveryMenuByMouseAndKeys)
{
    const std::string blank = writeTempFile("blank.png", "");
    GameRun run = runGame(
        { "--headless", "--frames", "240", "--script", scriptPath("menu_walk.script"), "--screenshot", "24:" + blank });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.trace.size(), 240u);

    // Each request is seen in the frame its button or key acted, its screen from the next.
    const std::vector<std::pair<int, int>> expected = {
        { 0, 0 }, // intro
        { 5, 3 }, // a key
        { 6, 2 }, // main menu
        { 24, 5 }, // "Options"
        { 25, 4 }, //
        { 104, 7 }, // "Single"
        { 105, 6 }, //
        { 120, 5 }, // Escape
        { 121, 4 }, //
        { 130, 9 }, // "Multiplayer"
        { 131, 8 }, //
        { 144, 5 }, // the chart's "Options"
        { 145, 4 }, //
        { 154, 3 }, // "Main Menu"
        { 155, 2 }, //
        { 164, 15 }, // "Credits"
        { 165, 14 }, //
        { 200, 3 }, // Escape
        { 201, 2 }, //
        { 224, 13 }, // "Play!"
        { 225, 12 }, // the file select
    };
    EXPECT_EQ(stateChanges(run), expected);

    EXPECT_EQ(volumes(run, 43), R"({"master":1,"music":1,"sfx":1})");
    EXPECT_EQ(volumes(run, 44), R"({"master":1,"music":0.899999976,"sfx":1})");
    EXPECT_EQ(volumes(run, 52), R"({"master":1,"music":0.799999952,"sfx":1})");
    EXPECT_EQ(volumes(run, 64), R"({"master":1,"music":0.899999976,"sfx":1})");
    EXPECT_EQ(volumes(run, 74), R"({"master":1,"music":0.899999976,"sfx":0})");
    EXPECT_EQ(volumes(run, 90), R"({"master":1,"music":0.899999976,"sfx":1})");
    // The menus keep the volumes the player chose.
    EXPECT_EQ(volumes(run, 239), R"({"master":1,"music":0.899999976,"sfx":1})");

    for (const std::string& line : run.trace)
        ASSERT_EQ(traceField(line, "messages"), "[]") << line;

    // The frame in which "Options" was clicked shows nothing but white.
    platform::Image shot;
    ASSERT_TRUE(platform::loadImage(blank, shot));
    ASSERT_EQ(shot.width, 800);
    for (uint32_t pixel : shot.pixels)
        ASSERT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
    std::remove(blank.c_str());
}

TEST(MenuWalkTest, MenuMusicStartsWithEachScreenThatOwnsIt)
{
    GameRun run = runGame({ "--headless", "--frames", "240", "--script", scriptPath("menu_walk.script") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::pair<int, const char*> starts[]
        = { { 0, "Intro.mp3" }, { 6, "Title.mp3" }, { 155, "Title.mp3" }, { 165, "wave.mp3" }, { 201, "Title.mp3" } };
    // Every button click sounds as well; only the music matters here.
    auto music = [&](int frame) {
        std::string sounds = traceField(run.trace.at(size_t(frame)), "sounds");
        for (const char* click : { "\"click.wav\",", ",\"click.wav\"", "\"click.wav\"" })
            for (size_t at; (at = sounds.find(click)) != std::string::npos;)
                sounds.erase(at, std::string(click).size());
        return sounds;
    };
    for (const auto& [frame, file] : starts)
        EXPECT_EQ(music(frame), std::string("[\"") + file + "\"]") << frame;
    // The options and the charts keep the main menu's music running.
    for (int frame = 25; frame < 155; ++frame)
        ASSERT_EQ(music(frame), "[]") << frame;
}

TEST(MenuWalkTest, QuitAndEscapeOnTheMainMenuEndTheGame)
{
    struct Case {
        const char* script;
        size_t frames;
    };
    // The loop ends after the frame in which the game was told to end.
    const Case cases[] = { { "quit_button.script", 25 }, { "quit_escape.script", 21 } };
    for (const Case& c : cases) {
        GameRun run = runGame({ "--headless", "--frames", "600", "--script", scriptPath(c.script) });
        EXPECT_EQ(run.exitCode, 0) << c.script << run.err;
        EXPECT_EQ(run.trace.size(), c.frames) << c.script;
        EXPECT_EQ(traceInt(run.trace.back(), "state"), STATE_MAIN_MENU) << c.script;
    }
}

TEST(MenuWalkTest, APressAndAReleaseOnDifferentPlacesClickNothing)
{
    GameRun run = runGame({ "--headless", "--frames", "80", "--script", scriptPath("cancelled_click.script") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::pair<int, int>> expected = { { 0, 0 }, { 5, 3 }, { 6, 2 } };
    EXPECT_EQ(stateChanges(run), expected);
    for (const std::string& line : run.trace)
        ASSERT_EQ(traceField(line, "messages"), "[]") << line;
}

} // namespace
