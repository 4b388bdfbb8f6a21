// Whole frames of the real levels (serve, update, render) as the game runs them headless
// in the software renderer: the player stands at the start while every enemy, Bebo,
// power-up and particle of the level runs. Tells whether the heaviest level keeps to
// 60 frames a second with room to spare.
#include "app/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "game/GameStateManager.h"
#include "level/LevelEntry.h"

#include <benchmark/benchmark.h>

namespace {

// The game's services live for the whole process, as they do in the game.
bool startGame()
{
    static const bool started = [] {
        platform::HarnessOptions& options = platform::harness();
        options.headless = true;
        options.dataDir = TOBRIN_SOURCE_DIR;
        platform::useVirtualClock();
        createAppWindow("Tobrin", 800, 600);
        initServices();
        return gGameStateManager != nullptr;
    }();
    return started;
}

void runFrame()
{
    platform::advanceVirtualClockPast(FRAME_PERIOD);
    mainLoopStep();
}

void BM_LevelFrame(benchmark::State& state)
{
    if (!startGame()) {
        state.SkipWithError("the game's services did not start");
        return;
    }
    const int request = int(state.range(0));
    gGameStateManager->stateId = request;
    gGameStateManager->reentryCallback = entranceForRequest(request);
    // Set-up, then the level's first second, so the loading picture is gone.
    for (int frame = 0; frame < 60; ++frame)
        runFrame();
    for (auto _ : state)
        runFrame();
}

// Setup requests: tutorial, 1-1, 1-2, 2-1, 3-1, 2-2, 3-2.
BENCHMARK(BM_LevelFrame)->Arg(25)->Arg(37)->Arg(27)->Arg(31)->Arg(35)->Arg(29)->Arg(33)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
