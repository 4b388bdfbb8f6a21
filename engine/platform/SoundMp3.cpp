#include "engine/platform/SoundMp3.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

struct FrameHeader {
    int version = 0; // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int sampleRate = 0;
    int samplesPerFrame = 0;
    size_t size = 0;
    bool crc = false;
    bool mono = false;
};

uint32_t readBigEndian32(const std::vector<uint8_t>& data, size_t at)
{
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8)
        | uint32_t(data[at + 3]);
}

void writeBigEndian32(std::vector<uint8_t>& data, size_t at, uint32_t value)
{
    data[at] = uint8_t(value >> 24);
    data[at + 1] = uint8_t(value >> 16);
    data[at + 2] = uint8_t(value >> 8);
    data[at + 3] = uint8_t(value);
}

// Layer III only; free-format streams (bitrate index 0) are refused.
bool parseHeader(const std::vector<uint8_t>& data, size_t at, FrameHeader& header)
{
    if (at + 4 > data.size())
        return false;
    const uint8_t* b = &data[at];
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0)
        return false;
    int versionBits = (b[1] >> 3) & 3;
    int layerBits = (b[1] >> 1) & 3;
    int bitrateIndex = b[2] >> 4;
    int rateIndex = (b[2] >> 2) & 3;
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;

    static constexpr int kBitratesV1[16] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0 };
    static constexpr int kBitratesV2[16] = { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0 };
    static constexpr int kRates[3] = { 44100, 48000, 32000 };

    header.version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
    header.sampleRate = kRates[rateIndex] / (header.version == 1 ? 1 : (header.version == 2 ? 2 : 4));
    header.samplesPerFrame = header.version == 1 ? 1152 : 576;
    int kbps = header.version == 1 ? kBitratesV1[bitrateIndex] : kBitratesV2[bitrateIndex];
    int padding = (b[2] >> 1) & 1;
    int slotFactor = header.version == 1 ? 144 : 72;
    header.size = size_t(slotFactor * kbps * 1000 / header.sampleRate + padding);
    header.crc = (b[1] & 1) == 0;
    header.mono = (b[3] >> 6) == 3;
    return header.size > 4;
}

size_t skipId3v2(const std::vector<uint8_t>& data)
{
    if (data.size() < 10 || std::memcmp(data.data(), "ID3", 3) != 0)
        return 0;
    size_t size = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) | (size_t(data[8] & 0x7F) << 7)
        | size_t(data[9] & 0x7F);
    bool footer = data[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

size_t sideInfoSize(const FrameHeader& header)
{
    if (header.version == 1)
        return header.mono ? 17 : 32;
    return header.mono ? 9 : 17;
}

// Reads the Xing/Info tag (and the LAME extension after it) if the frame at `at` holds one.
void readTag(const std::vector<uint8_t>& data, size_t at, const FrameHeader& header, Mp3Layout& layout)
{
    size_t tag = at + 4 + (header.crc ? 2 : 0) + sideInfoSize(header);
    if (tag + 8 > data.size() || tag + 8 > at + header.size)
        return;
    if (std::memcmp(&data[tag], "Xing", 4) != 0 && std::memcmp(&data[tag], "Info", 4) != 0)
        return;
    layout.hasTag = true;
    layout.tagFrameOffset = at;
    layout.tagFrameSize = header.size;
    uint32_t flags = readBigEndian32(data, tag + 4);
    size_t field = tag + 8;
    if (flags & 1) {
        layout.tagFramesField = field;
        field += 4;
    }
    if (flags & 2) {
        layout.tagBytesField = field;
        field += 4;
    }
    if (flags & 4)
        field += 100;
    if (flags & 8)
        field += 4;
    // The LAME extension: 9 bytes of encoder name, then the delay and padding as two
    // 12-bit numbers 21 bytes in.
    size_t lame = field;
    if (lame + 24 > data.size() || lame + 24 > at + header.size)
        return;
    if (std::memcmp(&data[lame], "LAME", 4) != 0 && std::memcmp(&data[lame], "Lavc", 4) != 0
        && std::memcmp(&data[lame], "Lavf", 4) != 0)
        return;
    const uint8_t* d = &data[lame + 21];
    layout.encoderDelay = (d[0] << 4) | (d[1] >> 4);
    layout.encoderPadding = ((d[1] & 0x0F) << 8) | d[2];
    layout.hasGaplessInfo = true;
}

} // namespace

long long Mp3Layout::gaplessSamples() const
{
    long long samples = allSamples();
    if (hasGaplessInfo)
        samples -= encoderDelay + encoderPadding;
    return std::max(samples, 0LL);
}

Mp3Layout readMp3Layout(const std::vector<uint8_t>& data)
{
    Mp3Layout layout;
    size_t at = skipId3v2(data);
    FrameHeader first;
    // Some encoders leave junk before the first frame: look for a header that is followed
    // by another one, so a stray 0xFF byte does not pass for a frame.
    for (; at + 4 <= data.size(); ++at) {
        FrameHeader next;
        if (parseHeader(data, at, first)
            && (at + first.size == data.size() || parseHeader(data, at + first.size, next)))
            break;
    }
    if (at + 4 > data.size())
        return layout;

    layout.sampleRate = first.sampleRate;
    layout.samplesPerFrame = first.samplesPerFrame;
    readTag(data, at, first, layout);
    if (layout.hasTag)
        at += first.size;

    FrameHeader header;
    while (parseHeader(data, at, header) && header.sampleRate == first.sampleRate && at + header.size <= data.size()) {
        ++layout.audioFrames;
        at += header.size;
    }
    layout.audioEnd = at;
    layout.valid = layout.audioFrames > 0;
    return layout;
}

std::vector<uint8_t> withSilentFramesAppended(const std::vector<uint8_t>& file, const Mp3Layout& layout, int count)
{
    if (!layout.hasTag || !layout.tagFramesField || count <= 0)
        return file;
    // A frame whose side information is all zero decodes to silence: no scale factors, no
    // Huffman data. The tag frame's header gives the right rate and size; drop its CRC so
    // the zeros need no checksum.
    std::vector<uint8_t> silent(
        file.begin() + long(layout.tagFrameOffset), file.begin() + long(layout.tagFrameOffset + layout.tagFrameSize));
    silent[1] |= 1;
    std::fill(silent.begin() + 4, silent.end(), 0);

    // In front of any trailing tag (ID3v1, APE), where the decoder still takes them as audio.
    std::vector<uint8_t> out(file.begin(), file.begin() + long(layout.audioEnd));
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), silent.begin(), silent.end());
    out.insert(out.end(), file.begin() + long(layout.audioEnd), file.end());
    writeBigEndian32(out, layout.tagFramesField, readBigEndian32(out, layout.tagFramesField) + uint32_t(count));
    if (layout.tagBytesField)
        writeBigEndian32(
            out, layout.tagBytesField, readBigEndian32(out, layout.tagBytesField) + uint32_t(count * silent.size()));
    return out;
}

} // namespace platform
