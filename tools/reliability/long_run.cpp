// Long runs: plays one screen for a long stretch of game time in-process, headless, and
// samples what would show a slow leak or drift: resident memory, every instance list,
// the pooled hints' chunks, and the game clock against the frames run.
//   long_run [--start N] [--frames N] [--sample N] [--script FILE] [--render]
// Defaults: level 2-1 (31), one hour of frames (216000), a sample a minute. Input comes
// from a script (tools/reliability/random-play --emit-script makes one), else none. When
// the screen is left (a death too many, the pause menu, the match's end) it is started again.
// Exits 1 when memory grew by more than 1 MB after warm-up or a list grew.
#include "actors/Enemy.h"
#include "actors/Entity.h"
#include "actors/Player.h"
#include "app/App.h"
#include "base/AutoList.h"
#include "base/PoolAllocator.h"
#include "base/Timer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputDevice.h"
#include "game/GameStateManager.h"
#include "level/Collectible.h"
#include "level/Conveyor.h"
#include "level/Floor.h"
#include "level/Hint.h"
#include "level/LevelEntry.h"
#include "level/Trigger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

struct Sample {
    long long frame;
    long rssKb;
    std::vector<size_t> lists;
    int hintChunks;
    double driftMs;
};

std::vector<size_t> listCounts()
{
    return { cAutoList<cEntity>::count(), cAutoList<cEnemy>::count(), cAutoList<cPlayer>::count(),
        cAutoList<cCollectible>::count(), cAutoList<cConveyor>::count(), cAutoList<cFloor>::count(),
        cAutoList<cHint>::count(), cAutoList<cTrigger>::count() };
}

const char* const kListNames[]
    = { "entities", "enemies", "players", "collectibles", "conveyors", "floors", "hints", "triggers" };

} // namespace

int main(int argc, char** argv)
{
    int start = 31;
    long long frames = 216000, every = 3600;
    std::string script;
    bool render = false;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        const bool hasValue = i + 1 < argc;
        if (opt == "--start" && hasValue)
            start = std::atoi(argv[++i]);
        else if (opt == "--frames" && hasValue)
            frames = std::atoll(argv[++i]);
        else if (opt == "--sample" && hasValue)
            every = std::max(1LL, std::atoll(argv[++i]));
        else if (opt == "--script" && hasValue)
            script = argv[++i];
        else if (opt == "--render")
            render = true;
        else {
            std::fprintf(stderr, "usage: long_run [--start N] [--frames N] [--sample N] [--script FILE] [--render]\n");
            return 2;
        }
    }
    platform::HarnessOptions& options = platform::harness();
    options.headless = true;
    options.noRender = !render;
    options.dataDir = TOBRIN_SOURCE_DIR;
    options.seed = 1;
    platform::useVirtualClock();
    std::string error;
    if (!script.empty() && !platform::loadInputScript(script, error)) {
        std::fprintf(stderr, "long_run: %s\n", error.c_str());
        return 2;
    }
    createAppWindow("Tobrin", 800, 600);
    initServices();
    if (!gGameStateManager) {
        std::fprintf(stderr, "long_run: the game's services did not start\n");
        return 1;
    }
    gGameStateManager->stateId = start;
    gGameStateManager->reentryCallback = entranceForRequest(start);

    cTimer clock;
    std::vector<Sample> samples;
    long long restarts = 0;
    std::printf("%10s %8s %8s", "frame", "minutes", "RSS MB");
    for (const char* name : kListNames)
        std::printf(" %12s", name);
    std::printf(" %11s %9s\n", "hint chunks", "drift ms");
    for (long long frame = 0; frame < frames; ++frame) {
        platform::advanceVirtualClockPast(FRAME_PERIOD);
        mainLoopStep();
        // Random input dies, quits through the pause menu or ends the match; a player who
        // keeps at it starts the screen again, which also puts every load and unload under
        // the same watch.
        if (gGameStateManager->stateId != start && gGameStateManager->stateId != start - 1) {
            gGameStateManager->stateId = start;
            gGameStateManager->reentryCallback = entranceForRequest(start);
            ++restarts;
        }
        if ((frame + 1) % every == 0 || frame + 1 == frames) {
            const double expected = double(frame + 1) * FRAME_PERIOD;
            Sample s { frame + 1, residentKb(), listCounts(), cPoolAllocator::chunkCount(sizeof(cHint)),
                (double(clock.elapsed()) - expected) * 1000.0 };
            samples.push_back(s);
            std::printf("%10lld %8.1f %8.2f", s.frame, double(s.frame) / 3600.0, double(s.rssKb) / 1024.0);
            for (size_t n : s.lists)
                std::printf(" %12zu", n);
            std::printf(" %11d %9.3f\n", s.hintChunks, s.driftMs);
            std::fflush(stdout);
        }
    }
    shutdownServices();

    // Warm-up: the first tenth of the run (at least one sample).
    const size_t warm = std::max<size_t>(1, samples.size() / 10);
    long rssWarm = 0;
    std::vector<size_t> listMax(std::size(kListNames), 0);
    for (size_t i = 0; i < warm; ++i) {
        rssWarm = std::max(rssWarm, samples[i].rssKb);
        for (size_t l = 0; l < listMax.size(); ++l)
            listMax[l] = std::max(listMax[l], samples[i].lists[l]);
    }
    long rssPeak = rssWarm;
    bool listGrew = false;
    for (size_t i = warm; i < samples.size(); ++i) {
        rssPeak = std::max(rssPeak, samples[i].rssKb);
        for (size_t l = 0; l < listMax.size(); ++l)
            listGrew = listGrew || samples[i].lists[l] > listMax[l];
    }
    const double growthMb = double(rssPeak - rssWarm) / 1024.0;
    std::printf("resident memory after warm-up: +%.2f MB (limit 1 MB); instance lists %s; final drift %.3f ms; "
                "started again %lld times\n",
        growthMb, listGrew ? "GREW" : "flat", samples.empty() ? 0.0 : samples.back().driftMs, restarts);
    return growthMb <= 1.0 && !listGrew ? 0 : 1;
}
