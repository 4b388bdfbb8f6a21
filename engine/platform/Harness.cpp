/*
 * Holds the run's shared harness state: one options object, the current frame number, and the
 * messages and sounds noted since the last take, each take handing its list over and leaving it
 * empty. The seed comes from the option first, otherwise a fixed value when headless, otherwise
 * the clock.
 */
#include "engine/platform/Harness.h"

#include <ctime>

namespace platform {
namespace {

long long frameNumber = 0;
std::vector<std::string> messages;
std::vector<std::string> sounds;

} // namespace

HarnessOptions& harness()
{
    static HarnessOptions options;
    return options;
}

long long currentFrame()
{
    return frameNumber;
}

void setCurrentFrame(long long frame)
{
    frameNumber = frame;
}

void noteMessage(const std::string& text)
{
    messages.push_back(text);
}

void noteSoundStarted(const std::string& fileName)
{
    sounds.push_back(fileName);
}

std::vector<std::string> takeNotedMessages()
{
    // Swapping in an empty list means each take returns only what was noted after the previous
    // one.
    return std::exchange(messages, {});
}

std::vector<std::string> takeNotedSounds()
{
    return std::exchange(sounds, {});
}

uint32_t randomSeed()
{
    const HarnessOptions& options = harness();
    if (options.seed)
        return *options.seed;
    // A fixed seed makes headless runs without --seed repeat the same random sequence.
    if (options.headless)
        return 1;
    return static_cast<uint32_t>(std::time(nullptr));
}

} // namespace platform
