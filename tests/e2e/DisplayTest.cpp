#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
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
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(TOBRIN_SOURCE_DIR) != 0)
            _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(TOBRIN_BINARY, TOBRIN_BINARY, "--windowed", "--frames", "240", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string window;
    for (int attempt = 0; attempt < 100 && window.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = capture("xdotool search --sync --onlyvisible --name '^Tobrin$' 2>/dev/null | head -n 1");
    }
    ASSERT_FALSE(window.empty()) << "no window named Tobrin appeared";
    EXPECT_EQ(capture("xdotool getwindowname " + window), "Tobrin");
    std::string geometry = capture("xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;

    int status = 0;
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (attempt == 599) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the game did not end after its frames";
        }
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
