#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The game's sound library: a system of voices that play decoded sounds, and a tree of
// volume groups over them. A voice's loudness is the product of the volumes on the path
// from its group up to the master group, and a volume change reaches voices already
// playing at once. Every call returns a result code; soundErrorString gives its text.
//
// On SDL_mixer: one mixer channel per voice, WAV and MP3 decoded whole at load time, or an
// MP3 created as a stream decoded as it plays (see SoundStream.h). A headless run opens no
// audio device but keeps the same books (sounds, voices, groups and volumes), with
// non-looping voices ending when their length has passed on the game clock.
namespace platform {

enum SoundResult : int {
    SOUND_OK = 0,
    SOUND_ERR_ALREADY_INITIALIZED,
    SOUND_ERR_NOT_INITIALIZED,
    SOUND_ERR_OUTPUT_INIT,
    SOUND_ERR_FILE_NOT_FOUND,
    SOUND_ERR_FILE_BAD,
    SOUND_ERR_FORMAT,
    SOUND_ERR_INVALID_HANDLE,
    SOUND_ERR_INVALID_PARAM,
    SOUND_ERR_INTERNAL,
};

// The text for a result code; unknown codes get a text too.
const char* soundErrorString(int result);

// Creation mode flags. Loop flags may also be given at creation; "hardware mixing" is
// accepted for callers written for a mixer that had it and changes nothing here. A
// stream keeps the file and decodes it while it plays (only MP3s; a WAV is short and is
// decoded whole all the same).
enum SoundMode : unsigned {
    SOUND_LOOP_OFF = 0x01,
    SOUND_LOOP_NORMAL = 0x02,
    SOUND_HARDWARE = 0x20,
    SOUND_CREATESTREAM = 0x80,
};

// Version numbers are 0x00MMmmpp (major, minor, patch).
// The library version this program was built against; older ones may lack what it uses.
unsigned soundBuildVersion();

class SoundSystem;
class Mp3Stream;

// A volume node. The master group belongs to the system; the others are created by
// SoundSystem::createGroup and go away with release() or when the system closes.
class SoundGroup {
public:
    // Clamped to 0..1.
    int setVolume(float volume);
    int getVolume(float* volume) const;
    // Moves the child, and what is under it, here.
    int addGroup(SoundGroup* child);
    // Stops every voice in this group and in the groups under it.
    int stop();
    // Its voices and child groups move to the master group.
    int release();

    const std::string& name() const { return groupName; }
    SoundGroup* parent() const { return parentGroup; }
    // The product of the volumes from here up to the master group.
    float effectiveVolume() const;

private:
    friend class SoundSystem;
    SoundGroup(SoundSystem* owner, std::string name)
        : system(owner)
        , groupName(std::move(name))
    {
    }
    ~SoundGroup() = default;

    SoundSystem* system;
    std::string groupName;
    SoundGroup* parentGroup = nullptr;
    std::vector<SoundGroup*> children;
    float volume = 1.0f;
};

struct SoundData;

// A decoded sound. Created by SoundSystem::createSound; release() stops its voices.
class Sound {
public:
    int setMode(unsigned mode); // SOUND_LOOP_OFF or SOUND_LOOP_NORMAL
    int release();

    const std::string& name() const { return fileName; }
    bool looping() const { return loops; }
    // Length in sample frames at the output rate (headless: at the file's own rate).
    long long lengthFrames() const;
    int sampleRate() const;
    // Decoded 16-bit samples, interleaved, when an audio device is open; empty headless.
    // A stream is decoded here from its start, for tests and diagnostics.
    std::vector<int16_t> samples() const;
    bool streamed() const;

private:
    friend class SoundSystem;
    Sound(SoundSystem* owner, std::string name);
    ~Sound();

    SoundSystem* system;
    std::string fileName;
    bool loops = false;
    std::unique_ptr<SoundData> data;
};

// A voice started by playSound. The handle goes stale once the voice ends or is reused.
struct Voice {
    int index = -1;
    uint32_t serial = 0;
};

// What a voice is doing, for tests and diagnostics.
struct VoiceState {
    bool playing = false; // started or paused, not ended
    bool paused = false;
    const Sound* sound = nullptr;
    const SoundGroup* group = nullptr;
    float volume = 0.0f; // effective: the product along the group path
    int mixerVolume = 0; // what the mixer channel was set to, 0..128
};

class SoundSystem {
public:
    static int create(SoundSystem** system);

    int getVersion(unsigned* version) const;
    // Opens the audio output (none when headless) with the given number of voices.
    int init(int voices);
    int close();
    int release(); // closes if needed and deletes the system

    int getMasterGroup(SoundGroup** group);
    int createGroup(const char* name, SoundGroup** group);
    int createSound(const std::string& path, unsigned mode, Sound** sound);

    // Starts the sound on a free voice (the oldest one when none is free), in the master
    // group. A sound may play on several voices at once.
    int playSound(Sound* sound, bool paused, Voice* voice);
    int setVoiceGroup(Voice voice, SoundGroup* group);
    int setVoicePaused(Voice voice, bool paused);
    int stopVoice(Voice voice);

    // Frees the voices that have finished.
    int update();

    int voiceCount() const { return static_cast<int>(voices.size()); }
    VoiceState voiceState(int index);
    int playingVoices();
    bool headless() const { return noDevice; }

    // While the window is minimised every voice goes on playing unheard, so the music
    // is in step again when the player comes back.
    static void setOutputSilenced(bool silenced);

private:
    friend class SoundGroup;
    friend class Sound;

    struct VoiceSlot {
        Sound* sound = nullptr; // null: free
        SoundGroup* group = nullptr;
        uint32_t serial = 0;
        uint64_t startOrder = 0;
        bool paused = false;
        // Handed to the mixer (headless: to the clock). A voice started paused is only
        // booked until its first unpause, so the mixer never plays a moment of it early.
        bool started = false;
        // Headless: clock time played before the last resume, and the reading then.
        int64_t playedTicks = 0;
        int64_t resumedAt = 0;
        int mixerVolume = 0;
    };

    SoundSystem();
    ~SoundSystem();

    VoiceSlot* slotOf(Voice voice, int* result);
    bool finished(const VoiceSlot& slot) const;
    void freeFinishedVoices();
    void startVoice(int index);
    void haltVoice(int index);
    void applyVolume(int index);
    void applyAllVolumes();
    void stopGroupTree(SoundGroup* group);
    void forgetGroup(SoundGroup* group);
    void forgetSound(Sound* sound);
    void releaseEverything();
    bool ownsGroup(const SoundGroup* group) const;
    bool ownsSound(const Sound* sound) const;

    bool initialized = false;
    bool noDevice = false;
    bool ownsAudioSubsystem = false;
    int outputRate = 0;
    int outputChannels = 0;
    SoundGroup* master = nullptr;
    std::vector<SoundGroup*> groups;
    std::vector<Sound*> sounds;
    std::vector<VoiceSlot> voices;
    // Per voice: the stream it plays, decoded on the mixer's thread into a looping silent
    // chunk. Made before the voice starts and dropped only after its channel has stopped.
    std::vector<std::unique_ptr<Mp3Stream>> streams;
    uint32_t nextSerial = 0;
    uint64_t nextStartOrder = 0;
};

} // namespace platform
