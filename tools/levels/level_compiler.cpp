// Compiles every tools/levels/src/*.level into <out>/<name>.tbnl, and checks that the game's
// reader accepts the result. With --check it compares instead of writing and fails when a
// committed level file is stale.
#include "LevelSource.h"
#include "level/LevelFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    // --check is recognised only as the first of exactly three arguments. Any other count gives
    // the usage message and exit code 2.
    bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: level_compiler [--check] SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    fs::path sourceDir = argv[check ? 2 : 1], outputDir = argv[check ? 3 : 2];
    int failures = 0, done = 0;
    std::error_code missing;
    // The output folder is created only when writing; check mode only reads it.
    if (!check)
        fs::create_directories(outputDir);
    // With the error_code overload, a missing or unreadable source folder yields no entries
    // instead of throwing.
    for (const auto& entry : fs::directory_iterator(sourceDir, missing)) {
        if (entry.path().extension() != ".level")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        LevelSource source;
        std::string compiled, error;
        LevelFileData parsed;
        // A level must parse, compile and then be accepted by the game's own parseLevelFile. The
        // first stage to fail fills error, and the file counts as a failure.
        if (!parseLevelSource(text.str(), source, error) || !compileLevelSource(source, compiled, error)
            || !parseLevelFile(compiled, parsed, error)) {
            std::cerr << entry.path().string() << ": " << error << "\n";
            ++failures;
            continue;
        }
        fs::path target = outputDir / (entry.path().stem().string() + ".tbnl");
        if (check) {
            // A missing target reads as empty, so it is reported as stale too.
            std::ifstream current(target, std::ios::binary);
            std::stringstream existing;
            existing << current.rdbuf();
            if (existing.str() != compiled) {
                std::cerr << target.string() << " is stale: rebuild it from " << entry.path().string() << "\n";
                ++failures;
            }
        } else {
            std::ofstream(target, std::ios::binary) << compiled;
        }
        ++done;
    }
    std::cout << done - failures << " passed, " << failures << " failed\n";
    return failures ? 1 : 0;
}
