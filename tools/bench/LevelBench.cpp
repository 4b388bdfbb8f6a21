// Whole frames of the real levels (serve, update, render) as the game runs them headless
// in the software renderer: the player stands at the start while every enemy, Bebo,
// power-up and particle of the level runs. Tells whether the heaviest level keeps to
// 60 frames a second with room to spare.
#include "app/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "game/GameStateManager.h"
#include "level/LevelEntry.h"
#include "level/StateIds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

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

// Wall time of one frame in milliseconds; the virtual clock stands still meanwhile.
double timedFrame()
{
    const auto begin = std::chrono::steady_clock::now();
    runFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    const auto at = std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void requestLevel(int request)
{
    gGameStateManager->stateId = request;
    gGameStateManager->reentryCallback = entranceForRequest(request);
}

void BM_LevelFrame(benchmark::State& state)
{
    if (!startGame()) {
        state.SkipWithError("the game's services did not start");
        return;
    }
    requestLevel(int(state.range(0)));
    // Set-up, then the level's first second, so the loading picture is gone.
    for (int frame = 0; frame < 60; ++frame)
        runFrame();
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(timedFrame());
    state.counters["p50_ms"] = percentile(times, 0.50);
    state.counters["p99_ms"] = percentile(times, 0.99);
}

// A level's request served to its first frame drawn: the setup with every image, sound
// and the music it loads, then that frame's update and render. Each load starts from the
// main menu, as a player's does.
void measureLoads(benchmark::State& state)
{
    if (!startGame()) {
        state.SkipWithError("the game's services did not start");
        return;
    }
    const int request = int(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        requestLevel(requestFor(STATE_MAIN_MENU));
        runFrame();
        runFrame();
        requestLevel(request);
        state.ResumeTiming();
        times.push_back(timedFrame());
    }
    state.counters["p50_ms"] = percentile(times, 0.50);
}

// Loads after the first: what the game kept from the earlier ones is reused.
void BM_LevelLoad(benchmark::State& state)
{
    measureLoads(state);
}

// A level's first load in the process, with none of the level's pictures decoded before.
// One iteration, as there is only one first time: run one level per process (perf-report
// does).
void BM_LevelFirstLoad(benchmark::State& state)
{
    measureLoads(state);
}

// The same, after two seconds on the main menu: the time a player reads it, in which the
// pictures every level shares decode and become textures, a frame at a time.
void BM_LevelFirstLoadAfterMenu(benchmark::State& state)
{
    if (!startGame()) {
        state.SkipWithError("the game's services did not start");
        return;
    }
    requestLevel(requestFor(STATE_MAIN_MENU));
    const auto idleUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < idleUntil) {
        runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    const int request = int(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        requestLevel(request);
        times.push_back(timedFrame());
    }
    state.counters["p50_ms"] = percentile(times, 0.50);
}

// Setup requests: tutorial, 1-1, 1-2, 2-1, 3-1, 2-2, 3-2.
void everyLevel(benchmark::internal::Benchmark* levels)
{
    for (int request : { 25, 37, 27, 31, 35, 29, 33 })
        levels->Arg(request);
}

BENCHMARK(BM_LevelFrame)->Apply(everyLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad)->Apply(everyLevel)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LevelFirstLoad)->Apply(everyLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LevelFirstLoadAfterMenu)->Apply(everyLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
