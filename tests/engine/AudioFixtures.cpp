/*
 * Builds the sound files the audio tests load. Little-endian writers feed a WAV writer that emits
 * a 44-byte PCM header and then the samples. makeAudioTree creates a fresh temporary data folder,
 * writes two quiet sine tones into assets/audio, and copies a committed MP3 beside them.
 */
#include "engine/AudioFixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void put16(std::ofstream& out, uint16_t v)
{
    // The low byte goes first, since WAV fields are little-endian.
    out.put(char(v & 0xFF)).put(char(v >> 8));
}

void put32(std::ofstream& out, uint32_t v)
{
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

std::vector<int16_t> tone(int rate, double seconds, double hz)
{
    // The sample count is rate × seconds, so 8000 Hz for 2.0 s gives 16000 samples.
    std::vector<int16_t> samples(size_t(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(4000 * std::sin(2 * M_PI * hz * double(i) / rate));
    return samples;
}

} // namespace

void writeWav(const std::string& path, int rate, const std::vector<int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary);
    auto bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 36 header bytes plus the data.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, uint32_t(rate));
    // Byte rate and block align follow from one 16-bit mono sample being 2 bytes.
    put32(out, uint32_t(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (int16_t s : samples)
        put16(out, uint16_t(s));
}

std::string makeAudioTree(bool withExplode)
{
    std::string pattern = (fs::temp_directory_path() / "tobrin-audio-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the pattern in place; if it fails, the tree is built under
    // /tmp itself.
    std::string root = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    fs::path audio = fs::path(root) / "assets" / "audio";
    fs::create_directories(audio);
    if (withExplode)
        writeWav((audio / "Explode.wav").string(), 8000, tone(8000, 2.0, 220));
    writeWav((audio / "music.wav").string(), 8000, tone(8000, 2.0, 440));
    fs::copy_file(audioFixture("loop-44100.mp3"), audio / "jump.mp3");
    return root;
}

std::string audioFixture(const std::string& name)
{
    return std::string(TOBRIN_SOURCE_DIR) + "/tests/fixtures/audio/" + name;
}
