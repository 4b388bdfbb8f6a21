// levelcheck [--data-dir DIR] [--verbose] [LEVEL...]
//
// Sets each named level file (all twelve shipped ones when none is named) up through the
// game's own setup, headless, and checks its placements and what the player can reach.
// Prints one line per problem; exit status 0 when every level passes, 1 otherwise, 2 for
// a bad command line or when the game's services do not start.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "levelcheck/LevelCheck.h"

namespace {

int usage(const char* reason)
{
    std::fprintf(stderr, "levelcheck: %s\nusage: levelcheck [--data-dir DIR] [--verbose] [LEVEL...]\n", reason);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string dataDir = TOBRIN_SOURCE_DIR;
    bool verbose = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir") {
            if (++i >= argc)
                return usage("--data-dir needs a folder");
            dataDir = argv[i];
        } else if (arg == "--verbose" || arg == "-v") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: levelcheck [--data-dir DIR] [--verbose] [LEVEL...]\n"
                        "LEVEL is a file name such as level1final.tbnl; none checks all twelve levels.\n");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option " + arg).c_str());
        } else if (!isShippedLevel(arg)) {
            return usage((arg + " is not one of the game's level files").c_str());
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty())
        files = shippedLevels();

    if (!startGameServices(dataDir)) {
        std::fprintf(stderr, "levelcheck: the game's services did not start (data dir %s)\n", dataDir.c_str());
        return 2;
    }
    int failedLevels = 0;
    for (const std::string& file : files) {
        const LevelReport report = checkLevel(file);
        int failures = 0;
        int warnings = 0;
        for (const Finding& finding : report.findings) {
            switch (finding.kind) {
            case Finding::Kind::Failure:
                ++failures;
                std::printf("%s: %s\n", file.c_str(), finding.text.c_str());
                break;
            case Finding::Kind::Warning:
                ++warnings;
                std::printf("%s: warning: %s\n", file.c_str(), finding.text.c_str());
                break;
            case Finding::Kind::Figure:
                std::printf("%s: %s\n", file.c_str(), finding.text.c_str());
                break;
            case Finding::Kind::Note:
                if (verbose)
                    std::printf("%s: note: %s\n", file.c_str(), finding.text.c_str());
                break;
            }
        }
        std::printf("%s: %s (%d problem(s), %d warning(s), %.1f s)\n", file.c_str(), failures ? "FAILED" : "ok",
            failures, warnings, report.seconds);
        if (failures)
            ++failedLevels;
        std::fflush(stdout);
    }
    stopGameServices();
    return failedLevels ? 1 : 0;
}
