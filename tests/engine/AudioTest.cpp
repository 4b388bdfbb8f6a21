/*
 * Tests the game-level audio object on top of the platform sound layer. Each parameterised case
 * runs once on SDL_mixer's dummy device and once headless. Cases cover the master/music/sfx group
 * tree, how sound ids are handed out and reused, the fallback to sound 0 (Explode.wav),
 * overlapping voices, volumes multiplied down the group path, silence while minimised, unloading,
 * a missing Explode.wav, headless voices ending by the virtual clock, and the trace line. Harness
 * options and the noted message and sound lists are process-wide, so each test resets the harness
 * and drains both lists before it checks them.
 */
#include "engine/Audio.h"
#include "app/Trace.h"
#include "engine/AudioFixtures.h"
#include "engine/Services.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Harness.h"

#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using platform::SoundSystem;
using platform::VoiceState;

// The message a failed file load reports, as the tests expect to find it among the noted messages.
const char* const MISSING_FILE = "FMOD error! (4) File not found.\n";

// Every case runs twice: with SDL_mixer on its dummy output (real decoding, real mixer
// channels) and headless (no device, the books only). Both must tell the same story.
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // An overwrite flag of 0 keeps any audio driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The harness is reset so options from an earlier test do not carry over, then pointed at
        // this test's fresh data folder.
        platform::harness() = platform::HarnessOptions {};
        platform::harness().headless = GetParam();
        dataDir = makeAudioTree();
        platform::harness().dataDir = dataDir;
        // Both lists are drained so each test sees only what it caused itself.
        platform::takeNotedMessages();
        platform::takeNotedSounds();
    }
    void TearDown() override
    {
        // The audio object is destroyed before its data folder is removed.
        audio.reset();
        std::filesystem::remove_all(dataDir);
    }

    cAudio& start()
    {
        audio = std::make_unique<cAudio>();
        EXPECT_EQ(audio->init(), S_OK);
        return *audio;
    }

    // The voices now playing the sound with this id.
    std::vector<VoiceState> voicesOf(int id)
    {
        std::vector<VoiceState> found;
        SoundSystem* system = audio->soundSystem();
        // Every voice slot is scanned, and only slots that are playing this id's sound are kept.
        for (int i = 0; i < system->voiceCount(); ++i) {
            VoiceState state = system->voiceState(i);
            if (state.playing && state.sound == audio->soundOf(id))
                found.push_back(state);
        }
        return found;
    }

    std::string dataDir;
    std::unique_ptr<cAudio> audio;
};

TEST_P(AudioTest, InitBuildsTheGroupTreeWithExplodeAsSoundZero)
{
    cAudio& a = start();
    EXPECT_TRUE(platform::takeNotedMessages().empty());
    ASSERT_NE(a.masterGroup, nullptr);
    EXPECT_EQ(a.musicGroup->name(), "music");
    EXPECT_EQ(a.sfxGroup->name(), "sfx");
    EXPECT_EQ(a.musicGroup->parent(), a.masterGroup);
    EXPECT_EQ(a.sfxGroup->parent(), a.masterGroup);
    ASSERT_NE(a.soundOf(0), nullptr);
    EXPECT_EQ(a.groupOf(0)->name(), "Explode.wav");
    EXPECT_EQ(a.groupOf(0)->parent(), a.sfxGroup);
    EXPECT_FALSE(a.soundOf(0)->looping());
    EXPECT_EQ(a.soundSystem()->voiceCount(), 32);

    // With these flags the sound is placed under the music group and loops.
    int music = a.loadSound("music.wav", false, true, cAudio::SOUND_MODE);
    EXPECT_EQ(a.groupOf(music)->parent(), a.musicGroup);
    EXPECT_TRUE(a.soundOf(music)->looping());
}

TEST_P(AudioTest, IdsCountEntriesAndRestartAtOneAfterReleasingAll)
{
    cAudio& a = start();
    // Ids start at 1 because init has already loaded Explode.wav as 0.
    EXPECT_EQ(a.loadSound("music.wav", false, true, cAudio::SOUND_MODE), 1);
    // A failed load reports, returns 0 and still uses up its id.
    EXPECT_EQ(a.loadSound("nothing.mp3", true, false, cAudio::SOUND_MODE), 0);
    EXPECT_EQ(platform::takeNotedMessages(), std::vector<std::string> { MISSING_FILE });
    EXPECT_TRUE(a.hasSound(2));
    // The failed load kept id 2, so this load gets 3.
    EXPECT_EQ(a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE), 3);

    a.releaseAllSounds();
    // Releasing everything leaves only sound 0, so the next load gets id 1 again.
    EXPECT_EQ(a.soundCount(), 1);
    EXPECT_NE(a.soundOf(0), nullptr) << "sound 0 survives";
    EXPECT_EQ(a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE), 1);
    EXPECT_TRUE(platform::takeNotedMessages().empty());
}

TEST_P(AudioTest, AnIdNeverLoadedPlaysExplode)
{
    cAudio& a = start();
    platform::takeNotedSounds();
    // Id 7 was never loaded, -1 is negative and 1 is not yet loaded; each falls back to sound 0.
    for (int id : { 7, -1, 1 }) {
        EXPECT_TRUE(a.play(id)) << id;
        EXPECT_EQ(platform::takeNotedSounds(), std::vector<std::string> { "Explode.wav" }) << id;
    }
    std::vector<VoiceState> explosions = voicesOf(0);
    ASSERT_EQ(explosions.size(), 3u);
    EXPECT_EQ(explosions[0].group, a.groupOf(0));
}

TEST_P(AudioTest, PlayingOneSoundTwiceGivesTwoOverlappingVoices)
{
    cAudio& a = start();
    int jump = a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE);
    ASSERT_EQ(jump, 1);
    EXPECT_TRUE(a.play(jump));
    platform::Voice first = a.lastVoice();
    EXPECT_TRUE(a.play(jump));
    EXPECT_NE(a.lastVoice().index, first.index);
    EXPECT_EQ(voicesOf(jump).size(), 2u);
    EXPECT_EQ(platform::takeNotedSounds(), (std::vector<std::string> { "jump.mp3", "jump.mp3" }));
}

// The volume of a voice is the product along its path (master, music or sfx, the sound's
// own group), and every change reaches voices already playing.
TEST_P(AudioTest, GroupVolumesMultiplyIntoThePlayingVoices)
{
    cAudio& a = start();
    int music = a.loadSound("music.wav", false, true, cAudio::SOUND_MODE);
    ASSERT_TRUE(a.play(music));
    ASSERT_TRUE(a.play(0));

    struct Step {
        platform::SoundGroup* group;
        float volume;
        float musicExpected;
        float explosionExpected;
        const char* what;
    };
    // Each expected value is master × branch × own group. For example, step six gives music 0.3 ×
    // 0.5 × 0.5 = 0.075, and the last step clamps 7 to 1, giving 1 × 1 × 0.5 = 0.5.
    const Step steps[] = {
        { a.masterGroup, 1.0f, 1.0f, 1.0f, "all at full volume" },
        { a.sfxGroup, 0.0f, 1.0f, 0.0f, "effects off silences sound 0 while music plays" },
        { a.masterGroup, 0.3f, 0.3f, 0.0f, "the pause volume scales the music" },
        { a.sfxGroup, 1.0f, 0.3f, 0.3f, "effects back on under the paused master" },
        { a.musicGroup, 0.5f, 0.15f, 0.3f, "the music group scales only the music" },
        { a.groupOf(music), 0.5f, 0.075f, 0.3f, "a sound's own group scales only that sound" },
        { a.masterGroup, 1.0f, 0.25f, 1.0f, "master restored" },
        { a.musicGroup, 7.0f, 0.5f, 1.0f, "volumes above 1 are taken as 1" },
    };
    for (const Step& step : steps) {
        ASSERT_EQ(step.group->setVolume(step.volume), platform::SOUND_OK) << step.what;
        std::vector<VoiceState> musicVoices = voicesOf(music);
        std::vector<VoiceState> explosionVoices = voicesOf(0);
        ASSERT_EQ(musicVoices.size(), 1u) << step.what;
        ASSERT_EQ(explosionVoices.size(), 1u) << step.what;
        EXPECT_NEAR(musicVoices[0].volume, step.musicExpected, 1e-6) << step.what;
        EXPECT_NEAR(explosionVoices[0].volume, step.explosionExpected, 1e-6) << step.what;
        // What the mixer channel itself was set to (read back from SDL_mixer with a device).
        EXPECT_EQ(musicVoices[0].mixerVolume, std::lround(step.musicExpected * 128)) << step.what;
        EXPECT_EQ(explosionVoices[0].mixerVolume, std::lround(step.explosionExpected * 128)) << step.what;
    }
    // The group volume readers match the final steps: master restored to 1, music clamped to 1,
    // sfx back at 1.
    EXPECT_FLOAT_EQ(a.masterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(a.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(a.sfxVolume(), 1.0f);
}

// Minimised, the window hears nothing: every voice plays on at a mixer volume of 0 (so the
// music is in step when the player comes back), and on restore the volumes are as set.
TEST_P(AudioTest, MusicAndEffectsAreSilentWhileTheWindowIsMinimised)
{
    // Headless has no mixer channels, so mixerVolume has nothing to show there.
    if (GetParam())
        GTEST_SKIP() << "headless has no mixer to silence";
    cAudio& a = start();
    int music = a.loadSound("music.wav", false, true, cAudio::SOUND_MODE);
    ASSERT_TRUE(a.play(music));
    ASSERT_TRUE(a.play(0));
    uint8_t keys[256] = {};
    auto mixerVolumes = [&] {
        std::vector<long> volumes;
        for (int id : { music, 0 })
            for (const VoiceState& voice : voicesOf(id))
                volumes.push_back(voice.mixerVolume);
        return volumes;
    };
    ASSERT_EQ(mixerVolumes(), (std::vector<long> { 128, 128 }));

    // What the window's minimise event does; the frame after applies it.
    platform::setMinimisedState(true);
    platform::handleDesktopFrame(keys);
    EXPECT_EQ(mixerVolumes(), (std::vector<long> { 0, 0 }));
    // A sound started or a volume changed while minimised is silent too.
    ASSERT_TRUE(a.play(0));
    a.sfxGroup->setVolume(0.5f);
    // The second explosion adds a third voice, and all three stay at 0.
    EXPECT_EQ(mixerVolumes(), (std::vector<long> { 0, 0, 0 }));
    EXPECT_EQ(voicesOf(music).size(), 1u) << "the music plays on unheard";

    platform::setMinimisedState(false);
    platform::handleDesktopFrame(keys);
    // On restore, music returns to 128 and both explosions follow the sfx volume of 0.5 set while
    // minimised: 0.5 × 128 = 64.
    EXPECT_EQ(mixerVolumes(), (std::vector<long> { 128, 64, 64 }));
}

TEST_P(AudioTest, ReleasingAndUnloadingStopTheirSounds)
{
    cAudio& a = start();
    int music = a.loadSound("music.wav", false, true, cAudio::SOUND_MODE);
    int jump = a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE);
    a.play(music);
    a.play(jump);
    a.play(0);

    a.unloadSound(jump);
    a.unloadSound(42); // nothing there: nothing happens
    EXPECT_FALSE(a.hasSound(jump));
    // Unloading jump stopped its voice, leaving music and the explosion.
    EXPECT_EQ(a.soundSystem()->playingVoices(), 2);

    a.releaseAllSounds();
    EXPECT_EQ(a.soundSystem()->playingVoices(), 1) << "only the explosion goes on";
    EXPECT_EQ(voicesOf(0).size(), 1u);
    EXPECT_TRUE(platform::takeNotedMessages().empty());
}

TEST_P(AudioTest, WithoutExplodeTheGameStillStartsAndReportsWhatFails)
{
    // Explode.wav is removed before init, so loading sound 0 fails.
    std::filesystem::remove(std::filesystem::path(dataDir) / "assets" / "audio" / "Explode.wav");
    cAudio& a = start();
    EXPECT_EQ(platform::takeNotedMessages(), std::vector<std::string> { MISSING_FILE });
    // Id 0 stays taken even though it holds no sound.
    EXPECT_TRUE(a.hasSound(0));
    EXPECT_EQ(a.soundOf(0), nullptr);

    // Id 5 falls back to sound 0, which is empty, so play fails, reports an invalid parameter, and
    // notes nothing as started.
    EXPECT_FALSE(a.play(5)) << "falls back to an empty sound 0";
    EXPECT_EQ(platform::takeNotedMessages(),
        std::vector<std::string> { "FMOD error! (8) An invalid parameter was passed to this function.\n" });
    EXPECT_TRUE(platform::takeNotedSounds().empty());
    // The rest of the sounds work as ever, and the ids are not shifted.
    EXPECT_EQ(a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE), 1);
    EXPECT_TRUE(a.play(1));
}

INSTANTIATE_TEST_SUITE_P(DeviceAndHeadless, AudioTest, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "Headless" : "Device"; });

// Headless voices follow the game clock: an effect ends once its length has passed, a
// looping one never does, and pausing holds the clock for that voice.
TEST(AudioHeadlessTest, VoicesEndWhenTheirLengthHasPassedOnTheGameClock)
{
    platform::harness() = platform::HarnessOptions {};
    platform::harness().headless = true;
    std::string dataDir = makeAudioTree();
    platform::harness().dataDir = dataDir;
    // The virtual clock lets the test move time by exact counter ticks.
    platform::useVirtualClock();
    {
        cAudio a;
        ASSERT_EQ(a.init(), S_OK);
        int music = a.loadSound("music.wav", false, true, cAudio::SOUND_MODE);
        int jump = a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE);
        SoundSystem* system = a.soundSystem();
        EXPECT_EQ(a.soundOf(jump)->lengthFrames(), 22050);
        EXPECT_EQ(a.soundOf(jump)->sampleRate(), 44100);

        a.play(music);
        a.play(jump);
        platform::Voice jumpVoice = a.lastVoice();
        // half is half a second of counter ticks, the length of jump.mp3: 22050 frames at 44100
        // Hz.
        int64_t half = platform::counterFrequency() / 2;
        // A quarter second plays before the pause; the ten half-seconds that pass while paused are
        // not counted for this voice.
        platform::advanceVirtualClock(half / 2);
        ASSERT_EQ(system->setVoicePaused(jumpVoice, true), platform::SOUND_OK);
        platform::advanceVirtualClock(10 * half);
        a.update();
        EXPECT_EQ(system->playingVoices(), 2) << "paused: a quarter second left";
        ASSERT_EQ(system->setVoicePaused(jumpVoice, false), platform::SOUND_OK);
        // A quarter second minus one tick leaves the voice one tick short of its full length; the
        // next tick ends it.
        platform::advanceVirtualClock(half / 2 - 1);
        a.update();
        EXPECT_EQ(system->playingVoices(), 2) << "one tick short of its end";
        platform::advanceVirtualClock(1);
        a.update();
        EXPECT_EQ(system->playingVoices(), 1) << "the music loops on";
        // Once the voice has ended, its old handle is refused.
        EXPECT_EQ(system->setVoicePaused(jumpVoice, true), platform::SOUND_ERR_INVALID_HANDLE);
    }
    std::filesystem::remove_all(dataDir);
}

// The trace reports the volumes the groups hold and the sounds started since the last line.
TEST(AudioTraceTest, TheTraceReadsTheGroupsAndTheStartedSounds)
{
    platform::harness() = platform::HarnessOptions {};
    platform::harness().headless = true;
    std::string dataDir = makeAudioTree();
    platform::harness().dataDir = dataDir;
    platform::takeNotedSounds();
    {
        cAudio a;
        ASSERT_EQ(a.init(), S_OK);
        // The global is set so the trace reads this instance, and cleared before the instance goes
        // out of scope.
        gAudio = &a;
        a.masterGroup->setVolume(0.3f);
        a.musicGroup->setVolume(0.6f);
        a.sfxGroup->setVolume(0.0f);
        a.play(a.loadSound("jump.mp3", true, false, cAudio::SOUND_MODE));
        a.play(0);
        std::string line = cTrace::formatFrame(0);
        std::string volumes = traceField(line, "volumes");
        EXPECT_EQ(std::stof(traceField(volumes, "master")), 0.3f) << line;
        EXPECT_EQ(std::stof(traceField(volumes, "music")), 0.6f) << line;
        EXPECT_EQ(std::stof(traceField(volumes, "sfx")), 0.0f) << line;
        // Sounds are listed in the order they started.
        EXPECT_EQ(traceField(line, "sounds"), "[\"jump.mp3\",\"Explode.wav\"]");
        // The next frame's line shows none, since each line reports only sounds started after the
        // previous one.
        EXPECT_EQ(traceField(cTrace::formatFrame(1), "sounds"), "[]");
        gAudio = nullptr;
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace
