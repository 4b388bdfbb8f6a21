/*
 * Wraps the platform sound library. init creates the system, a music and an sfx group under the
 * master group, and sound 0. loadSound adds sounds by id, each in a group of its own named after
 * its file, and play or playCue start them through start. Every library result passes through
 * testResult, which keeps the last code and reports failures without stopping. Ids live in sounds
 * and cue files in cues, and the destructor releases both.
 */
#include "engine/Audio.h"

#include "engine/Services.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"

#include <cstdio>

namespace {

// Points just past the last slash or backslash, so "sfx\\click.wav" gives "click.wav"; the pointer
// is valid only as long as path lives.
const char* fileNameOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

} // namespace

cAudio::cAudio() = default;

cAudio::~cAudio()
{
    // Nothing was made when init never created the system.
    if (!system)
        return;
    // Loaded sounds and cues release their group and sound first, sound 0 is handled just below,
    // and the parent groups and the system go last.
    releaseAllSounds();
    for (auto& [name, cue] : cues)
        releaseEntry(cue);
    cues.clear();
    // Sound 0's group goes with the system.
    auto zero = sounds.find(0);
    if (zero != sounds.end() && zero->second.sound)
        testResult(zero->second.sound->release());
    sounds.clear();
    if (musicGroup)
        testResult(musicGroup->release());
    if (sfxGroup)
        testResult(sfxGroup->release());
    if (masterGroup)
        testResult(masterGroup->release());
    musicGroup = sfxGroup = masterGroup = nullptr;
    testResult(system->close());
    testResult(system->release());
    system = nullptr;
}

bool cAudio::testResult(int result)
{
    lastResult = result;
    if (result == platform::SOUND_OK)
        return true;
    char text[256];
    std::snprintf(text, sizeof text, "FMOD error! (%d) %s\n", result, platform::soundErrorString(result));
    showError(text);
    return false;
}

int cAudio::init()
{
    // Each step needs the one before, and a failure returns before anything further is made,
    // leaving what exists to the destructor.
    if (!testResult(platform::SoundSystem::create(&system)))
        return E_FAIL;

    unsigned version = 0;
    if (!testResult(system->getVersion(&version)))
        return E_FAIL;
    unsigned required = platform::soundBuildVersion();
    if (version < required) {
        char text[160];
        std::snprintf(text, sizeof text,
            "Error! You are using an old version of FMOD %08x.\nThis program requires %08x.\n", version, required);
        showError(text);
        return E_FAIL;
    }

    if (!testResult(system->init(VOICES)))
        return E_FAIL;

    // A broken group tree costs volume control, not the game.
    testResult(system->createGroup("music", &musicGroup));
    testResult(system->createGroup("sfx", &sfxGroup));
    testResult(system->getMasterGroup(&masterGroup));
    if (masterGroup && musicGroup)
        testResult(masterGroup->addGroup(musicGroup));
    if (masterGroup && sfxGroup)
        testResult(masterGroup->addGroup(sfxGroup));

    // sounds is still empty here, so this load takes id 0.
    loadSound("Explode.wav", true, false, SOUND_MODE);
    return S_OK;
}

int cAudio::loadSound(const std::string& fileName, bool isEffect, bool looping, unsigned mode)
{
    if (!system)
        return 0;
    std::string path = platform::resolveAssetPath(basePath + fileName);
    // Ids come from the count: with 0, 1 and 2 loaded the next is 3, but after unloading 1 the
    // count is 2, so the next load lands on live id 2.
    int id = static_cast<int>(sounds.size());
    // After an unloadSound in the middle the count can land on a live id; the new sound
    // takes its place rather than leaving the old one playing unreachable.
    auto taken = sounds.find(id);
    if (taken != sounds.end())
        releaseEntry(taken->second);
    SoundEntry& entry = sounds[id];
    entry = SoundEntry {};

    // Music is streamed: a level's track decoded whole would hold the screen up and take
    // about 20 MB. Effects are short and start the moment they are played.
    const unsigned createMode = isEffect ? mode : mode | platform::SOUND_CREATESTREAM;
    // On failure the empty entry stays in the map, so the id still counts as used.
    if (!testResult(system->createSound(path, createMode, &entry.sound)))
        return 0;
    testResult(entry.sound->setMode(looping ? platform::SOUND_LOOP_NORMAL : platform::SOUND_LOOP_OFF));
    if (testResult(system->createGroup(fileNameOf(fileName), &entry.group))) {
        platform::SoundGroup* parent = isEffect ? sfxGroup : musicGroup;
        if (parent)
            testResult(parent->addGroup(entry.group));
    }
    return id;
}

bool cAudio::play(int id)
{
    if (!system)
        return false;
    auto it = sounds.find(id);
    // An id never loaded, or already unloaded, falls back to sound 0.
    if (it == sounds.end())
        it = sounds.find(0);
    if (it == sounds.end())
        return false;
    return start(it->second, channel);
}

bool cAudio::playCue(const std::string& fileName)
{
    // Room kept free for the music and the sounds the game itself plays.
    constexpr int kVoicesKeptFree = 4;
    if (!system)
        return false;
    auto it = cues.find(fileName);
    // A file that fails to load is cached with a null sound, so it is not retried and later calls
    // return false at once. Its result is compared directly rather than through testResult, so no
    // message appears.
    if (it == cues.end()) {
        SoundEntry entry;
        const std::string path = platform::resolveAssetPath(basePath + fileName);
        if (system->createSound(path, SOUND_MODE, &entry.sound) == platform::SOUND_OK) {
            testResult(entry.sound->setMode(platform::SOUND_LOOP_OFF));
            if (testResult(system->createGroup(fileNameOf(fileName), &entry.group)) && sfxGroup)
                testResult(sfxGroup->addGroup(entry.group));
        } else {
            entry.sound = nullptr;
        }
        it = cues.emplace(fileName, entry).first;
    }
    // With 32 voices, a cue is refused once more than 28 are playing.
    if (!it->second.sound || system->playingVoices() > VOICES - kVoicesKeptFree)
        return false;
    platform::Voice voice;
    return start(it->second, voice);
}

bool cAudio::start(const SoundEntry& entry, platform::Voice& voice)
{
    // The voice starts paused so its group can be set before it is unpaused, and the group's
    // volume applies from the start.
    if (!testResult(system->playSound(entry.sound, true, &voice)))
        return false;
    if (entry.group)
        testResult(system->setVoiceGroup(voice, entry.group));
    bool started = testResult(system->setVoicePaused(voice, false));
    // Reported under the group's name, which is the file name, or under the sound's own name when
    // it has no group.
    if (started)
        platform::noteSoundStarted(entry.group ? entry.group->name() : entry.sound->name());
    return started;
}

void cAudio::update()
{
    if (system)
        testResult(system->update());
}

void cAudio::releaseAllSounds()
{
    // erase hands back the next iterator, which keeps the walk valid while entries are removed.
    for (auto it = sounds.begin(); it != sounds.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        releaseEntry(it->second);
        it = sounds.erase(it);
    }
}

void cAudio::unloadSound(int id)
{
    auto it = sounds.find(id);
    if (it == sounds.end())
        return;
    releaseEntry(it->second);
    sounds.erase(it);
}

// Resetting to nulls makes a second release of the same entry do nothing.
void cAudio::releaseEntry(SoundEntry& entry)
{
    if (entry.group)
        testResult(entry.group->release());
    if (entry.sound)
        testResult(entry.sound->release());
    entry = SoundEntry {};
}

platform::Sound* cAudio::soundOf(int id) const
{
    auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : it->second.sound;
}

platform::SoundGroup* cAudio::groupOf(int id) const
{
    auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : it->second.group;
}

float cAudio::volumeOf(const platform::SoundGroup* group)
{
    float volume = 0.0f;
    if (group)
        group->getVolume(&volume);
    return volume;
}
