/*
 * Plays sounds through SDL_mixer behind handles and error codes. A SoundSystem is created,
 * initialised once with a voice count, and owns every Sound, SoundGroup and voice slot until
 * close. Each slot is the mixer channel of the same index, and a Voice pairs that index with a
 * serial so stale handles stop matching. Groups form a tree under master, and a voice's level is
 * the product of the volumes up that tree. Headless, nothing reaches the mixer and progress is
 * timed on the clock. With 16-bit stereo output the mix is limited and MP3s may stream through
 * per-voice decoders.
 */
#include "engine/platform/Sound.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"
#include "engine/platform/MixLimiter.h"
#include "engine/platform/SoundMp3.h"
#include "engine/platform/SoundStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace platform {

// chunk holds PCM already in the output format. frames and rate give the length, which is measured
// rather than decoded when headless. A streamed sound keeps the file, shared with each voice's
// decoder, instead of a chunk.
struct SoundData {
    Mix_Chunk* chunk = nullptr;
    long long frames = 0;
    int rate = 0;
    // A stream: the file as read, and what its tag says about it.
    std::shared_ptr<const std::vector<uint8_t>> file;
    Mp3Layout layout;
    int outputChannels = 0;
};

namespace {

// These values are what Mix_OpenAudio is asked for; init reads back what the device actually gave.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputBufferFrames = 1024;
// The SDL_mixer in use shares one set of channels per process, so only one system at a
// time may own the output.
SoundSystem* outputOwner = nullptr;
// A single flag for the whole process, applied to whichever system owns the output.
bool outputSilenced = false;

// Touched by the mixer's thread only while the output is open in 16-bit.
MixLimiter mixLimiter;
// Set in init only for 16-bit stereo output. The limiter, per-voice headroom and streaming all
// depend on it.
bool limiting = false;

// What a streamed voice's channel plays: silence, looping, which the stream's effect
// writes the music over before the voice's volume and headroom are applied.
constexpr size_t kSilenceFrames = 4096;
// Zeroed samples behind silentChunk, filled in init.
std::vector<int16_t> silentSamples;
Mix_Chunk* silentChunk = nullptr;

void playStream(int, void* stream, int bytes, void* decoder)
{
    // Converts bytes to frames: 4096 bytes of 16-bit stereo are 1024 frames, which the decoder
    // writes over the silence in place.
    static_cast<Mp3Stream*>(decoder)->read(
        static_cast<int16_t*>(stream), size_t(bytes) / (sizeof(int16_t) * kOutputChannels));
}

void attenuateVoice(int, void* stream, int bytes, void*)
{
    // Passes a count of samples, not frames.
    MixLimiter::attenuateVoice(static_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
}

void limitMix(void*, Uint8* stream, int bytes)
{
    // Runs on the finished mix, after every channel has been summed.
    mixLimiter.process(
        reinterpret_cast<int16_t*>(stream), size_t(bytes) / (sizeof(int16_t) * kOutputChannels), kOutputChannels);
}

enum class FileKind { Unknown, Wav, Mp3 };

constexpr unsigned kKnownModes = SOUND_LOOP_OFF | SOUND_LOOP_NORMAL | SOUND_HARDWARE | SOUND_CREATESTREAM;

// Nothing unknown, and not both loop flags; naming neither is left to the caller.
bool isValidMode(unsigned mode)
{
    // For example, SOUND_LOOP_OFF | SOUND_LOOP_NORMAL fails, as does any bit outside kKnownModes,
    // while 0 passes.
    return !(mode & ~kKnownModes) && !((mode & SOUND_LOOP_OFF) && (mode & SOUND_LOOP_NORMAL));
}

unsigned packVersion(unsigned major, unsigned minor, unsigned patch)
{
    // Minor and patch get one byte each: 2.6.3 packs to 0x020603, so packed versions compare as
    // plain numbers.
    return (major << 16) | (minor << 8) | patch;
}

template <typename T> void eraseItem(std::vector<T*>& items, T* item)
{
    // Removes every copy of item; an item that is not there leaves the vector unchanged.
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

FileKind kindOf(const std::vector<uint8_t>& bytes)
{
    // A RIFF header with WAVE at byte 8 counts as WAV; anything else counts as MP3 only when its
    // layout reads as valid.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0)
        return FileKind::Wav;
    if (readMp3Layout(bytes).valid)
        return FileKind::Mp3;
    return FileKind::Unknown;
}

std::string lastPathComponent(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    // Both separators count: "sfx\\hit.wav" and "sfx/hit.wav" both give "hit.wav".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SDL_RWops* readerOf(const std::vector<uint8_t>& bytes)
{
    // The reader reads the vector in place, so the vector must outlive the load. The loaders below
    // are passed 1 so that they close the reader themselves.
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Opens the output; without a usable device (no sound card, no sound server) the game
// goes on silently through SDL's dummy driver, as it would on a machine without speakers.
bool openOutput(int voices)
{
    auto tryOpen = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputBufferFrames) == 0)
            return true;
        // A failed open leaves the subsystem shut, so the retry with the dummy driver starts from
        // scratch.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (!tryOpen()) {
        std::fprintf(stderr, "tobrin: no audio device (%s); the game runs without sound\n", SDL_GetError());
        // Override priority makes the dummy driver win over any driver chosen in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpen())
            return false;
    }
    Mix_Init(MIX_INIT_MP3);
    // One mixer channel per voice slot, so below this point a slot's index is also its channel
    // number.
    Mix_AllocateChannels(voices);
    return true;
}

} // namespace

const char* soundErrorString(int result)
{
    switch (result) {
    case SOUND_OK:
        return "No errors.";
    case SOUND_ERR_ALREADY_INITIALIZED:
        return "The sound output is already in use.";
    case SOUND_ERR_NOT_INITIALIZED:
        return "The sound system has not been initialized.";
    case SOUND_ERR_OUTPUT_INIT:
        return "The audio output could not be opened.";
    case SOUND_ERR_FILE_NOT_FOUND:
        return "File not found.";
    case SOUND_ERR_FILE_BAD:
        return "Error loading file: the audio data could not be decoded.";
    case SOUND_ERR_FORMAT:
        return "Unsupported file or audio format.";
    case SOUND_ERR_INVALID_HANDLE:
        return "An invalid voice handle was used: the voice has ended or was reused.";
    case SOUND_ERR_INVALID_PARAM:
        return "An invalid parameter was passed to this function.";
    case SOUND_ERR_INTERNAL:
        return "The audio library reported an error.";
    default:
        return "Unknown error.";
    }
}

unsigned soundBuildVersion()
{
    // The version compiled against; getVersion gives the version linked at run time, packed the
    // same way.
    return packVersion(SDL_MIXER_MAJOR_VERSION, SDL_MIXER_MINOR_VERSION, SDL_MIXER_PATCHLEVEL);
}

// ---- groups

float SoundGroup::effectiveVolume() const
{
    float product = 1.0f;
    // For example, a group at 0.5 under master at 0.8 plays at 0.4.
    for (const SoundGroup* g = this; g; g = g->parentGroup)
        product *= g->volume;
    return product;
}

int SoundGroup::setVolume(float value)
{
    // NaN is refused. Anything else is clamped, so 1.5 becomes 1.0 and -1 becomes 0.
    if (std::isnan(value))
        return SOUND_ERR_INVALID_PARAM;
    volume = std::clamp(value, 0.0f, 1.0f);
    // Every voice is refreshed, because the levels of this group's children change too.
    system->applyAllVolumes();
    return SOUND_OK;
}

int SoundGroup::getVolume(float* value) const
{
    if (!value)
        return SOUND_ERR_INVALID_PARAM;
    *value = volume;
    return SOUND_OK;
}

int SoundGroup::addGroup(SoundGroup* child)
{
    if (!child || child == system->master || !system->ownsGroup(child))
        return SOUND_ERR_INVALID_PARAM;
    // Walking up from this group finds child when child is this group or one of its ancestors, and
    // adding it would make a cycle.
    for (const SoundGroup* g = this; g; g = g->parentGroup)
        if (g == child)
            return SOUND_ERR_INVALID_PARAM;
    // A group has only one parent, so it leaves its old parent's list before joining this one.
    if (child->parentGroup)
        eraseItem(child->parentGroup->children, child);
    children.push_back(child);
    child->parentGroup = this;
    system->applyAllVolumes();
    return SOUND_OK;
}

int SoundGroup::stop()
{
    system->stopGroupTree(this);
    return SOUND_OK;
}

int SoundGroup::release()
{
    // The master group lives as long as the system does.
    if (this == system->master)
        return SOUND_OK;
    // forgetGroup passes this group's children and voices to master before the memory goes.
    system->forgetGroup(this);
    delete this;
    return SOUND_OK;
}

// ---- sounds

Sound::Sound(SoundSystem* owner, std::string name)
    : system(owner)
    , fileName(std::move(name))
    , data(std::make_unique<SoundData>())
{
}

Sound::~Sound()
{
    if (data->chunk)
        Mix_FreeChunk(data->chunk);
}

int Sound::setMode(unsigned mode)
{
    // Exactly one loop flag must be named here, unlike in createSound. Other known flags are
    // accepted, but only looping is kept.
    if (!isValidMode(mode) || !(mode & (SOUND_LOOP_OFF | SOUND_LOOP_NORMAL)))
        return SOUND_ERR_INVALID_PARAM;
    loops = mode & SOUND_LOOP_NORMAL;
    return SOUND_OK;
}

int Sound::release()
{
    // Voices playing this sound are halted first, so no slot points at it after the delete.
    system->forgetSound(this);
    delete this;
    return SOUND_OK;
}

long long Sound::lengthFrames() const
{
    return data->frames;
}

int Sound::sampleRate() const
{
    return data->rate;
}

bool Sound::streamed() const
{
    return data->file != nullptr;
}

std::vector<int16_t> Sound::samples() const
{
    // A streamed sound is decoded again from its start, without looping, into frames ×
    // outputChannels samples.
    if (data->file) {
        std::unique_ptr<Mp3Stream> stream
            = Mp3Stream::open(data->file, data->layout, data->rate, data->outputChannels, false);
        if (!stream)
            return {};
        std::vector<int16_t> decoded(size_t(data->frames) * size_t(data->outputChannels));
        stream->read(decoded.data(), size_t(data->frames));
        return decoded;
    }
    // Headless sounds have neither a chunk nor a file, so they give no samples.
    if (!data->chunk)
        return {};
    const auto* begin = reinterpret_cast<const int16_t*>(data->chunk->abuf);
    // alen counts bytes, so it is divided down to a count of int16 samples.
    return std::vector<int16_t>(begin, begin + data->chunk->alen / sizeof(int16_t));
}

// ---- the system

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem()
{
    // close returns at once when init never succeeded.
    close();
}

int SoundSystem::create(SoundSystem** system)
{
    if (!system)
        return SOUND_ERR_INVALID_PARAM;
    *system = new SoundSystem();
    return SOUND_OK;
}

int SoundSystem::getVersion(unsigned* version) const
{
    if (!version)
        return SOUND_ERR_INVALID_PARAM;
    const SDL_version* linked = Mix_Linked_Version();
    *version = packVersion(linked->major, linked->minor, linked->patch);
    return SOUND_OK;
}

int SoundSystem::init(int voiceCount)
{
    // Also refused while another system owns the output, because the mixer's channels are shared
    // by the process.
    if (initialized || outputOwner)
        return SOUND_ERR_ALREADY_INITIALIZED;
    if (voiceCount < 1 || voiceCount > 4096)
        return SOUND_ERR_INVALID_PARAM;
    // Headless runs open no device; everything else works on the clock.
    noDevice = harness().headless;
    if (!noDevice) {
        if (!openOutput(voiceCount))
            return SOUND_ERR_OUTPUT_INIT;
        Uint16 format = 0;
        Mix_QuerySpec(&outputRate, &format, &outputChannels);
        // Mix_QuerySpec reports what the device took, which may differ from what was asked.
        limiting = format == AUDIO_S16SYS && outputChannels == kOutputChannels;
        // Streams are decoded straight into the mix, so they need the format they make.
        if (limiting) {
            silentSamples.assign(kSilenceFrames * kOutputChannels, 0);
            // silentChunk is made only here, so streaming, which needs it, exists only while
            // limiting.
            silentChunk = Mix_QuickLoad_RAW(
                reinterpret_cast<Uint8*>(silentSamples.data()), Uint32(silentSamples.size() * sizeof(int16_t)));
        }
        if (limiting) {
            mixLimiter = MixLimiter(outputRate);
            Mix_SetPostMix(limitMix, nullptr);
        }
        // Only a system that opened the mixer closes it again in close.
        ownsAudioSubsystem = true;
    }
    outputOwner = this;
    voices.assign(size_t(voiceCount), VoiceSlot {});
    // streams runs parallel to voices: one decoder slot per voice index, empty unless that voice
    // streams.
    streams.resize(size_t(voiceCount));
    master = new SoundGroup(this, "master");
    initialized = true;
    return SOUND_OK;
}

int SoundSystem::close()
{
    if (!initialized)
        return SOUND_OK;
    // Every sound and group handed out is freed here, so pointers to them are dangling once close
    // returns.
    releaseEverything();
    delete master;
    master = nullptr;
    voices.clear();
    streams.clear();
    if (ownsAudioSubsystem) {
        if (silentChunk)
            Mix_FreeChunk(silentChunk);
        silentChunk = nullptr;
        Mix_SetPostMix(nullptr, nullptr);
        limiting = false;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem = false;
    }
    if (outputOwner == this)
        outputOwner = nullptr;
    initialized = false;
    return SOUND_OK;
}

int SoundSystem::release()
{
    // The destructor runs close, so releasing an initialised system also shuts its output.
    delete this;
    return SOUND_OK;
}

int SoundSystem::getMasterGroup(SoundGroup** group)
{
    if (!group)
        return SOUND_ERR_INVALID_PARAM;
    *group = master;
    // group is written even on failure; it is null before init.
    return initialized ? SOUND_OK : SOUND_ERR_NOT_INITIALIZED;
}

int SoundSystem::createGroup(const char* name, SoundGroup** group)
{
    if (!group)
        return SOUND_ERR_INVALID_PARAM;
    *group = nullptr;
    if (!initialized)
        return SOUND_ERR_NOT_INITIALIZED;
    auto* made = new SoundGroup(this, name ? name : "");
    // New groups start under master and follow its volume until addGroup moves them.
    made->parentGroup = master;
    master->children.push_back(made);
    groups.push_back(made);
    *group = made;
    return SOUND_OK;
}

int SoundSystem::createSound(const std::string& path, unsigned mode, Sound** sound)
{
    if (!sound)
        return SOUND_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!isValidMode(mode))
        return SOUND_ERR_INVALID_PARAM;
    if (!initialized)
        return SOUND_ERR_NOT_INITIALIZED;

    std::vector<uint8_t> bytes;
    // Any read failure, not only a missing file, is reported as FILE_NOT_FOUND.
    if (!readWholeFile(path, bytes))
        return SOUND_ERR_FILE_NOT_FOUND;
    FileKind kind = kindOf(bytes);
    if (kind == FileKind::Unknown)
        return SOUND_ERR_FORMAT;
    // Only an output the stream can write into takes one; otherwise it is decoded whole.
    const bool stream = kind == FileKind::Mp3 && !noDevice && (mode & SOUND_CREATESTREAM) && silentChunk;

    // The failures above allocate nothing; from here on, a failed decode deletes the sound before
    // returning.
    auto* made = new Sound(this, lastPathComponent(path));
    // A mode that names neither loop flag plays once.
    made->loops = mode & SOUND_LOOP_NORMAL;
    SoundData& data = *made->data;
    bool decoded = false;
    // Headless, the file is only measured, so lengths exist without any decoded samples.
    if (kind == FileKind::Wav && noDevice) {
        SDL_AudioSpec wavFormat;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV_RW(readerOf(bytes), 1, &wavFormat, &buffer, &length)) {
            // For example, 16-bit stereo has 4-byte frames, so 176400 bytes at 44100 Hz measure
            // 44100 frames, one second.
            int frameBytes = int(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
            data.frames = frameBytes > 0 ? length / frameBytes : 0;
            data.rate = wavFormat.freq;
            SDL_FreeWAV(buffer);
            decoded = true;
        }
    } else if (kind == FileKind::Mp3 && noDevice) {
        Mp3Layout layout = readMp3Layout(bytes);
        // gaplessSamples gives the length once the tag's delay and padding are taken off.
        data.frames = layout.gaplessSamples();
        data.rate = layout.sampleRate;
        decoded = true;
    } else if (stream) {
        data.layout = readMp3Layout(bytes);
        data.file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        data.outputChannels = outputChannels;
        // Opening it once tells a file the decoder refuses at load time, as decoding it did.
        decoded = Mp3Stream::open(data.file, data.layout, outputRate, outputChannels, false) != nullptr;
        // The length is what one pass decodes at the output rate, so headless-style timing and the
        // voice agree.
        data.frames = Mp3Stream::passFrames(data.layout, outputRate);
        data.rate = outputRate;
    } else if (kind == FileKind::Wav) {
        data.chunk = Mix_LoadWAV_RW(readerOf(bytes), 1);
        decoded = data.chunk != nullptr;
    } else {
        // A gapless decoder takes the LAME tag's delay and padding off, so a loop closes
        // without a gap; but when it has to resample, the last few hundred samples stay
        // in the resampler. Silent frames after the end push them out, and the surplus is
        // cut off again below.
        Mp3Layout layout = readMp3Layout(bytes);
        std::vector<uint8_t> padded;
        if (layout.sampleRate != outputRate) {
            // Enough whole frames to cover 2048 samples: at 1152 samples per frame, (2048 + 1151)
            // / 1152 gives 2.
            int frames = (2048 + layout.samplesPerFrame - 1) / layout.samplesPerFrame;
            padded = withSilentFramesAppended(bytes, layout, frames);
        }
        const std::vector<uint8_t>& input = padded.empty() ? bytes : padded;
        data.chunk = Mix_LoadWAV_RW(readerOf(input), 1);
        decoded = data.chunk != nullptr;
        if (decoded) {
            auto wanted
                = static_cast<Uint32>(std::llround(double(layout.gaplessSamples()) * outputRate / layout.sampleRate));
            Uint32 frameBytes = Uint32(outputChannels) * 2;
            // The chunk is only ever shortened, so a decode shorter than expected is kept whole.
            if (data.chunk->alen / frameBytes > wanted)
                data.chunk->alen = wanted * frameBytes;
        }
    }
    if (data.chunk) {
        // For any decoded chunk, the stored length is the chunk's own, at the output rate, after
        // any cut.
        data.frames = data.chunk->alen / (Uint32(outputChannels) * 2);
        data.rate = outputRate;
    }
    if (!decoded) {
        delete made;
        return SOUND_ERR_FILE_BAD;
    }
    sounds.push_back(made);
    *sound = made;
    return SOUND_OK;
}

int SoundSystem::playSound(Sound* sound, bool paused, Voice* voice)
{
    if (!voice)
        return SOUND_ERR_INVALID_PARAM;
    *voice = Voice {};
    if (!initialized)
        return SOUND_ERR_NOT_INITIALIZED;
    if (!sound || !ownsSound(sound))
        return SOUND_ERR_INVALID_PARAM;

    // Finished voices are freed first, so a new sound can take a slot that has just ended instead
    // of cutting off one that is still playing.
    freeFinishedVoices();
    int index = -1;
    for (size_t i = 0; i < voices.size() && index < 0; ++i)
        if (!voices[i].sound)
            index = int(i);
    // When every slot is busy, the voice started longest ago is cut off, and its old handle stops
    // matching.
    if (index < 0) {
        auto oldest = std::min_element(voices.begin(), voices.end(),
            [](const VoiceSlot& a, const VoiceSlot& b) { return a.startOrder < b.startOrder; });
        index = int(oldest - voices.begin());
        haltVoice(index);
    }
    VoiceSlot& slot = voices[size_t(index)];
    slot = VoiceSlot {};
    slot.sound = sound;
    slot.group = master;
    // A fresh serial invalidates any handle still held for this slot.
    slot.serial = ++nextSerial;
    slot.startOrder = ++nextStartOrder;
    // The slot starts paused and not started. startVoice clears paused only when the mixer takes
    // the sound, so a paused play holds the slot until setVoicePaused(false) starts it.
    slot.paused = true;
    if (!paused) {
        startVoice(index);
        if (!slot.started) {
            // A failed start gives the slot back rather than leaving a voice that never plays.
            haltVoice(index);
            return SOUND_ERR_INTERNAL;
        }
    }
    *voice = Voice { index, slot.serial };
    return SOUND_OK;
}

int SoundSystem::setVoiceGroup(Voice voice, SoundGroup* group)
{
    int result = SOUND_OK;
    VoiceSlot* slot = slotOf(voice, &result);
    if (!slot)
        return result;
    if (!group || !ownsGroup(group))
        return SOUND_ERR_INVALID_PARAM;
    slot->group = group;
    applyVolume(voice.index);
    return SOUND_OK;
}

int SoundSystem::setVoicePaused(Voice voice, bool paused)
{
    int result = SOUND_OK;
    VoiceSlot* slot = slotOf(voice, &result);
    if (!slot)
        return result;
    if (slot->paused == paused)
        return SOUND_OK;
    // The first unpause of a voice that was played paused starts it from its beginning.
    if (!paused && !slot->started) {
        startVoice(voice.index);
        return slot->started ? SOUND_OK : SOUND_ERR_INTERNAL;
    }
    slot->paused = paused;
    if (!slot->started)
        return SOUND_OK;
    if (noDevice) {
        // Headless: pausing adds the running stretch to playedTicks and resuming starts a new
        // stretch, so finished counts only time spent playing.
        int64_t now = counterNow();
        if (paused)
            slot->playedTicks += now - slot->resumedAt;
        else
            slot->resumedAt = now;
    } else if (paused) {
        Mix_Pause(voice.index);
    } else {
        Mix_Resume(voice.index);
    }
    return SOUND_OK;
}

int SoundSystem::stopVoice(Voice voice)
{
    int result = SOUND_OK;
    if (!slotOf(voice, &result))
        return result;
    haltVoice(voice.index);
    return SOUND_OK;
}

int SoundSystem::update()
{
    if (!initialized)
        return SOUND_ERR_NOT_INITIALIZED;
    // Reaps voices that have ended; from then on, handles to them fail with INVALID_HANDLE.
    freeFinishedVoices();
    return SOUND_OK;
}

VoiceState SoundSystem::voiceState(int index)
{
    VoiceState state;
    // An index outside the slots, or an empty slot, gives the default state.
    if (index < 0 || index >= voiceCount())
        return state;
    freeFinishedVoices();
    const VoiceSlot& slot = voices[size_t(index)];
    if (!slot.sound)
        return state;
    state.playing = true;
    state.paused = slot.paused;
    state.sound = slot.sound;
    state.group = slot.group;
    state.volume = slot.group->effectiveVolume();
    // With a device, a started voice's level is read from the mixer, so it shows 0 while the
    // output is silenced.
    state.mixerVolume = noDevice || !slot.started ? slot.mixerVolume : Mix_Volume(index, -1);
    return state;
}

int SoundSystem::playingVoices()
{
    freeFinishedVoices();
    return int(std::count_if(voices.begin(), voices.end(), [](const VoiceSlot& s) { return s.sound != nullptr; }));
}

// ---- bookkeeping

SoundSystem::VoiceSlot* SoundSystem::slotOf(Voice voice, int* result)
{
    if (!initialized) {
        *result = SOUND_ERR_NOT_INITIALIZED;
        return nullptr;
    }
    // Reaping first means a handle to a voice that has just ended is refused rather than acted on.
    freeFinishedVoices();
    if (voice.index < 0 || voice.index >= voiceCount() || !voices[size_t(voice.index)].sound
        || voices[size_t(voice.index)].serial != voice.serial) {
        *result = SOUND_ERR_INVALID_HANDLE;
        return nullptr;
    }
    return &voices[size_t(voice.index)];
}

bool SoundSystem::finished(const VoiceSlot& slot) const
{
    // A voice played paused and never started never counts as finished, so it keeps its slot until
    // it is stopped.
    if (!slot.sound || !slot.started)
        return false;
    if (!noDevice) {
        const size_t index = size_t(&slot - voices.data());
        // A stream loops the silent chunk forever, so only its decoder reaching the end shows that
        // it has finished.
        return Mix_Playing(int(index)) == 0 || (streams[index] && streams[index]->ended());
    }
    // Headless: a looping sound, or one whose rate could not be read, plays until it is stopped.
    if (slot.sound->looping() || slot.sound->data->rate <= 0)
        return false;
    // For example, 44100 frames at 44100 Hz with a 1,000,000 Hz counter end after 1,000,000 ticks
    // of playing.
    int64_t played = slot.playedTicks + (slot.paused ? 0 : counterNow() - slot.resumedAt);
    // Compare in whole ticks: frames * frequency / rate, without rounding the length down.
    return double(played) * slot.sound->data->rate >= double(slot.sound->data->frames) * counterFrequency();
}

void SoundSystem::freeFinishedVoices()
{
    for (size_t i = 0; i < voices.size(); ++i)
        if (finished(voices[i])) {
            // A stream's decoder has to be let go through haltVoice; otherwise nothing is left to
            // stop, so the slot is simply cleared.
            if (streams[i])
                haltVoice(int(i));
            else
                voices[i] = VoiceSlot {};
        }
}

void SoundSystem::startVoice(int index)
{
    VoiceSlot& slot = voices[size_t(index)];
    applyVolume(index);
    if (noDevice) {
        // Headless start: the play clock begins now, with nothing played yet.
        slot.resumedAt = counterNow();
        slot.playedTicks = 0;
    } else {
        // On before the voice starts, so the mixer never plays a moment of it at full level.
        // The mixer drops a channel's effects when its sound ends or is cut off, hence the
        // halt: a voice taken over from another gets its headroom once, not twice.
        // A stream's decoder is made for each voice (where it is in the music is the voice's
        // own) and written over the silent chunk before the headroom is taken.
        const SoundData& data = *slot.sound->data;
        if (limiting) {
            Mix_HaltChannel(index);
            Mix_UnregisterAllEffects(index);
            streams[size_t(index)].reset();
            if (data.file) {
                streams[size_t(index)]
                    = Mp3Stream::open(data.file, data.layout, outputRate, outputChannels, slot.sound->looping());
                if (!streams[size_t(index)])
                    return;
                Mix_RegisterEffect(index, playStream, nullptr, streams[size_t(index)].get());
            }
            Mix_RegisterEffect(index, attenuateVoice, nullptr, nullptr);
        }
        Mix_Chunk* chunk = data.file ? silentChunk : data.chunk;
        // -1 loops forever. It is used for the silent chunk under a stream, whose decoder decides
        // when it ends, and for looping sounds; 0 plays once.
        const int loops = data.file || slot.sound->looping() ? -1 : 0;
        const bool playing = Mix_PlayChannel(index, chunk, loops) == index;
        // On failure the slot stays not started, which callers check through started.
        if (!playing)
            return;
    }
    slot.paused = false;
    slot.started = true;
}

void SoundSystem::haltVoice(int index)
{
    VoiceSlot& slot = voices[size_t(index)];
    if (slot.started && !noDevice)
        Mix_HaltChannel(index);
    if (streams[size_t(index)]) {
        // The channel's effects still point at the stream until the mixer lets go of them;
        // both calls wait for the mixer's thread, so it is not inside the stream after this.
        Mix_HaltChannel(index);
        Mix_UnregisterEffect(index, playStream);
        streams[size_t(index)].reset();
    }
    // Clearing the slot drops its serial too, so every handle to it stops matching.
    slot = VoiceSlot {};
}

void SoundSystem::applyVolume(int index)
{
    VoiceSlot& slot = voices[size_t(index)];
    if (!slot.sound)
        return;
    // For example, an effective volume of 0.5 gives lround(0.5 × 128) = 64 on SDL_mixer's 0..128
    // scale.
    slot.mixerVolume = int(std::lround(slot.group->effectiveVolume() * MIX_MAX_VOLUME));
    // mixerVolume keeps the level even while the output is silenced, so lifting the silence
    // restores it.
    if (!noDevice)
        Mix_Volume(index, outputSilenced ? 0 : slot.mixerVolume);
}

void SoundSystem::setOutputSilenced(bool silenced)
{
    if (silenced == outputSilenced)
        return;
    outputSilenced = silenced;
    // Reaches the owning system, if there is one; with none, the flag takes effect at the next
    // applyVolume.
    if (outputOwner)
        outputOwner->applyAllVolumes();
}

void SoundSystem::applyAllVolumes()
{
    for (size_t i = 0; i < voices.size(); ++i)
        applyVolume(int(i));
}

void SoundSystem::stopGroupTree(SoundGroup* group)
{
    for (size_t i = 0; i < voices.size(); ++i)
        if (voices[i].sound && voices[i].group == group)
            haltVoice(int(i));
    // Children are stopped too, at any depth.
    for (SoundGroup* child : group->children)
        stopGroupTree(child);
}

void SoundSystem::forgetGroup(SoundGroup* group)
{
    for (SoundGroup* child : group->children) {
        // Children move to master, not to the released group's parent, and so do the group's
        // voices.
        child->parentGroup = master;
        master->children.push_back(child);
    }
    group->children.clear();
    if (group->parentGroup)
        eraseItem(group->parentGroup->children, group);
    for (VoiceSlot& slot : voices)
        if (slot.group == group)
            slot.group = master;
    eraseItem(groups, group);
    applyAllVolumes();
}

void SoundSystem::forgetSound(Sound* sound)
{
    for (size_t i = 0; i < voices.size(); ++i)
        if (voices[i].sound == sound)
            haltVoice(int(i));
    eraseItem(sounds, sound);
}

void SoundSystem::releaseEverything()
{
    // Every slot is halted first, so no channel or decoder still refers to a sound that is about
    // to be deleted.
    for (size_t i = 0; i < voices.size(); ++i)
        haltVoice(int(i));
    // Chunks must go back before the mixer closes.
    for (Sound* sound : sounds)
        delete sound;
    sounds.clear();
    for (SoundGroup* group : groups)
        delete group;
    groups.clear();
    // master keeps no pointers to the deleted groups; close deletes master itself afterwards.
    if (master)
        master->children.clear();
}

bool SoundSystem::ownsGroup(const SoundGroup* group) const
{
    // A linear search; a pointer from another system, or one already released, is not found.
    return group == master || std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool SoundSystem::ownsSound(const Sound* sound) const
{
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

} // namespace platform
