#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How this run is driven: the command-line options that change where input comes from,
// where frames go and what is reported. Set once at start-up, read everywhere below.
namespace platform {

struct HarnessOptions {
    bool windowed = false;
    bool fullscreen = false;
    bool headless = false;
    bool noRender = false;
    std::optional<long long> frames;
    std::optional<uint32_t> seed;
    std::string scriptFile;
    std::string recordFile;
    std::string traceFile;
    std::vector<std::pair<long long, std::string>> screenshots;
    std::string dataDir; // empty: not chosen yet, read as the working directory
    std::string saveDir; // empty: "assets\\saves" below dataDir
    std::string configDir;
    int startRequest = 1;
};

HarnessOptions& harness();

// The frame about to run (frames are numbered from 0). The scripted input and the trace
// key their events by it.
long long currentFrame();
void setCurrentFrame(long long frame);

// What the trace reports per frame besides the game's own fields.
void noteMessage(const std::string& text);
void noteSoundStarted(const std::string& fileName);
std::vector<std::string> takeNotedMessages();
std::vector<std::string> takeNotedSounds();

// The seed for the game's random generators: --seed, 1 when headless, else the time.
uint32_t randomSeed();

} // namespace platform
