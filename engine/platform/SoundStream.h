#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/SoundMp3.h"

// An MP3 decoded a little at a time as it plays, for music: a two-minute track decoded
// whole holds about 20 MB and takes long enough to hold up the screen that loads it. The
// file's bytes stay in memory (a tenth of that) and are shared by every voice playing it.
//
// It gives what decoding the whole file did: the encoder's delay and padding taken off,
// resampled to the output rate, and exactly lengthFrames() frames per pass, so a loop
// joins sample for sample. Each pass starts the decoder and the resampler afresh, so
// every pass is the same as the first.
//
// One stream belongs to one voice. read() runs on the mixer's thread; ended() may be
// asked from any thread.
namespace platform {

class Mp3Stream {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    // Null when the file cannot be decoded (no layer III frame, or the decoder refuses it).
    static std::unique_ptr<Mp3Stream> open(
        Bytes file, const Mp3Layout& layout, int outputRate, int outputChannels, bool loops);
    ~Mp3Stream();

    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // The frames of one pass at the output rate.
    static long long passFrames(const Mp3Layout& layout, int outputRate);
    long long lengthFrames() const { return passLength; }

    // Fills `frames` interleaved 16-bit frames. A sound that does not loop gives silence
    // after its end and is ended() from then on.
    void read(int16_t* out, size_t frames);
    bool ended() const { return finished.load(std::memory_order_acquire); }

    // The decoder's handle reads the file through these.
    struct Reader {
        Bytes file;
        size_t position = 0;
    };

private:
    Mp3Stream() = default;
    bool restart();
    // Up to `frames` frames of the pass from the decoder, converted; fewer only at its end.
    size_t pull(int16_t* out, size_t frames);
    size_t decodeInto(uint8_t* out, size_t bytes);

    struct Decoder;
    std::unique_ptr<Decoder> decoder;
    Reader reader;
    int outputRate = 0;
    int outputChannels = 0;
    int sourceRate = 0;
    int sourceChannels = 0;
    int flushFrames = 0; // silence pushed through the resampler after the end
    bool loops = false;
    bool decoderDone = false;
    long long passLength = 0;
    long long passLeft = 0;
    std::vector<uint8_t> scratch;
    std::atomic<bool> finished { false };
};

} // namespace platform
