#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every reader of outside input, each behind one entry that takes arbitrary bytes. The
// libFuzzer binaries call them, and the normal test run feeds each committed corpus file
// through the same entry, so a reproducer once found stays a test. An entry aborts when
// its reader breaks a promise it makes about its result.
namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

int levelFile(const uint8_t* data, size_t size);
int saveFile(const uint8_t* data, size_t size);
int inputScript(const uint8_t* data, size_t size);
int mp3Header(const uint8_t* data, size_t size);
int settingsFile(const uint8_t* data, size_t size);
// The bytes are the arguments after the program name, each ended by a NUL.
int commandLine(const uint8_t* data, size_t size);

struct Target {
    const char* name; // tools/fuzz/<name>-corpus holds its seeds
    Entry entry;
};

const std::vector<Target>& targets();

} // namespace fuzz
