// The save-under-kill campaign: save_kill [--rounds N] [--seed S] [--dir FOLDER]
// Prints how many kills left which version; exits 1 at the first torn file.
#include "tools/reliability/KillCampaign.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    int rounds = 1000;
    unsigned seed = 1;
    std::string dir;
    // Options are read in pairs, so a lone trailing argument is ignored; an unknown option exits
    // with 2.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--rounds")
            rounds = std::atoi(argv[i + 1]);
        else if (opt == "--seed")
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (opt == "--dir")
            dir = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: save_kill [--rounds N] [--seed S] [--dir FOLDER]\n");
            return 2;
        }
    }
    namespace fs = std::filesystem;
    const bool own = dir.empty();
    // Without --dir, a folder named with the process id is made in the temp directory and removed
    // afterwards. A folder given with --dir is kept.
    if (own)
        dir = (fs::temp_directory_path() / ("tobrin-save-kill-" + std::to_string(getpid()))).string();
    fs::create_directories(dir);
    const KillCampaignResult r = runSaveKillCampaign(dir, rounds, seed);
    if (own)
        fs::remove_all(dir);
    // r.rounds is lower than rounds when the campaign stopped early.
    std::printf("%d of %d kills left a whole file (%d old, %d new)\n", r.rounds, rounds, r.wholeA, r.wholeB);
    // failure is also set when the first write or a fork failed, so those runs exit with 1 as
    // well.
    if (!r.failure.empty()) {
        std::printf("%s\n", r.failure.c_str());
        return 1;
    }
    return 0;
}
