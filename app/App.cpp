/*
 * Holds the global services and the fixed-rate frame loop. runGame parses the options, settles
 * locations, starts the optional input script, trace and recording, and loads settings. It then
 * makes the window and the services and calls mainLoopStep until appRunning turns false.
 * mainLoopStep drains window events and sleeps until a frame period has passed. It then runs one
 * state-manager frame, and afterFrame keeps settings, writes the trace, takes screenshots and
 * applies the frame limit. Shut-down tears everything down in a fixed order.
 */
#include "app/App.h"

#include "actors/Behaviors.h"
#include "actors/CollisionWorld.h"
#include "actors/Input.h"
#include "app/CommandLine.h"
#include "app/SettingsKeeper.h"
#include "app/Trace.h"
#include "base/Profiler.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameLog.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/Locations.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Window.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "level/LevelEntry.h"

#include <cstdio>

// Null until initServices creates them, and nulled again by shutdownServices.
cInput* gInput = nullptr;
cAudio* gAudio = nullptr;
cGraphics* gGraphics = nullptr;
cButtonManager* gButtonManager = nullptr;
cGameStateManager* gGameStateManager = nullptr;
cCollisionWorld* gCollisionWorld = nullptr;
bool appRunning = false;

platform::Window* mainWindow = nullptr;
cTimer* frameTimer = nullptr;

namespace {

// Index of the frame being run: afterFrame uses it for the trace and screenshots before
// incrementing it, so the first frame is 0.
long long frameCount = 0;
// Enough for any burst a person can make between two frames, few enough that a flood of
// events cannot hold a frame back.
constexpr int kMaxEventsPerTurn = 1000;
cTrace* trace = nullptr;

// Nulling after delete makes later checks such as `if (gGraphics)` see the service as gone.
template <typename T> void destroy(T*& service)
{
    delete service;
    service = nullptr;
}

// What the window system's destroy message does: the loop ends at its next turn.
void onWindowClosed()
{
    appRunning = false;
}

void afterFrame()
{
    const platform::HarnessOptions& options = platform::harness();
    keepGameSettings();
    if (trace)
        trace->writeFrame(frameCount);
    for (const auto& [frame, file] : options.screenshots)
        if (frame == frameCount && gGraphics)
            gGraphics->saveScreenshot(file);
    ++frameCount;
    // With frames set to 3, frameCount reaches 3 after frames 0, 1 and 2, so exactly three frames
    // run.
    if (options.frames && frameCount >= *options.frames)
        appRunning = false;
}

// Counter ticks from now until the frame timer, reading `elapsed` now, passes the period.
int64_t ticksUntilDue(float elapsed)
{
    // With a period of about 0.016667 s, 0.010 s elapsed and a 10,000,000 Hz counter, 0.006667 s
    // gives 66,666 ticks after truncation, plus 1 makes 66,667, so the wait ends past the period
    // rather than short of it.
    const double remaining = static_cast<double>(FRAME_PERIOD) - static_cast<double>(elapsed);
    return static_cast<int64_t>(remaining * static_cast<double>(platform::counterFrequency())) + 1;
}

} // namespace

void showError(const char* text, const char* caption)
{
    platform::showMessageBox(text, caption);
}

void missingCallback()
{
    showError("Callback function not set.");
}

long long framesRun()
{
    return frameCount;
}

bool createAppWindow(const char* title, int width, int height)
{
    if (!platform::startWindowSystem())
        return false;
    mainWindow = platform::createWindow(title, width, height);
    return mainWindow != nullptr;
}

// Each failure shows a message and returns with appRunning still false, so runGame's loop never
// starts. Services made before the failure are still deleted by shutdownServices, and later ones
// stay null.
void initServices()
{
    appRunning = false;

    gInput = new cInput();
    if (gInput->init(mainWindow) < 0) {
        showError("DirectInput did not initialize.");
        return;
    }
    gAudio = new cAudio();
    if (gAudio->init() < 0) {
        showError("FMOD did not initialize.");
        return;
    }
    gGraphics = new cGraphics();
    if (gGraphics->init(mainWindow) < 0) {
        showError("Direct3D did not initialize.");
        return;
    }
    frameTimer = gGraphics->getFrameTimer();
    gButtonManager = new cButtonManager(gGraphics);
    gGameStateManager = new cGameStateManager(gGraphics->getSpriteManager());
    gCollisionWorld = new cCollisionWorld();
    // Behaviours get the graphics service's texture and animation managers; shutdownServices
    // disconnects them before gGraphics is deleted.
    cBehaviors::connect(gGraphics->getTextureManager(), gGraphics->getAnimationManager());

    appRunning = true;
    frameTimer->lap();
}

void mainLoopStep()
{
    // Every pending event: the loop sleeps between frames, so taking one a turn would let
    // mouse motion fall behind by hundreds of frames.
    for (int taken = 0; taken < kMaxEventsPerTurn; ++taken) {
        const platform::WindowEvent event = platform::pollOneEvent();
        if (event == platform::WindowEvent::None)
            break;
        if (event == platform::WindowEvent::Closed)
            onWindowClosed();
    }

    const float elapsed = frameTimer->elapsed();
    // Not yet due: sleep until just past the period and return, so a later call runs the frame.
    // After a close event appRunning is false, so there is no sleep and the loop can end.
    if (!(elapsed > FRAME_PERIOD)) {
        if (appRunning)
            platform::waitUntil(platform::counterNow() + ticksUntilDue(elapsed));
        return;
    }

    // Frames start one period apart whatever their work took, and the next frame's movement
    // is scaled by the whole time from this start to its own.
    const int64_t frameStart = platform::counterNow();
    platform::noteFrameStart(frameCount);
    platform::setCurrentFrame(frameCount);
    {
        cProfileScope section(SECTION_MAIN_LOOP);
        // A requested state is set up before it is updated and rendered in the same frame.
        gGameStateManager->setupRequestedState();
        gGameStateManager->update();
        gGameStateManager->render();
        // A setup restarted the timer after its loads; the later restart stands.
        frameTimer->restartFrom(frameStart);
    }
    afterFrame();
}

void shutdownServices()
{
    // The state manager goes first while the other services still exist. frameTimer is nulled
    // right after gGraphics because it came from that service.
    destroy(gGameStateManager);
    cBehaviors::connect(nullptr, nullptr);
    destroy(gInput);
    destroy(gAudio);
    destroy(gGraphics);
    frameTimer = nullptr;
    destroy(gButtonManager);
    destroy(gCollisionWorld);
}

int runGame(int argc, char** argv)
{
    // Exit statuses: 0 when the options only produce output, 2 for bad options, script, trace or
    // recording, 1 when locations cannot be settled.
    CommandLineResult parsed = parseCommandLine(argc, argv, platform::harness());
    if (parsed.action == CommandLineAction::Exit) {
        std::fputs(parsed.output.c_str(), stdout);
        return 0;
    }
    if (parsed.action == CommandLineAction::Fail) {
        std::fprintf(stderr, "tobrin: %s\n", parsed.output.c_str());
        return 2;
    }
    const platform::HarnessOptions& options = platform::harness();
    std::string error;
    // Outlives the services: a headless run's saves go here and vanish with it.
    platform::PrivateFolder privateSaves;
    if (!platform::settleLocations(platform::harness(), privateSaves, error)) {
        platform::reportStartupFailure(error);
        return 1;
    }
    if (!options.scriptFile.empty() && !platform::loadInputScript(options.scriptFile, error)) {
        std::fprintf(stderr, "tobrin: %s\n", error.c_str());
        return 2;
    }
    cTrace traceWriter;
    if (!options.traceFile.empty()) {
        if (!traceWriter.open(options.traceFile, error)) {
            std::fprintf(stderr, "tobrin: %s\n", error.c_str());
            return 2;
        }
        // The trace writer lives on this stack frame, so trace is cleared before runGame returns.
        trace = &traceWriter;
    }
    if (!options.recordFile.empty() && !platform::startRecording(options.recordFile, error)) {
        std::fprintf(stderr, "tobrin: %s\n", error.c_str());
        return 2;
    }
    // Under the virtual clock each loop turn advances past one period, so every mainLoopStep runs
    // a frame instead of sleeping.
    if (options.headless)
        platform::useVirtualClock();

    platform::loadSettings();
    createAppWindow("Tobrin", SCREEN_WIDTH, SCREEN_HEIGHT);
    initServices();
    applySettingsToGame();
    // Null when initServices stopped early.
    if (gGameStateManager) {
        gGameStateManager->stateId = options.startRequest;
        if (Callback entrance = entranceForRequest(options.startRequest))
            gGameStateManager->reentryCallback = entrance;
    }
    // afterFrame checks the limit only after a frame, so a limit of zero or less is caught here
    // before any frame runs.
    if (options.frames && *options.frames <= 0)
        appRunning = false;
    while (appRunning) {
        if (platform::virtualClockActive())
            platform::advanceVirtualClockPast(FRAME_PERIOD);
        mainLoopStep();
    }
    platform::writeFrameLog();
    shutdownServices();
    // Settings are saved after the services are gone. The window comes down after them because
    // they were set up with it.
    platform::saveSettings();

    platform::destroyWindow(mainWindow);
    mainWindow = nullptr;
    platform::stopWindowSystem();
    platform::stopRecording();
    trace = nullptr;
    return 0;
}
