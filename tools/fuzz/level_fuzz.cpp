// libFuzzer entry: any bytes are a candidate level file; the reader must refuse or read
// them without touching memory it does not own.
#include "level/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LevelFileData level;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (parseLevelFile(text, level, error)) {
        if (level.columns < 1 || level.columns > 500 || level.rows < 1 || level.rows > 500 ||
            level.cells.size() != static_cast<size_t>(level.columns) * level.rows)
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
