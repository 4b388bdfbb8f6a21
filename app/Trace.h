#pragma once
#include <cstdio>
#include <string>

// One JSON object per frame, written after the frame's render, so tests and tools can
// follow a run from outside.
class cTrace {
public:
    cTrace() = default;
    ~cTrace();
    cTrace(const cTrace&) = delete;
    cTrace& operator=(const cTrace&) = delete;

    // "-" is standard output.
    bool open(const std::string& path, std::string& error);
    void writeFrame(long long frame);

    // The line for a frame, from the services as they stand.
    static std::string formatFrame(long long frame);

private:
    FILE* out = nullptr;
    bool ownsFile = false;
};
