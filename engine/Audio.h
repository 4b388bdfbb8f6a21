#pragma once
#include <map>
#include <string>

#include "engine/platform/Sound.h"

// The game's sound object: sounds loaded from the audio folder under small integer ids,
// played by id, with their volumes arranged in a tree of groups: "music" and "sfx" under
// the master group, and one group per loaded sound under one of the two. Screens and the
// level load drop all sounds when they are built and load what they need.
//
// Sound 0 is "Explode.wav", loaded by init and kept across releaseAllSounds; an id that was
// never loaded plays it. Every library result goes through testResult, which reports a
// failure and lets the game go on.
class cAudio {
public:
    // The creation mode every sound of the game is loaded with.
    static constexpr unsigned SOUND_MODE = platform::SOUND_HARDWARE;
    static constexpr int VOICES = 32;

    cAudio();
    ~cAudio();

    cAudio(const cAudio&) = delete;
    cAudio& operator=(const cAudio&) = delete;

    // S_OK, or E_FAIL when the system cannot be created, is too old or cannot start.
    int init();
    // The new id, or 0 when the file could not be loaded (its id is used up regardless).
    int loadSound(const std::string& fileName, bool isEffect, bool looping, unsigned mode);
    // True when the sound started.
    bool play(int id);
    void update();
    void releaseAllSounds();
    void unloadSound(int id);
    // Plays one of the incidental effects (a Bebo freed, a button clicked...) through the
    // effects group. They are loaded by file name on first use and kept until shutdown,
    // apart from the ids screens and levels load and release, so no id moves. A missing
    // file stays silent rather than stopping the game with a message, and a cue is skipped
    // when nearly every voice is busy, so a burst of them never takes the music's voice.
    bool playCue(const std::string& fileName);
    // True for success; otherwise shows the library's code and text and returns false.
    bool testResult(int result);

    // The volumes the groups are set to (0 before init).
    float masterVolume() const { return volumeOf(masterGroup); }
    float musicVolume() const { return volumeOf(musicGroup); }
    float sfxVolume() const { return volumeOf(sfxGroup); }

    // For tests and diagnostics.
    platform::SoundSystem* soundSystem() const { return system; }
    bool hasSound(int id) const { return sounds.count(id) != 0; }
    platform::Sound* soundOf(int id) const;
    platform::SoundGroup* groupOf(int id) const;
    int soundCount() const { return static_cast<int>(sounds.size()); }
    platform::Voice lastVoice() const { return channel; }

private:
    struct SoundEntry {
        platform::Sound* sound = nullptr;
        platform::SoundGroup* group = nullptr;
    };

    static float volumeOf(const platform::SoundGroup* group);
    void releaseEntry(SoundEntry& entry);
    bool start(const SoundEntry& entry, platform::Voice& voice);

    platform::SoundSystem* system = nullptr;
    platform::Voice channel;

public:
    // Other parts of the game set these groups' volumes directly (pause, options, menus).
    platform::SoundGroup* masterGroup = nullptr;
    platform::SoundGroup* musicGroup = nullptr;
    platform::SoundGroup* sfxGroup = nullptr;

private:
    int lastResult = platform::SOUND_OK;
    std::string basePath = "assets\\audio\\";
    std::map<int, SoundEntry> sounds;
    std::map<std::string, SoundEntry> cues;
};
