/*
 * Keeps an in-memory list of frame starts, written out on request. theLog reads TOBRIN_FRAME_LOG
 * on its first call; unset or empty, it stays null and both functions do nothing. noteFrameStart
 * appends the frame number with monotonic and thread CPU times. writeFrameLog overwrites the file
 * with every entry and empties the list.
 */
#include "engine/platform/FrameLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Entry {
    long long frame;
    int64_t wall;
    int64_t cpu;
};

struct FrameLog {
    std::string path;
    std::vector<Entry> entries;
};

int64_t read(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    // In nanoseconds: 2 s and 500 ns give 2000000500.
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

FrameLog* theLog()
{
    static FrameLog* log = [] {
        const char* path = std::getenv("TOBRIN_FRAME_LOG");
        if (!path || !*path)
            return static_cast<FrameLog*>(nullptr);
        auto* made = new FrameLog { path, {} };
        // Growing the record must not show up as a slow frame in it.
        made->entries.reserve(1 << 16);
        return made;
    }();
    return log;
}

} // namespace

void noteFrameStart(long long frame)
{
    if (FrameLog* log = theLog())
        log->entries.push_back({ frame, read(CLOCK_MONOTONIC), read(CLOCK_THREAD_CPUTIME_ID) });
}

void writeFrameLog()
{
    FrameLog* log = theLog();
    if (!log)
        return;
    FILE* out = std::fopen(log->path.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "tobrin: cannot write the frame log %s\n", log->path.c_str());
        return;
    }
    for (const Entry& e : log->entries)
        std::fprintf(out, "%lld %lld %lld\n", e.frame, static_cast<long long>(e.wall), static_cast<long long>(e.cpu));
    std::fclose(out);
    // A later call rewrites the file with only the frames noted since this one.
    log->entries.clear();
}

} // namespace platform
