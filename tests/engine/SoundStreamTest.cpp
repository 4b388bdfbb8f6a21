#include "engine/platform/SoundStream.h"
#include "engine/AudioFixtures.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundMp3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace {

using namespace platform;
using Pcm = std::vector<int16_t>;

std::shared_ptr<const std::vector<uint8_t>> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<const std::vector<uint8_t>>(
        std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using SystemPtr = std::unique_ptr<SoundSystem, int (*)(SoundSystem*)>;

SystemPtr deviceSystem()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness() = HarnessOptions {};
    SoundSystem* system = nullptr;
    SoundSystem::create(&system);
    SystemPtr owner(system, [](SoundSystem* s) { return s->release(); });
    if (owner->init(4) != SOUND_OK)
        owner.reset();
    return owner;
}

// The left channel's largest step between neighbours inside a pass (away from the edges,
// where the encoder's filters ring), and the step from its last sample back to its first.
struct Seam {
    int inside = 0;
    int across = 0;
};

Seam seamOf(const Pcm& pass)
{
    const auto frames = long(pass.size() / 2);
    auto left = [&](long i) { return int(pass[size_t(2 * i)]); };
    Seam seam;
    for (long i = 2000; i + 2000 < frames; ++i)
        seam.inside = std::max(seam.inside, std::abs(left(i + 1) - left(i)));
    seam.across = std::abs(left(0) - left(frames - 1));
    return seam;
}

class Mp3StreamTest : public ::testing::TestWithParam<int> {
protected:
    std::string file() const { return audioFixture("loop-" + std::to_string(GetParam()) + ".mp3"); }
};

// Read in pieces that never line up with a pass, a looping stream gives the same pass
// over and over, each exactly the decoded length, joined without a gap or a jump; at the
// output's own rate it is the whole-file decode sample for sample.
TEST_P(Mp3StreamTest, LoopsPassForPassAsTheWholeDecodeDoes)
{
    SystemPtr system = deviceSystem();
    ASSERT_TRUE(system);
    Sound* whole = nullptr;
    ASSERT_EQ(system->createSound(file(), SOUND_LOOP_NORMAL, &whole), SOUND_OK);
    ASSERT_FALSE(whole->streamed());
    const Pcm decoded = whole->samples();

    auto bytes = readBytes(file());
    const Mp3Layout layout = readMp3Layout(*bytes);
    std::unique_ptr<Mp3Stream> stream = Mp3Stream::open(bytes, layout, 44100, 2, true);
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->lengthFrames(), 22050);
    ASSERT_EQ(decoded.size(), 2u * 22050);

    Pcm played(2 * 22050 * 5 / 2);
    for (size_t at = 0; at < played.size() / 2;) {
        const size_t piece = std::min<size_t>(1021, played.size() / 2 - at);
        stream->read(played.data() + 2 * at, piece);
        at += piece;
    }
    EXPECT_FALSE(stream->ended());
    const Pcm first(played.begin(), played.begin() + 2 * 22050);
    const Pcm second(played.begin() + 2 * 22050, played.begin() + 4 * 22050);
    EXPECT_TRUE(first == second) << "every pass starts afresh";
    EXPECT_TRUE(std::equal(played.begin() + 4 * 22050, played.end(), first.begin()));
    if (GetParam() == 44100) {
        EXPECT_TRUE(first == decoded) << "nothing to resample: the same samples";
    }

    const Seam seam = seamOf(first);
    EXPECT_LE(seam.across, seam.inside * 5 / 4) << "seam " << seam.across << " inside " << seam.inside;
    int quietRun = 0, longestQuiet = 0;
    for (size_t i = 0; i < first.size(); i += 2) {
        quietRun = std::abs(first[i]) < 200 ? quietRun + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    EXPECT_LE(longestQuiet, GetParam() == 44100 || GetParam() == 22050 ? 1 : 8) << "a run of silence is a gap";
}

INSTANTIATE_TEST_SUITE_P(Rates, Mp3StreamTest, ::testing::Values(44100, 22050, 48000, 32000),
    [](const auto& info) { return std::to_string(info.param); });

// A stream that does not loop ends with its music and gives silence from there on.
TEST(Mp3StreamEndTest, AStreamThatDoesNotLoopEndsWithSilence)
{
    auto bytes = readBytes(audioFixture("loop-44100.mp3"));
    std::unique_ptr<Mp3Stream> stream = Mp3Stream::open(bytes, readMp3Layout(*bytes), 44100, 2, false);
    ASSERT_TRUE(stream);
    Pcm out(2 * 22050, 1);
    stream->read(out.data(), 22050);
    EXPECT_FALSE(stream->ended()) << "the last frame is still music";
    Pcm after(2 * 500, 1);
    stream->read(after.data(), 500);
    EXPECT_TRUE(stream->ended());
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t s) { return s == 0; }));

    const std::vector<uint8_t> noise(4096, 0x55);
    EXPECT_FALSE(
        Mp3Stream::open(std::make_shared<const std::vector<uint8_t>>(noise), readMp3Layout(noise), 44100, 2, false))
        << "no MP3 frame in it";
}

// On the running mixer: a streamed voice plays in its group at its group's volume, a
// looping one keeps playing, one that does not loop ends about when its music does, and
// releasing a sound mid-play stops its voice (the mixer's thread is inside the stream
// all the while: the sanitizers watch that).
TEST(Mp3StreamEndTest, StreamedVoicesPlayInTheirGroupsAndEnd)
{
    SystemPtr system = deviceSystem();
    ASSERT_TRUE(system);
    Sound* once = nullptr;
    Sound* looped = nullptr;
    ASSERT_EQ(
        system->createSound(audioFixture("loop-44100.mp3"), SOUND_LOOP_OFF | SOUND_CREATESTREAM, &once), SOUND_OK);
    ASSERT_EQ(
        system->createSound(audioFixture("loop-22050.mp3"), SOUND_LOOP_NORMAL | SOUND_CREATESTREAM, &looped), SOUND_OK);
    EXPECT_TRUE(once->streamed());
    EXPECT_EQ(once->lengthFrames(), 22050);
    EXPECT_EQ(looped->lengthFrames(), 22050);

    SoundGroup* music = nullptr;
    ASSERT_EQ(system->createGroup("music", &music), SOUND_OK);
    music->setVolume(0.5f);
    Voice onceVoice, loopVoice;
    ASSERT_EQ(system->playSound(once, false, &onceVoice), SOUND_OK);
    ASSERT_EQ(system->playSound(looped, true, &loopVoice), SOUND_OK);
    ASSERT_EQ(system->setVoiceGroup(loopVoice, music), SOUND_OK);
    ASSERT_EQ(system->setVoicePaused(loopVoice, false), SOUND_OK);
    EXPECT_EQ(system->voiceState(loopVoice.index).mixerVolume, 64);

    const auto start = std::chrono::steady_clock::now();
    while (system->voiceState(onceVoice.index).playing
        && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(system->voiceState(onceVoice.index).playing);
    EXPECT_GE(took, 0.4) << "half a second of music";
    EXPECT_TRUE(system->voiceState(loopVoice.index).playing) << "the loop goes round";
    EXPECT_EQ(system->playingVoices(), 1);

    EXPECT_EQ(looped->release(), SOUND_OK);
    EXPECT_EQ(system->playingVoices(), 0);
    EXPECT_EQ(once->release(), SOUND_OK);
}

} // namespace
