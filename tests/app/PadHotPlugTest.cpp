#include "actors/Player.h"
#include "app/App.h"
#include "engine/AudioFixtures.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/VirtualPad.h"
#include "engine/platform/Window.h"
#include "game/GameStateManager.h"
#include "level/LevelEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game in this process with a real window on the test display, so its pads come from
// SDL's game-controller API, where a virtual pad can be plugged in and pulled out. The
// clock is virtual: each step runs one frame, however loaded the machine is.
class PadHotPlugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs DISPLAY and xdotool (./run-tests starts Xvfb)";
        // Window tests take turns on the display: they move the one focus.
        std::string lockPath = (fs::temp_directory_path() / "tobrin-display").string() + std::getenv("DISPLAY");
        displayLock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
        if (displayLock >= 0)
            flock(displayLock, LOCK_EX);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        folder = fs::temp_directory_path() / ("tobrin-hotplug-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The game's own assets, with test sounds where this tree has none.
        std::string dataDir = TOBRIN_SOURCE_DIR;
        if (!fs::exists(dataDir + "/assets/audio/Explode.wav")) {
            ownDataDir = makeAudioTree();
            for (const auto& entry : fs::directory_iterator(fs::path(TOBRIN_SOURCE_DIR) / "assets"))
                if (entry.path().filename() != "audio")
                    fs::create_directory_symlink(
                        entry.path(), fs::path(ownDataDir) / "assets" / entry.path().filename());
            dataDir = ownDataDir;
        }
        platform::harness() = platform::HarnessOptions {};
        platform::harness().windowed = true;
        platform::harness().dataDir = dataDir;
        platform::harness().saveDir = (folder / "saves").string();
        platform::harness().configDir = (folder / "config").string();
        platform::useVirtualClock();
        started = true;
    }

    void TearDown() override
    {
        for (int pad : pads)
            platform::unplugVirtualPad(pad);
        if (started) {
            shutdownServices();
            platform::destroyWindow(mainWindow);
            mainWindow = nullptr;
            platform::stopWindowSystem();
        }
        if (!ownDataDir.empty())
            fs::remove_all(ownDataDir);
        if (!folder.empty())
            fs::remove_all(folder);
        if (displayLock >= 0)
            close(displayLock);
    }

    void runFrames(int count)
    {
        for (long long until = framesRun() + count; framesRun() < until && appRunning;) {
            platform::advanceVirtualClockPast(FRAME_PERIOD);
            mainLoopStep();
        }
    }

    int plug()
    {
        int pad = platform::plugVirtualPad();
        if (pad >= 0)
            pads.push_back(pad);
        return pad;
    }

    void unplug(int pad)
    {
        platform::unplugVirtualPad(pad);
        pads.erase(std::remove(pads.begin(), pads.end(), pad), pads.end());
    }

    float playerX() const { return gGameStateManager->player ? gGameStateManager->player->getX() : 0.0f; }

    fs::path folder;
    std::string ownDataDir;
    std::vector<int> pads;
    bool started = false;
    int displayLock = -1;
};

TEST_F(PadHotPlugTest, APadPulledOutMidLevelLetsGoAndANewOneDrivesThePlayer)
{
    ASSERT_TRUE(createAppWindow("Tobrin", 800, 600));
    initServices();
    ASSERT_TRUE(appRunning);
    gGameStateManager->stateId = 37;
    gGameStateManager->reentryCallback = entranceForRequest(37);
    // The game reads its devices only while its window has the keyboard focus. On a loaded
    // machine the window may not be shown yet, or the focus not arrived, after a few frames.
    const std::string focus = "xdotool search --all --onlyvisible --pid " + std::to_string(getpid())
        + " --name '^Tobrin$' windowfocus --sync >/dev/null 2>&1";
    for (int attempt = 0; attempt < 50 && platform::acquireKeyboard() != platform::DeviceStatus::Ok; ++attempt) {
        runFrames(2);
        std::system(focus.c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        runFrames(2);
    }
    ASSERT_EQ(platform::acquireKeyboard(), platform::DeviceStatus::Ok) << "the window never had the focus";
    runFrames(5);
    ASSERT_NE(gGameStateManager->player, nullptr) << "level 1-1 is running";
    ASSERT_FALSE(gGameStateManager->paused);

    int first = plug();
    if (first < 0)
        GTEST_SKIP() << "SDL cannot make a virtual joystick here";
    platform::setVirtualPadButton(first, platform::PAD_DPRIGHT, true);
    float start = playerX();
    runFrames(30);
    ASSERT_GT(playerX(), start + 20.0f) << "the first pad walks right";

    // Pulled out with the d-pad still held: nothing keeps walking for it.
    unplug(first);
    runFrames(10);
    float stopped = playerX();
    runFrames(30);
    EXPECT_EQ(playerX(), stopped) << "no direction stuck once the pad is gone";
    EXPECT_EQ(gGameStateManager->player->velocity.x, 0.0f);
    EXPECT_FALSE(gGameStateManager->paused) << "the level goes on";
    EXPECT_EQ(gGameStateManager->stateId, 36) << "still in the level";

    int second = plug();
    ASSERT_GE(second, 0);
    platform::setVirtualPadButton(second, platform::PAD_DPLEFT, true);
    runFrames(30);
    EXPECT_LT(playerX(), stopped - 20.0f) << "the new pad walks left";
    platform::setVirtualPadButton(second, platform::PAD_DPLEFT, false);
    runFrames(10);
    float let = playerX();
    runFrames(10);
    EXPECT_EQ(playerX(), let) << "and lets go when released";
}

} // namespace
