#include "engine/AudioFixtures.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

std::string capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer {};
        while (fgets(buffer.data(), int(buffer.size()), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The real binary in a real window on the X display that ./run-tests provides, driven by
// xdotool as a player would drive it, and watched through its trace.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY") || !run("command -v xdotool"))
            GTEST_SKIP() << "needs DISPLAY and xdotool (./run-tests starts Xvfb)";
        // One of these at a time per display: they move the one pointer and the focus.
        std::string lockPath = (fs::temp_directory_path() / "tobrin-display").string() + std::getenv("DISPLAY");
        displayLock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
        if (displayLock >= 0)
            flock(displayLock, LOCK_EX);
        dataDir = TOBRIN_SOURCE_DIR;
        if (!fs::exists(dataDir + "/assets/audio/Explode.wav"))
            dataDir = borrowedDataDir();
        tracePath = writeTempFile("window.trace", "");
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (windowManager > 0) {
            kill(windowManager, SIGTERM);
            waitpid(windowManager, nullptr, 0);
        }
        if (!ownDataDir.empty())
            fs::remove_all(ownDataDir);
        if (!configDir.empty())
            fs::remove_all(configDir);
        if (!tracePath.empty()) {
            fs::remove(tracePath);
            fs::remove_all(tracePath + ".saves");
        }
        if (displayLock >= 0)
            close(displayLock);
    }

    // Without the game's sounds in this tree, start-up would stop at a message box about
    // Explode.wav; a tree of its own borrows every other asset folder.
    std::string borrowedDataDir()
    {
        ownDataDir = makeAudioTree();
        fs::path assets = fs::path(TOBRIN_SOURCE_DIR) / "assets";
        if (fs::exists(assets))
            for (const auto& entry : fs::directory_iterator(assets))
                if (entry.path().filename() != "audio")
                    fs::create_directory_symlink(
                        entry.path(), fs::path(ownDataDir) / "assets" / entry.path().filename());
        return ownDataDir;
    }

    void launch(std::vector<std::string> extra = {})
    {
        // A settings folder of its own: a window test never reads or writes a player's.
        configDir = (fs::path(tracePath).parent_path() / ("tobrin-config-" + std::to_string(getpid()))).string();
        fs::remove_all(configDir);
        // A save folder of its own too: a windowed game would otherwise use the player's.
        std::vector<std::string> args = { TOBRIN_BINARY, "--windowed", "--trace", tracePath, "--data-dir", dataDir,
            "--config-dir", configDir, "--save-dir", tracePath + ".saves" };
        args.insert(args.end(), extra.begin(), extra.end());
        // Now and then (about one run in ten, under load more) the X server shows no window
        // for a game that runs and traces; the cause is not found yet. One more start keeps
        // that from failing a test about something else; the message says if it recurs.
        int ended = -1;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            ended = startGame(args);
            if (!window.empty() || ended != -1 || attempt == 2)
                break;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            std::ofstream(tracePath, std::ios::trunc).close();
        }
        ASSERT_FALSE(window.empty()) << "no window named Tobrin appeared; "
                                     << (ended == -1 ? "the game still runs, " + lastSeen()
                                                     : "the game ended with " + std::to_string(ended))
                                     << "; windows named so: "
                                     << capture("xwininfo -root -tree 2>&1 | grep -i tobrin | head -n 4");
        ASSERT_TRUE(waitFor([](const Lines& lines) { return lines.size() >= 3; }, 10)) << "no frames traced";
    }

    // Starts the game and waits for its window; how it ended when it ended before one showed.
    int startGame(std::vector<std::string> args)
    {
        window.clear();
        pid = fork();
        if (pid == 0) {
            if (chdir(TOBRIN_SOURCE_DIR) != 0)
                _exit(126);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(TOBRIN_BINARY, argv.data());
            _exit(127);
        }
        if (pid < 0) {
            ADD_FAILURE() << "cannot start the game";
            return 127;
        }
        // A loaded machine may take a while to show a window of a game just started.
        int ended = -1;
        for (auto until = Clock::now() + std::chrono::seconds(30); window.empty() && Clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Ours by its process id: another test's window may carry the same title.
            window = capture("xdotool search --all --onlyvisible --pid " + std::to_string(pid)
                + " --name '^Tobrin$' 2>/dev/null | head -n 1");
            if (window.empty() && (ended = waitForExit(0)) != -1)
                break;
        }
        return ended;
    }

    // The trace's complete lines so far (the writer's buffer reaches the file in blocks).
    Lines traceLines() const
    {
        std::ifstream in(tracePath);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        all.erase(all.find_last_of('\n') == std::string::npos ? 0 : all.find_last_of('\n') + 1);
        Lines lines;
        std::istringstream split(all);
        for (std::string line; std::getline(split, line);)
            lines.push_back(line);
        return lines;
    }

    bool waitFor(const std::function<bool(const Lines&)>& seen, int seconds) const
    {
        for (auto until = Clock::now() + std::chrono::seconds(seconds); Clock::now() < until;) {
            if (seen(traceLines()))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return seen(traceLines());
    }

    // Another test's window on the same display opens at the same place and may be on top
    // or hold the focus; the game reads its devices only while it has the focus, and the
    // pointer only reaches the topmost window.
    void bringToFront() { run("timeout 5 xdotool windowraise " + window + " windowfocus --sync " + window); }

    // Does `action` (an xdotool command) until the trace shows its effect. The wait is long
    // because a retry of a toggle (F11, Alt+Enter) that was only slow to show would undo it;
    // a met wait returns at once.
    bool drive(const std::string& action, const std::function<bool(const Lines&)>& seen)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            bringToFront();
            run("xdotool " + action);
            if (waitFor(seen, 8))
                return true;
        }
        return false;
    }

    // A press as long as a person's, several frames: state is read once per frame.
    static std::string press(const std::string& key) { return "keydown " + key + " sleep 0.12 keyup " + key; }

    // The last traced frame, for failure messages.
    std::string lastSeen() const
    {
        Lines lines = traceLines();
        if (lines.empty())
            return "no frame traced";
        const std::string& l = lines.back();
        return "frame " + traceField(l, "frame") + ": state " + traceField(l, "state") + ", cursor "
            + traceField(l, "cursor") + ", messages " + traceField(l, "messages");
    }

    std::string mouseTo(int x, int y) const
    {
        return "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
    }

    static std::function<bool(const Lines&)> cursorAt(int x, int y)
    {
        std::string want = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
        return [want](const Lines& lines) { return !lines.empty() && traceField(lines.back(), "cursor") == want; };
    }

    static std::function<bool(const Lines&)> reachesState(int state)
    {
        return [state](const Lines& lines) {
            return std::any_of(lines.begin(), lines.end(),
                [state](const std::string& line) { return traceInt(line, "state") == state; });
        };
    }

    int waitForExit(int seconds)
    {
        int status = 0;
        for (auto until = Clock::now() + std::chrono::seconds(seconds);;) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() >= until)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Starts a window manager for this test alone (the display is ours while we hold its
    // lock); false when none is installed.
    bool startWindowManager()
    {
        if (!run("command -v openbox"))
            return false;
        windowManager = fork();
        if (windowManager == 0) {
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execlp("openbox", "openbox", "--replace", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return windowManager > 0;
    }

    std::string geometry() const { return capture("xdotool getwindowgeometry " + window + " | grep Geometry"); }

    static std::function<bool(const Lines&)> fieldIs(const std::string& field, const std::string& value)
    {
        return
            [field, value](const Lines& lines) { return !lines.empty() && traceField(lines.back(), field) == value; };
    }

    // What the X server shows in the window now, as 0xRRGGBB per pixel, row by row (xwd's
    // dump of a 24- or 32-bit window); empty when it cannot be read.
    std::vector<uint32_t> shownPixels(int& width, int& height) const
    {
        const std::string dump = tracePath + ".xwd";
        std::vector<uint32_t> pixels;
        width = height = 0;
        if (!run("xwd -silent -id " + window + " -out " + dump))
            return pixels;
        std::ifstream in(dump, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(dump);
        auto field = [&](size_t i) {
            if (bytes.size() < 4 * (i + 1))
                return 0u;
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        const uint32_t headerSize = field(0), byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                       colours = field(19);
        width = int(field(4));
        height = int(field(5));
        const size_t start = headerSize + size_t(colours) * 12;
        if (bitsPerPixel != 32 || width <= 0 || height <= 0
            || bytes.size() < start + size_t(bytesPerLine) * size_t(height)) {
            width = height = 0;
            return pixels;
        }
        pixels.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto* p
                    = reinterpret_cast<const unsigned char*>(bytes.data() + start + size_t(y) * bytesPerLine) + 4 * x;
                const uint32_t value = byteOrder == 0 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16
                                                      : uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                pixels[size_t(y) * size_t(width) + size_t(x)] = value & 0xFFFFFF;
            }
        return pixels;
    }

    std::string dataDir;
    std::string configDir;
    pid_t windowManager = -1;
    std::string ownDataDir;
    std::string tracePath;
    std::string window;
    pid_t pid = -1;
    int displayLock = -1;
};

TEST_F(WindowInputTest, KeysAndTheMouseReachTheGame)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(drive(mouseTo(123, 456), cursorAt(123, 456))) << "the cursor did not follow the mouse; " << lastSeen();
    EXPECT_EQ(traceInt(traceLines().back(), "state"), 0) << "moving the mouse does not leave the intro";

    ASSERT_TRUE(drive(press("space"), reachesState(2))) << "space did not leave the intro; " << lastSeen();
    Lines lines = traceLines();
    auto menu
        = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return traceInt(l, "state") != 0; });
    ASSERT_NE(menu, lines.end());
    EXPECT_EQ(traceInt(*menu, "state"), 3) << "the key requests the main menu";
    EXPECT_LT(traceInt(*menu, "frame"), 14 * 60 - 1) << "before the intro would have ended by itself";
    EXPECT_EQ(traceInt(*(menu + 1), "state"), 2) << "which is set up in the next frame";

    ASSERT_TRUE(drive(mouseTo(799, 0), cursorAt(799, 0))) << "the cursor did not reach the corner; " << lastSeen();

    // Escape on the main menu quits, as closing the window does. On a loaded machine a
    // frame can outlast a short press, which the game then never sees: press again until
    // it ends, as a player would.
    int exitCode = -1;
    for (int attempt = 0; attempt < 3 && exitCode == -1; ++attempt) {
        bringToFront();
        run("xdotool " + press("Escape"));
        exitCode = waitForExit(5);
    }
    EXPECT_EQ(exitCode, 0) << "Escape on the main menu did not end the game; " << lastSeen();
    Lines all = traceLines();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(traceField(all.back(), "messages"), "[]");
}

TEST_F(WindowInputTest, AClickLeavesTheIntroAndClosingEndsTheGame)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(drive(mouseTo(400, 300), cursorAt(400, 300))) << lastSeen();
    ASSERT_TRUE(drive("mousedown 1 sleep 0.12 mouseup 1", reachesState(2)))
        << "a click did not leave the intro; " << lastSeen();

    // The window system's close request (SDL turns SIGTERM into one) ends the loop normally.
    kill(pid, SIGTERM);
    EXPECT_EQ(waitForExit(10), 0);
}

// xdotool's click sends the press and the release at once, as a touchpad's tap does: both
// arrive between two frames.
TEST_F(WindowInputTest, AnInstantClickOnEachMainMenuButtonWorks)
{
    struct Case {
        const char* label;
        int x, y;
        std::function<bool(const Lines&)> effect;
    };
    const Case cases[] = {
        { "Options", 495, 455, reachesState(4) },
        { "Credits", 455, 520, reachesState(14) },
        { "Play!", 575, 325, reachesState(12) },
        { "Multiplayer", 535, 390,
            [](const Lines& lines) { return !lines.empty() && traceInt(lines.back(), "state") >= 22; } },
        { "Quit", 775, 565, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        launch();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(drive(press("space"), reachesState(2))) << lastSeen();
        ASSERT_TRUE(drive(mouseTo(c.x, c.y), cursorAt(c.x, c.y))) << lastSeen();
        bringToFront();
        run("xdotool click 1");
        if (c.effect) {
            EXPECT_TRUE(waitFor(c.effect, 5)) << "one instant click; " << lastSeen();
            kill(pid, SIGKILL);
            waitForExit(5);
        } else {
            EXPECT_EQ(waitForExit(10), 0) << "Quit did not end the game";
        }
    }
}

TEST_F(WindowInputTest, AResizedWindowKeepsThePicturesAspectAndTheCursorOnTarget)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(drive(press("space"), reachesState(2))) << lastSeen();
    struct Case {
        int width, height;
        int mouseX, mouseY; // window pixels over the image's (575, 325), "Play!"
    };
    // 1.5 times, then wider than 4:3 (bars left and right), then taller (bars above and below).
    const Case cases[] = { { 1200, 900, 863, 488 }, { 1400, 900, 963, 488 }, { 1000, 1000, 719, 532 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        run("xdotool windowsize --sync " + window + " " + std::to_string(c.width) + " " + std::to_string(c.height));
        EXPECT_NE(geometry().find(std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos)
            << geometry();
        EXPECT_TRUE(drive(mouseTo(c.mouseX, c.mouseY), cursorAt(575, 325))) << lastSeen();
    }
    bringToFront();
    run("xdotool click 1");
    EXPECT_TRUE(waitFor(reachesState(12), 5)) << "the click lands on Play!; " << lastSeen();
}

TEST_F(WindowInputTest, F11AndAltEnterSwitchModesAndTheChoiceIsRemembered)
{
    const bool managed = startWindowManager();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(drive(press("space"), reachesState(2))) << lastSeen();
    const std::string windowed = geometry();
    ASSERT_TRUE(drive("key F11", fieldIs("fullscreen", "true"))) << lastSeen();
    if (managed) {
        std::string display = capture("xdotool getdisplaygeometry");
        std::replace(display.begin(), display.end(), ' ', 'x');
        EXPECT_TRUE(waitFor([&](const Lines&) { return geometry().find(display) != std::string::npos; }, 20))
            << geometry() << " is not the display's " << display;
    }
    // xdotool lets Alt go before Enter, so a frame may find Enter down and Alt already up;
    // Enter on the main menu would open the file select. Several rounds, since whether a
    // frame falls between the two releases is up to the timing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(drive("key alt+Return", fieldIs("fullscreen", "false"))) << lastSeen();
        EXPECT_TRUE(waitFor([&](const Lines&) { return geometry() == windowed; }, 20)) << geometry();
        ASSERT_TRUE(drive("key alt+Return", fieldIs("fullscreen", "true"))) << lastSeen();
    }
    ASSERT_TRUE(drive("key F11", fieldIs("fullscreen", "false"))) << lastSeen();
    EXPECT_TRUE(waitFor([&](const Lines&) { return geometry() == windowed; }, 20)) << geometry();
    EXPECT_FALSE(reachesState(12)(traceLines())) << "Alt+Enter's Enter reached the main menu";
    EXPECT_EQ(traceInt(traceLines().back(), "state"), 2);
    ASSERT_TRUE(drive(mouseTo(575, 325), cursorAt(575, 325))) << lastSeen();

    ASSERT_TRUE(drive("key F11", fieldIs("fullscreen", "true"))) << lastSeen();
    bringToFront();
    run("xdotool " + press("Escape"));
    EXPECT_EQ(waitForExit(10), 0);
    // Full screen is the default: a settings file is only written once it differs from it.
    const fs::path file = fs::path(configDir) / "settings.ini";
    std::ifstream settings(file);
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_TRUE(!fs::exists(file) || text.str().find("fullscreen = true") != std::string::npos) << text.str();
}

// An idle menu repeats its frame, and the window keeps the picture it has instead of being
// sent the same one again: what changes after the idle stretch must still show, and so
// must the picture when the window comes back after being hidden.
TEST_F(WindowInputTest, AnIdleWindowShowsWhatChangesAndRepaintsWhenShownAgain)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(drive(press("space"), reachesState(2))) << lastSeen();
    ASSERT_TRUE(drive(mouseTo(200, 150), cursorAt(200, 150))) << lastSeen();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    int width = 0, height = 0;
    const std::vector<uint32_t> before = shownPixels(width, height);
    ASSERT_EQ(width, 800) << "cannot read the window's pixels with xwd";
    ASSERT_EQ(height, 600);

    ASSERT_TRUE(drive(mouseTo(600, 450), cursorAt(600, 450))) << lastSeen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<uint32_t> after = shownPixels(width, height);
    ASSERT_EQ(after.size(), before.size());
    auto changedAround = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int cx, int cy) {
        int changed = 0;
        for (int y = std::max(0, cy - 8); y < std::min(600, cy + 40); ++y)
            for (int x = std::max(0, cx - 8); x < std::min(800, cx + 40); ++x)
                changed += a[size_t(y) * 800 + size_t(x)] != b[size_t(y) * 800 + size_t(x)];
        return changed;
    };
    EXPECT_GT(changedAround(before, after, 600, 450), 50) << "the cursor does not show where it went";
    EXPECT_GT(changedAround(before, after, 200, 150), 50) << "the cursor still shows where it was";

    // Hidden and shown again, the window's contents are the X server's to lose.
    run("xdotool windowunmap --sync " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run("xdotool windowmap --sync " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<uint32_t> shownAgain = shownPixels(width, height);
    ASSERT_EQ(shownAgain.size(), after.size());
    size_t differ = 0;
    for (size_t i = 0; i < after.size(); ++i)
        differ += shownAgain[i] != after[i];
    EXPECT_EQ(differ, 0u) << "the picture did not come back whole";
}

TEST_F(WindowInputTest, LosingTheFocusDuringALevelOpensThePauseMenu)
{
    launch({ "--start", "37" });
    ASSERT_FALSE(HasFatalFailure());
    bringToFront();
    // Generous waits: on a loaded machine the level's load and the window manager's
    // answer can each take seconds, and a wait that is met returns at once.
    ASSERT_TRUE(waitFor(fieldIs("focus", "true"), 20)) << lastSeen();
    EXPECT_EQ(traceField(traceLines().back(), "paused"), "false");
    std::string root = capture("xwininfo -root | awk '/Window id/ {print $4}'");
    EXPECT_TRUE(drive("windowfocus " + root, fieldIs("focus", "false"))) << lastSeen();
    EXPECT_TRUE(waitFor(fieldIs("paused", "true"), 20)) << lastSeen();
    bringToFront();
    EXPECT_TRUE(waitFor(fieldIs("focus", "true"), 20)) << lastSeen();
    EXPECT_EQ(traceField(traceLines().back(), "paused"), "true") << "the pause menu waits for the player";
}

} // namespace
