#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Sounds for the sound tests, made on the spot or taken from tests/fixtures/audio.

// Writes a 16-bit mono WAV file.
void writeWav(const std::string& path, int rate, const std::vector<int16_t>& samples);

// A fresh temporary data folder whose assets/audio holds "Explode.wav" and "music.wav"
// (two seconds of a quiet tone each) and "jump.mp3" (half a second, from the fixtures).
// Returns the folder, to be used as the data directory.
std::string makeAudioTree(bool withExplode = true);

// The committed MP3 loops: "loop-44100.mp3", "loop-22050.mp3", ...
std::string audioFixture(const std::string& name);
