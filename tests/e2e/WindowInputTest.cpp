#include "engine/AudioFixtures.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
        if (!ownDataDir.empty())
            fs::remove_all(ownDataDir);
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

    void launch()
    {
        pid = fork();
        if (pid == 0) {
            if (chdir(TOBRIN_SOURCE_DIR) != 0)
                _exit(126);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            // A save folder of its own: a windowed game would otherwise use the player's.
            std::string saves = tracePath + ".saves";
            execl(TOBRIN_BINARY, TOBRIN_BINARY, "--windowed", "--trace", tracePath.c_str(), "--data-dir",
                dataDir.c_str(), "--save-dir", saves.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        for (auto until = Clock::now() + std::chrono::seconds(15); window.empty() && Clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // Ours by its process id: another test's window may carry the same title.
            window = capture("xdotool search --all --onlyvisible --pid " + std::to_string(pid)
                + " --name '^Tobrin$' 2>/dev/null | head -n 1");
        }
        ASSERT_FALSE(window.empty()) << "no window named Tobrin appeared";
        ASSERT_TRUE(waitFor([](const Lines& lines) { return lines.size() >= 3; }, 10)) << "no frames traced";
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

    // Does `action` (an xdotool command) until the trace shows its effect.
    bool drive(const std::string& action, const std::function<bool(const Lines&)>& seen)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            bringToFront();
            run("xdotool " + action);
            if (waitFor(seen, 3))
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
        for (auto until = Clock::now() + std::chrono::seconds(seconds); Clock::now() < until;) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    std::string dataDir;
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

    // Escape on the main menu quits, as closing the window does.
    bringToFront();
    run("xdotool " + press("Escape"));
    EXPECT_EQ(waitForExit(10), 0) << "Escape on the main menu did not end the game";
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

} // namespace
