#include "engine/AudioFixtures.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundMp3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using namespace platform;

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A sound system of its own, on the dummy output or headless.
class SoundLayerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness() = HarnessOptions {};
        harness().headless = GetParam();
        dataDir = makeAudioTree();
        audioDir = dataDir + "/assets/audio/";
        ASSERT_EQ(SoundSystem::create(&system), SOUND_OK);
    }
    void TearDown() override
    {
        if (system)
            system->release();
        std::filesystem::remove_all(dataDir);
    }

    Sound* load(const std::string& name)
    {
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(audioDir + name, SOUND_HARDWARE, &sound), SOUND_OK) << name;
        return sound;
    }

    std::string dataDir;
    std::string audioDir;
    SoundSystem* system = nullptr;
};

TEST_P(SoundLayerTest, LoadFailuresHaveTheirOwnCodes)
{
    ASSERT_EQ(system->init(32), SOUND_OK);
    std::ofstream(audioDir + "notes.txt") << "not a sound at all";
    const std::string broken("RIFF\x10\0\0\0WAVEfmt garbage", 24);
    std::ofstream(audioDir + "broken.wav", std::ios::binary) << broken;
    std::vector<uint8_t> mp3 = readBytes(audioDir + "jump.mp3");
    std::ofstream(audioDir + "cut.mp3", std::ios::binary).write(reinterpret_cast<const char*>(mp3.data()), 700);

    struct Case {
        std::string file;
        unsigned mode;
        int expected;
    };
    const Case cases[] = {
        { "absent.wav", SOUND_HARDWARE, SOUND_ERR_FILE_NOT_FOUND },
        { "notes.txt", SOUND_HARDWARE, SOUND_ERR_FORMAT },
        { "broken.wav", SOUND_HARDWARE, SOUND_ERR_FILE_BAD },
        { "jump.mp3", SOUND_LOOP_OFF | SOUND_LOOP_NORMAL, SOUND_ERR_INVALID_PARAM },
        { "jump.mp3", 0x4000, SOUND_ERR_INVALID_PARAM },
        { "jump.mp3", SOUND_HARDWARE | SOUND_LOOP_NORMAL, SOUND_OK },
        { "Explode.wav", SOUND_HARDWARE, SOUND_OK },
    };
    for (const Case& c : cases) {
        Sound* sound = reinterpret_cast<Sound*>(1);
        EXPECT_EQ(system->createSound(audioDir + c.file, c.mode, &sound), c.expected) << c.file;
        EXPECT_EQ(sound != nullptr, c.expected == SOUND_OK) << c.file;
    }
    // What is left of a cut-off MP3 is still sound.
    Sound* cut = load("cut.mp3");
    ASSERT_NE(cut, nullptr);
    EXPECT_GT(cut->lengthFrames(), 0);
}

TEST_P(SoundLayerTest, CallsBeforeInitAndOnStaleHandlesAreRefused)
{
    Sound* sound = nullptr;
    SoundGroup* group = nullptr;
    Voice voice;
    EXPECT_EQ(system->createSound(audioDir + "jump.mp3", 0, &sound), SOUND_ERR_NOT_INITIALIZED);
    EXPECT_EQ(system->createGroup("music", &group), SOUND_ERR_NOT_INITIALIZED);
    EXPECT_EQ(system->update(), SOUND_ERR_NOT_INITIALIZED);
    ASSERT_EQ(system->init(32), SOUND_OK);
    EXPECT_EQ(system->init(32), SOUND_ERR_ALREADY_INITIALIZED);
    EXPECT_EQ(system->playSound(nullptr, false, &voice), SOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(system->setVoicePaused(Voice { 3, 99 }, false), SOUND_ERR_INVALID_HANDLE);
    for (int code = SOUND_OK; code <= SOUND_ERR_INTERNAL + 1; ++code)
        EXPECT_GT(std::string(soundErrorString(code)).size(), 5u) << code;
}

// With every voice busy the oldest gives way, and its old handle no longer works.
TEST_P(SoundLayerTest, TheOldestVoiceGivesWayWhenAllAreBusy)
{
    ASSERT_EQ(system->init(2), SOUND_OK);
    Sound* music = load("music.wav");
    Voice a, b, c;
    ASSERT_EQ(system->playSound(music, false, &a), SOUND_OK);
    ASSERT_EQ(system->playSound(music, false, &b), SOUND_OK);
    ASSERT_EQ(system->playSound(music, false, &c), SOUND_OK);
    EXPECT_EQ(c.index, a.index);
    EXPECT_EQ(system->playingVoices(), 2);
    EXPECT_EQ(system->setVoicePaused(a, true), SOUND_ERR_INVALID_HANDLE);
    EXPECT_EQ(system->setVoicePaused(b, true), SOUND_OK);
    EXPECT_TRUE(system->voiceState(b.index).paused);
}

TEST_P(SoundLayerTest, AReleasedGroupHandsItsVoicesAndChildrenToMaster)
{
    ASSERT_EQ(system->init(8), SOUND_OK);
    SoundGroup *master = nullptr, *music = nullptr, *track = nullptr;
    system->getMasterGroup(&master);
    system->createGroup("music", &music);
    system->createGroup("track", &track);
    ASSERT_EQ(music->addGroup(track), SOUND_OK);
    EXPECT_EQ(track->addGroup(music), SOUND_ERR_INVALID_PARAM) << "no cycles";
    EXPECT_EQ(master->release(), SOUND_OK) << "the system keeps its master";

    Voice voice;
    system->playSound(load("music.wav"), true, &voice);
    system->setVoiceGroup(voice, music);
    music->setVolume(0.25f);
    master->setVolume(0.5f);
    EXPECT_FLOAT_EQ(system->voiceState(voice.index).volume, 0.125f);
    EXPECT_TRUE(system->voiceState(voice.index).paused) << "started paused";

    ASSERT_EQ(music->release(), SOUND_OK);
    EXPECT_EQ(track->parent(), master);
    EXPECT_EQ(system->voiceState(voice.index).group, master);
    EXPECT_FLOAT_EQ(system->voiceState(voice.index).volume, 0.5f);
    EXPECT_EQ(system->voiceState(voice.index).mixerVolume, 64);

    ASSERT_EQ(system->setVoiceGroup(voice, track), SOUND_OK);
    ASSERT_EQ(master->stop(), SOUND_OK);
    EXPECT_EQ(system->playingVoices(), 0) << "stopping a group stops the groups under it";
}

INSTANTIATE_TEST_SUITE_P(DeviceAndHeadless, SoundLayerTest, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "Headless" : "Device"; });

// The MP3 fixtures hold half a second of a sine whose period divides the length, so a
// decoder that keeps all of it and adds nothing loops them without a seam.
struct Mp3Case {
    const char* file;
    int rate;
    int delay;
    int longestQuiet; // samples of silence the seam may show
};

void PrintTo(const Mp3Case& c, std::ostream* os)
{
    *os << c.file;
}

class Mp3SeamTest : public ::testing::TestWithParam<Mp3Case> { };

TEST_P(Mp3SeamTest, TheTagGivesTheRealLength)
{
    const Mp3Case& c = GetParam();
    Mp3Layout layout = readMp3Layout(readBytes(audioFixture(c.file)));
    ASSERT_TRUE(layout.valid);
    EXPECT_EQ(layout.sampleRate, c.rate);
    EXPECT_TRUE(layout.hasGaplessInfo);
    EXPECT_EQ(layout.encoderDelay, c.delay);
    EXPECT_EQ(layout.gaplessSamples(), c.rate / 2);
    EXPECT_GT(layout.allSamples(), layout.gaplessSamples());
}

// Decoded through SDL_mixer at the 44.1 kHz output, every rate must come back as exactly
// half a second, and the last sample must lead into the first as smoothly as any two
// neighbours inside the sound do. Unmodified, the resampled ones lose 500 to 1000 samples
// of their end. At 48 and 32 kHz SDL's converter also runs a little short (7 samples in
// half a second, about 400 in a minute), which shows as a few samples of silence at the
// seam; 44.1 kHz files, as all of the game's are, loop sample for sample.
TEST_P(Mp3SeamTest, ALoopDecodesWithoutAGapOrAJump)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness() = HarnessOptions {};
    SoundSystem* system = nullptr;
    ASSERT_EQ(SoundSystem::create(&system), SOUND_OK);
    std::unique_ptr<SoundSystem, int (*)(SoundSystem*)> owner(system, [](SoundSystem* s) { return s->release(); });
    ASSERT_EQ(system->init(4), SOUND_OK);
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(audioFixture(GetParam().file), SOUND_LOOP_NORMAL, &sound), SOUND_OK);
    EXPECT_EQ(sound->sampleRate(), 44100);
    EXPECT_EQ(sound->lengthFrames(), 22050);

    std::vector<int16_t> samples = sound->samples();
    ASSERT_EQ(samples.size(), 2u * 22050);
    auto left = [&](long long i) { return int(samples[size_t(2 * i)]); };
    int largestStep = 0;
    // The edges are where the encoder's filters ring; judge the inside by its middle.
    for (long long i = 2000; i + 2000 < 22050; ++i)
        largestStep = std::max(largestStep, std::abs(left(i + 1) - left(i)));
    int seamStep = std::abs(left(0) - left(22049));
    EXPECT_LE(seamStep, largestStep * 5 / 4) << "seam " << seamStep << " inside " << largestStep;
    int quietRun = 0, longestQuiet = 0;
    for (long long i = 0; i < 22050; ++i) {
        quietRun = std::abs(left(i)) < 200 ? quietRun + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    EXPECT_LE(longestQuiet, GetParam().longestQuiet) << "a run of silence is a gap";
}

INSTANTIATE_TEST_SUITE_P(Rates, Mp3SeamTest,
    ::testing::Values(Mp3Case { "loop-44100.mp3", 44100, 576, 1 }, Mp3Case { "loop-22050.mp3", 22050, 576, 1 },
        Mp3Case { "loop-48000.mp3", 48000, 576, 8 }, Mp3Case { "loop-32000.mp3", 32000, 576, 8 }),
    [](const auto& info) { return std::to_string(info.param.rate); });

} // namespace
