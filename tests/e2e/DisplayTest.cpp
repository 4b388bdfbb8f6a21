#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer {};
        while (fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

bool haveDisplayTools()
{
    return std::getenv("DISPLAY") && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

// A real window on a real (virtual) X display, the way a player starts the game.
TEST(DisplayTest, TheWindowedGameOpensA800By600WindowTitledTobrin)
{
    if (!haveDisplayTools())
        GTEST_SKIP() << "needs DISPLAY and xdotool (./run-tests starts Xvfb)";
    // Window tests share the one display: take turns with them.
    std::string lockPath
        = (std::filesystem::temp_directory_path() / "tobrin-display").string() + std::getenv("DISPLAY");
    int displayLock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
    if (displayLock >= 0)
        flock(displayLock, LOCK_EX);
    // A save folder of its own: a windowed game would otherwise use the player's.
    const std::string saves
        = (std::filesystem::temp_directory_path() / ("tobrin-display-saves-" + std::to_string(getpid()))).string();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(TOBRIN_SOURCE_DIR) != 0)
            _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // No frame limit: the game stays open until the test has looked at its window.
        execl(TOBRIN_BINARY, TOBRIN_BINARY, "--windowed", "--save-dir", saves.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // SDL may replace the window it first maps while it sets up its renderer, so a window
    // found by the search can be gone by the next read: search again until one answers.
    std::string window;
    std::string name;
    std::string geometry;
    for (int attempt = 0; attempt < 200 && geometry.find("Geometry: 800x600") == std::string::npos; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Ours by its process id: another game's window may carry the same title.
        window = capture("xdotool search --all --onlyvisible --pid " + std::to_string(pid)
            + " --name '^Tobrin$' 2>/dev/null | head -n 1");
        if (window.empty())
            continue;
        name = capture("xdotool getwindowname " + window + " 2>/dev/null");
        geometry = capture("xdotool getwindowgeometry " + window + " 2>/dev/null");
    }
    if (window.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (displayLock >= 0)
            close(displayLock);
        FAIL() << "no window named Tobrin appeared";
    }
    EXPECT_EQ(name, "Tobrin");
    EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;

    // Closed the way the window system closes it (SDL turns SIGTERM into a quit event), so
    // the game ends through its own loop.
    kill(pid, SIGTERM);
    int status = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (attempt == 199) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (displayLock >= 0)
                close(displayLock);
            FAIL() << "the game did not end when closed";
        }
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::filesystem::remove_all(saves);
    if (displayLock >= 0)
        close(displayLock);
}

} // namespace
