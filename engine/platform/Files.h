#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads a whole file; false if it cannot be opened.
bool readWholeFile(const std::string& path, std::string& out);
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Replaces `path` with `bytes` so that a crash or power loss at any moment leaves either
// the old file or the new one whole: the bytes go to a temporary file in the same folder,
// are flushed to the disk, and the temporary file is renamed over the old one. Creates the
// folder when it is missing. False with a reason on failure (the old file is untouched).
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

} // namespace platform
