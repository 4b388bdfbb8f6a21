/*
 * Streams an MP3 held in memory as interleaved 16-bit frames at the output rate and channel count.
 * open() builds an mpg123 handle that reads the shared Reader through readBytes and seekBytes, and
 * adds an SDL audio stream only when the source rate or channel count differs from the output.
 * read() hands out each pass in slices capped at passLeft through pull(). pull() either copies
 * decoder output straight through, or feeds decodeInto's bytes to the resampler and drains it,
 * ending with silence and a flush once the decoder stops. restart() reopens the decoder at byte 0
 * and clears the resampler, so each looping pass starts from the same state.
 */
#include "engine/platform/SoundStream.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Bytes of decoded audio taken from the decoder at a time when the resampler needs more.
constexpr size_t kScratchBytes = 16384;
// The resampler keeps the last few hundred samples back until more follow; this much
// silence after the end pushes them out (the surplus is cut off with the pass length).
constexpr int kFlushSamples = 2048;

// Reader callback for mpg123: copies up to `bytes` from the in-memory file at the reader's
// position and advances it; at the end it returns 0, which mpg123 takes as end of file. Example: a
// 10-byte file at position 8 asked for 4 copies 2 and leaves position at 10.
ssize_t readBytes(void* handle, void* buffer, size_t bytes)
{
    auto* reader = static_cast<Mp3Stream::Reader*>(handle);
    const size_t left = reader->file->size() - reader->position;
    const size_t count = std::min(bytes, left);
    std::memcpy(buffer, reader->file->data() + reader->position, count);
    reader->position += count;
    return static_cast<ssize_t>(count);
}

// Seek callback: resolves whence against 0, the current position or the file size, and returns -1
// for an unknown whence or a target outside 0..size instead of clamping. Example: size 1000,
// position 400, SEEK_CUR -500 gives -100, refused.
off_t seekBytes(void* handle, off_t offset, int whence)
{
    auto* reader = static_cast<Mp3Stream::Reader*>(handle);
    const auto size = static_cast<off_t>(reader->file->size());
    off_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off_t>(reader->position);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    const off_t target = base + offset;
    if (target < 0 || target > size)
        return -1;
    reader->position = static_cast<size_t>(target);
    return target;
}

// The function-local static caches the result, so after a failed init every later open() returns
// null.
bool decoderLibraryReady()
{
    // Needed by older versions of the library, harmless in newer ones; once per process.
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

} // namespace

// opened records whether the handle has a file open, so only an opened handle is closed; flushed
// marks that the end-of-pass silence is already in the resampler.
struct Mp3Stream::Decoder {
    mpg123_handle* handle = nullptr;
    SDL_AudioStream* resampler = nullptr; // null when the file is at the output's format
    bool opened = false;
    bool flushed = false;

    ~Decoder()
    {
        if (resampler)
            SDL_FreeAudioStream(resampler);
        if (handle) {
            if (opened)
                mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
};

// Scales the gapless sample count from the source rate to the output rate, rounding to nearest.
// Example: 1,323,000 samples at 44100 played at 48000 give 1,440,000 frames.
long long Mp3Stream::passFrames(const Mp3Layout& layout, int rate)
{
    if (layout.sampleRate <= 0)
        return 0;
    return std::llround(double(layout.gaplessSamples()) * rate / layout.sampleRate);
}

std::unique_ptr<Mp3Stream> Mp3Stream::open(Bytes file, const Mp3Layout& layout, int rate, int channels, bool loops)
{
    if (!file || !layout.valid || rate <= 0 || channels < 1 || channels > 2 || !decoderLibraryReady())
        return nullptr;
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream());
    stream->reader.file = std::move(file);
    stream->outputRate = rate;
    stream->outputChannels = channels;
    stream->sourceRate = layout.sampleRate;
    stream->loops = loops;
    stream->passLength = passFrames(layout, rate);
    // Rounds kFlushSamples up to whole decoder frames: with 1152 samples per frame, 2048 becomes
    // 2304.
    stream->flushFrames
        = (kFlushSamples + layout.samplesPerFrame - 1) / layout.samplesPerFrame * layout.samplesPerFrame;

    auto decoder = std::make_unique<Decoder>();
    int error = MPG123_OK;
    decoder->handle = mpg123_new(nullptr, &error);
    if (!decoder->handle)
        return nullptr;
    mpg123_handle* handle = decoder->handle;
    // Gapless mode has mpg123 trim encoder delay and padding; allowing only signed 16-bit at the
    // layout's rate fixes the output format, and the replaced reader makes the handle read through
    // the Reader.
    if (mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0) != MPG123_OK
        || mpg123_format_none(handle) != MPG123_OK
        || mpg123_format(handle, layout.sampleRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK
        || mpg123_replace_reader_handle(handle, readBytes, seekBytes, nullptr) != MPG123_OK)
        return nullptr;
    // Must be moved in before restart(), which dereferences decoder.
    stream->decoder = std::move(decoder);
    if (!stream->restart())
        return nullptr;
    long sourceRate = 0;
    int sourceChannels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &sourceRate, &sourceChannels, &encoding) != MPG123_OK
        || encoding != MPG123_ENC_SIGNED_16 || sourceChannels < 1 || sourceChannels > 2)
        return nullptr;
    stream->sourceRate = int(sourceRate);
    stream->sourceChannels = sourceChannels;
    if (stream->sourceRate != rate || sourceChannels != channels) {
        stream->decoder->resampler = SDL_NewAudioStream(
            AUDIO_S16SYS, Uint8(sourceChannels), stream->sourceRate, AUDIO_S16SYS, Uint8(channels), rate);
        if (!stream->decoder->resampler)
            return nullptr;
        // scratch must hold both a decode chunk and the flush silence that pull() writes at its
        // front. Example: 2304 stereo frames are 9216 bytes, so 16384 bytes are kept.
        const size_t silence = size_t(stream->flushFrames) * size_t(sourceChannels) * sizeof(int16_t);
        stream->scratch.resize(std::max(kScratchBytes, silence));
    }
    // A pass of zero frames has nothing to play, so ended() is true at once.
    if (stream->passLength <= 0)
        stream->finished = true;
    return stream;
}

Mp3Stream::~Mp3Stream() = default;

bool Mp3Stream::restart()
{
    Decoder& d = *decoder;
    if (d.opened)
        mpg123_close(d.handle);
    d.opened = false;
    reader.position = 0;
    if (mpg123_open_handle(d.handle, &reader) != MPG123_OK)
        return false;
    d.opened = true;
    if (d.resampler)
        SDL_AudioStreamClear(d.resampler);
    d.flushed = false;
    decoderDone = false;
    passLeft = passLength;
    return true;
}

// Loops until `bytes` are filled or the decoder stops; MPG123_NEW_FORMAT is retried, and any other
// result, or OK with no data, sets decoderDone so later calls return 0 at once.
size_t Mp3Stream::decodeInto(uint8_t* out, size_t bytes)
{
    size_t got = 0;
    while (got < bytes && !decoderDone) {
        size_t done = 0;
        const int result = mpg123_read(decoder->handle, out + got, bytes - got, &done);
        got += done;
        if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && done > 0))
            continue;
        // The end, or a frame it cannot get past: the rest of the pass is silence.
        decoderDone = true;
    }
    return got;
}

size_t Mp3Stream::pull(int16_t* out, size_t frames)
{
    const size_t outFrameBytes = size_t(outputChannels) * sizeof(int16_t);
    Decoder& d = *decoder;
    if (!d.resampler)
        return decodeInto(reinterpret_cast<uint8_t*>(out), frames * outFrameBytes) / outFrameBytes;

    auto* bytesOut = reinterpret_cast<uint8_t*>(out);
    const size_t wanted = frames * outFrameBytes;
    size_t got = 0;
    while (got < wanted) {
        const int available = SDL_AudioStreamAvailable(d.resampler);
        if (available >= int(outFrameBytes)) {
            // Takes whole output frames only. Example: stereo, 4 bytes per frame, 10 bytes
            // available and 100 wanted gives 8 bytes.
            size_t take = std::min(size_t(available), wanted - got) / outFrameBytes * outFrameBytes;
            const int taken = SDL_AudioStreamGet(d.resampler, bytesOut + got, int(take));
            if (taken <= 0)
                break;
            got += size_t(taken);
            continue;
        }
        if (d.flushed)
            break;
        if (!decoderDone) {
            const size_t decoded = decodeInto(scratch.data(), scratch.size());
            if (decoded > 0 && SDL_AudioStreamPut(d.resampler, scratch.data(), int(decoded)) != 0)
                decoderDone = true;
            continue;
        }
        // After the silence and flush, the next turns drain the held-back tail; once flushed and
        // empty the pull ends short and read() zero-fills the gap.
        const size_t silence = size_t(flushFrames) * size_t(sourceChannels) * sizeof(int16_t);
        std::fill(scratch.begin(), scratch.begin() + std::ptrdiff_t(silence), uint8_t(0));
        SDL_AudioStreamPut(d.resampler, scratch.data(), int(silence));
        SDL_AudioStreamFlush(d.resampler);
        d.flushed = true;
    }
    return got / outFrameBytes;
}

void Mp3Stream::read(int16_t* out, size_t frames)
{
    const size_t channels = size_t(outputChannels);
    size_t done = 0;
    while (done < frames) {
        // At a pass's end, a stream that is finished, does not loop, or fails to restart fills the
        // rest with silence and marks itself finished. Otherwise the next pass begins. Example:
        // passLength 1000, passLeft 200, 512 frames asked while looping gives 200 from this pass,
        // then 312 from the next.
        if (passLeft <= 0 && (finished.load(std::memory_order_relaxed) || !loops || !restart())) {
            std::fill(out + done * channels, out + frames * channels, int16_t(0));
            finished.store(true, std::memory_order_release);
            return;
        }
        const size_t count = size_t(std::min<long long>(passLeft, (long long)(frames - done)));
        const size_t got = pull(out + done * channels, count);
        // A decoder that gives out early leaves silence: the pass keeps its length.
        std::fill(out + (done + got) * channels, out + (done + count) * channels, int16_t(0));
        done += count;
        passLeft -= (long long)count;
    }
}

} // namespace platform
