#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What the sound layer needs to know about an MP3 file without decoding it: how many
// samples of real audio it holds once the encoder's delay and padding are taken off, and
// where the LAME/Xing tag keeps its frame count. Only MPEG layer III is understood.
namespace platform {

struct Mp3Layout {
    bool valid = false; // at least one layer III frame
    int sampleRate = 0;
    int samplesPerFrame = 0; // 1152 (MPEG-1) or 576 (MPEG-2 and 2.5)
    long long audioFrames = 0; // frames of audio, not counting the tag frame
    bool hasTag = false; // a Xing/Info frame leads the stream
    bool hasGaplessInfo = false; // the tag carries the LAME encoder delay and padding
    int encoderDelay = 0; // samples the encoder put in front of the audio
    int encoderPadding = 0; // samples it added after the audio
    size_t tagFrameOffset = 0; // file offset of the tag frame
    size_t tagFrameSize = 0;
    size_t tagFramesField = 0; // file offset of the tag's frame count, 0 if absent
    size_t tagBytesField = 0; // file offset of the tag's byte count, 0 if absent
    size_t audioEnd = 0; // file offset just past the last frame (trailing tags follow)

    // Samples of real audio per channel: what a gapless decoder gives.
    long long gaplessSamples() const;
    // Samples a decoder that ignores the tag gives.
    long long allSamples() const { return audioFrames * samplesPerFrame; }
};

Mp3Layout readMp3Layout(const std::vector<uint8_t>& file);

// The file with `count` silent frames appended and the tag's counts raised to match, so a
// gapless decoder lets through `count` frames beyond the real end. Needs a tag with a
// frame count; returns the file unchanged otherwise.
std::vector<uint8_t> withSilentFramesAppended(const std::vector<uint8_t>& file, const Mp3Layout& layout, int count);

} // namespace platform
