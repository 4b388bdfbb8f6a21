/*
 * End-to-end tests that run the game binary headless with a scripted input file and read its
 * per-frame trace. Each script line is "frame event arguments". The fixture's `play` prepends the
 * headless and script flags, and `runGame` returns the exit code, the stderr text and the trace
 * lines. Trace line n shows frame n after that frame's script events, so an event at frame 5 first
 * shows in `trace[5]`. The helpers below pull single numbers out of the trace's JSON-like fields.
 * Each test gets its own temporary folder, named by process id and test name and removed
 * afterwards.
 */
#include "engine/platform/Image.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds `"music":` (8 characters) in the volumes field; `stof` reads the leading number and
// ignores what follows. A missing key gives -1, which no valid volume equals.
float musicOf(const std::string& line)
{
    std::string volumes = traceField(line, "volumes");
    size_t at = volumes.find("\"music\":");
    return at == std::string::npos ? -1.0f : std::stof(volumes.substr(at + 8));
}

// Same as `musicOf` for the 6-character key `"sfx":`.
float sfxOf(const std::string& line)
{
    std::string volumes = traceField(line, "volumes");
    size_t at = volumes.find("\"sfx\":");
    return at == std::string::npos ? -1.0f : std::stof(volumes.substr(at + 6));
}

// The offset skips the two quotes and the colon around the name, so for "x" parsing starts 4
// characters past the match. A missing field reads as 0.
float playerField(const std::string& line, const std::string& field)
{
    std::string player = traceField(line, "player");
    size_t at = player.find("\"" + field + "\":");
    return at == std::string::npos ? 0.0f : std::stof(player.substr(at + field.size() + 3));
}

class DesktopComfortsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep parallel runs and different tests out of each other's
        // folders.
        folder = fs::temp_directory_path()
            / ("tobrin-desk-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that crashed before TearDown.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    GameRun play(const std::string& script, std::vector<std::string> args)
    {
        args.insert(args.begin(), { "--headless", "--script", writeTempFile("desk.script", script) });
        return runGame(args);
    }

    fs::path folder;
};

// `trace[4]` comes before the F11 at frame 5, so it shows the startup mode. Alt pressed alone at
// frame 20 must not switch, while Enter with Alt held at frame 21 must switch.
TEST_F(DesktopComfortsTest, F11AndAltEnterSwitchTheModeWithoutTouchingTheGame)
{
    // F11 is not one of the keys that leave the intro; Enter on the main menu would open
    // the file select.
    GameRun run = play("5 key F11 down\n6 key F11 up\n10 key SPACE down\n11 key SPACE up\n"
                       "20 key LALT down\n21 key RETURN down\n22 key RETURN up\n22 key LALT up\n",
        { "--frames", "30" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceField(run.trace[4], "fullscreen"), "true") << "full screen unless told otherwise";
    EXPECT_EQ(traceField(run.trace[5], "fullscreen"), "false");
    EXPECT_EQ(traceInt(run.trace[9], "state"), 0) << "F11 left the intro alone";
    EXPECT_EQ(traceField(run.trace[20], "fullscreen"), "false") << "Alt alone does nothing";
    EXPECT_EQ(traceField(run.trace[21], "fullscreen"), "true");
    EXPECT_EQ(traceField(run.trace[29], "fullscreen"), "true");
    // State 2 is what the test names the main menu. It must hold through frame 29, although Return
    // went down at frame 21.
    for (size_t frame = 12; frame < 30; ++frame)
        ASSERT_EQ(traceInt(run.trace[frame], "state"), 2) << "the main menu never saw the Enter";
    EXPECT_EQ(traceField(run.trace[0], "focus"), "true");

    // A run with `--windowed` must start out of full screen.
    GameRun windowed = runGame({ "--headless", "--windowed", "--frames", "1" });
    EXPECT_EQ(traceField(windowed.trace[0], "fullscreen"), "false");
}

TEST_F(DesktopComfortsTest, LosingTheFocusPausesALevelAsEscapeWouldAndMenusJustWait)
{
    GameRun level = play("30 focus lost\n60 focus gained\n", { "--frames", "70", "--start", "37" });
    ASSERT_EQ(level.exitCode, 0) << level.err;
    EXPECT_EQ(traceField(level.trace[29], "paused"), "false");
    EXPECT_EQ(traceField(level.trace[30], "focus"), "false");
    // The focus loss at frame 30 pauses the level in that same frame's trace line.
    EXPECT_EQ(traceField(level.trace[30], "paused"), "true");
    EXPECT_EQ(traceField(level.trace[60], "focus"), "true");
    EXPECT_EQ(traceField(level.trace[69], "paused"), "true") << "the pause menu waits for the player";

    // Already paused: coming back and going away again must not resume the level.
    GameRun twice
        = play("10 key ESCAPE down\n11 key ESCAPE up\n20 focus lost\n", { "--frames", "30", "--start", "37" });
    EXPECT_EQ(traceField(twice.trace[29], "paused"), "true");

    GameRun menu = play("5 key SPACE down\n6 key SPACE up\n20 focus lost\n", { "--frames", "40" });
    EXPECT_EQ(traceInt(menu.trace[39], "state"), 2) << "the main menu stays";
    EXPECT_EQ(traceField(menu.trace[39], "paused"), "false");
}

// Two clicks on the music "-" take the default 1.0 down to 0.8. One click on the effects "-" must
// leave effects at 0, and F11 leaves the game windowed.
TEST_F(DesktopComfortsTest, VolumesAndTheModeComeBackNextTime)
{
    // Main menu "Options" at (495, 455); music "-" at (215, 175), effects "-" at (215, 230).
    const std::string script = "5 key SPACE down\n6 key SPACE up\n"
                               "20 mouse 495 455\n22 button 0 down\n24 button 0 up\n"
                               "40 mouse 215 175\n42 button 0 down\n44 button 0 up\n50 button 0 down\n52 button 0 up\n"
                               "60 mouse 215 230\n62 button 0 down\n64 button 0 up\n"
                               "70 key F11 down\n71 key F11 up\n";
    GameRun first = play(script, { "--frames", "80", "--config-dir", folder.string() });
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // The settings file is written into the folder given by `--config-dir`.
    std::string file = readText(folder / "settings.ini");
    EXPECT_NE(file.find("music_volume = 0.8"), std::string::npos) << file;
    EXPECT_NE(file.find("effects_volume = 0"), std::string::npos) << file;
    EXPECT_NE(file.find("fullscreen = false"), std::string::npos) << file;

    GameRun second = runGame({ "--headless", "--frames", "30", "--config-dir", folder.string() });
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NEAR(musicOf(second.trace[0]), 0.8f, 1e-6f);
    EXPECT_EQ(sfxOf(second.trace[0]), 0.0f);
    EXPECT_EQ(traceField(second.trace[0], "fullscreen"), "false");
    // The second run changes nothing, so the file must be byte for byte the one the first run
    // wrote.
    EXPECT_EQ(readText(folder / "settings.ini"), file) << "nothing changed, nothing written";
}

TEST_F(DesktopComfortsTest, AGarbledSettingsFileStartsWithDefaultsAndSaysSoOnce)
{
    {
        std::ofstream out(folder / "settings.ini");
        out << "music_volume = very\neffects_volume = ?\nfullscreen = sometimes\nwindow_width = wide\n"
               "window_height = -3\nfavourite_colour = green\n";
    }
    GameRun run = runGame({ "--headless", "--frames", "5", "--config-dir", folder.string() });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Every bad value must be reported in a single stderr line, not one line per key.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("settings.ini"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("favourite_colour"), std::string::npos) << "unknown keys are no problem";
    // Garbled values fall back to the defaults: both volumes 1.0 and full screen.
    EXPECT_EQ(musicOf(run.trace[0]), 1.0f);
    EXPECT_EQ(sfxOf(run.trace[0]), 1.0f);
    EXPECT_EQ(traceField(run.trace[0], "fullscreen"), "true");
}

TEST_F(DesktopComfortsTest, AHeadlessRunWithoutAConfigDirWritesNothing)
{
    fs::path home = folder / "home";
    fs::create_directories(home);
    // HOME and XDG_CONFIG_HOME point into the test folder and the pictures variable is unset. If
    // the F11 settings save or the F12 picture were written anyway, they would land under `home`
    // and the emptiness check would catch them.
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    GameRun run = play("5 key F11 down\n6 key F11 up\n10 key F12 down\n11 key F12 up\n", { "--frames", "60" });
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_empty(home)) << "a test never touches a player's settings or pictures";
}

TEST_F(DesktopComfortsTest, F12SavesThePictureAndANoteSaysSo)
{
    const std::string plain10 = (folder / "plain10.png").string();
    const std::string plain20 = (folder / "plain20.png").string();
    const std::string noted20 = (folder / "noted20.png").string();
    // Headless runs are the same frame for frame, so a run without F12 shows what the
    // note changes.
    GameRun plain = play(
        "", { "--frames", "21", "--start", "37", "--screenshot", "10:" + plain10, "--screenshot", "20:" + plain20 });
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    GameRun run = play(
        "10 key F12 down\n11 key F12 up\n", { "--frames", "21", "--start", "37", "--screenshot", "20:" + noted20 });
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> saved;
    // With XDG_PICTURES_DIR set to the test folder, the picture must be the only file in its
    // "Tobrin" subfolder.
    for (const auto& entry : fs::directory_iterator(folder / "Tobrin"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    const std::string name = saved[0].filename().string();
    EXPECT_EQ(name.rfind("tobrin-", 0), 0u) << name;
    // Only the length of the timestamped name is checked, not the time it holds.
    EXPECT_EQ(name.size(), std::string("tobrin-YYYYMMDD-HHMMSS.png").size()) << name;

    platform::Image shot, frame10, frame20, noted;
    ASSERT_TRUE(platform::loadImage(saved[0].string(), shot));
    ASSERT_TRUE(platform::loadImage(plain10, frame10));
    ASSERT_TRUE(platform::loadImage(plain20, frame20));
    ASSERT_TRUE(platform::loadImage(noted20, noted));
    // The saved picture must equal the plain run's frame 10, the frame F12 was pressed in.
    EXPECT_TRUE(shot.pixels == frame10.pixels) << "the picture of the frame F12 was pressed in, without the note";
    // The note sits in the bottom right corner and nowhere else.
    int changedElsewhere = 0, changedCorner = 0;
    // Compares the whole 800x600 frame 20 of both runs. Changes are allowed only where x > 550 and
    // y > 550, and more than 500 pixels must change there.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (frame20.at(x, y) == noted.at(x, y))
                continue;
            (x > 550 && y > 550 ? changedCorner : changedElsewhere) += 1;
        }
    EXPECT_GT(changedCorner, 500) << "the note shows";
    EXPECT_EQ(changedElsewhere, 0) << "and covers nothing else, the HUD least of all";
}

// Pads through the script: what a player with a controller does.
TEST_F(DesktopComfortsTest, APadWalksJumpsAndDrawsInALevel)
{
    GameRun run = play("10 pad 0 dpright down\n70 pad 0 dpright up\n"
                       "80 pad 0 a down\n90 pad 0 a up\n"
                       "100 axis 0 rightx 32767\n100 axis 0 righty 20000\n112 axis 0 rightx 0\n112 axis 0 righty 0\n"
                       "115 axis 0 righttrigger 32767\n118 axis 0 righttrigger 0\n",
        { "--frames", "130", "--start", "37" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // By frame 70, after holding d-pad right from frame 10, x must be more than 50 beyond its
    // frame-9 value.
    EXPECT_GT(playerField(run.trace[70], "x"), playerField(run.trace[9], "x") + 50.0f) << "walked right";
    float lowestVy = 0.0f;
    // Takes the lowest vertical speed while A is held and just after; a negative value is taken as
    // the jump.
    for (int frame = 80; frame < 100; ++frame)
        lowestVy = std::min(lowestVy, playerField(run.trace[size_t(frame)], "vy"));
    EXPECT_LT(lowestVy, 0.0f) << "jumped";
    EXPECT_NE(traceField(run.trace[112], "cursor"), traceField(run.trace[99], "cursor")) << "the stick moved it";
    // The crayon field starts with "[0," before the trigger is pulled at frame 115, and no longer
    // does after it.
    EXPECT_EQ(traceField(run.trace[114], "crayon").rfind("[0,", 0), 0u);
    EXPECT_EQ(traceField(run.trace[119], "crayon").rfind("[0,", 0), std::string::npos) << "the trigger drew";
}

TEST_F(DesktopComfortsTest, APadAloneGetsFromTheIntroToANewGame)
{
    // The cursor starts in the top left corner. The stick goes down-right to "Play!"
    // (500..650, 300..350), then up-left to the first slot's "New Game" (180..330, 100..150).
    GameRun run = play("5 pad 0 a down\n6 pad 0 a up\n"
                       "20 axis 0 rightx 32767\n20 axis 0 righty 32767\n33 axis 0 righty 0\n39 axis 0 rightx 0\n"
                       "40 axis 0 righttrigger 32767\n42 axis 0 righttrigger 0\n"
                       "50 axis 0 rightx -32768\n50 axis 0 righty -32768\n60 axis 0 righty 0\n62 axis 0 rightx 0\n"
                       "65 pad 0 rightshoulder down\n67 pad 0 rightshoulder up\n",
        { "--frames", "75", "--save-dir", folder.string() });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(traceInt(run.trace[10], "state"), 2) << "A left the intro";
    // By frame 40 the stick has moved the cursor to (573, 333), inside the Play! box.
    EXPECT_EQ(traceField(run.trace[40], "cursor"), "[573,333]");
    EXPECT_EQ(traceInt(run.trace[45], "state"), 12) << "the trigger clicked Play!";
    // By frame 65 it is at (280, 118), inside the first slot's New Game box.
    EXPECT_EQ(traceField(run.trace[65], "cursor"), "[280,118]");
    EXPECT_EQ(traceInt(run.trace[74], "state"), 10) << "the shoulder clicked New Game: the tutorial prompt";
}

} // namespace
