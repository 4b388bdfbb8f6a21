/*
 * Forks a child that rewrites one save file atomically in a loop, kills it after a random delay,
 * then requires the file to equal one of two versions exactly. The campaign stops at the round
 * count or at the first mismatch.
 */
#include "tools/reliability/KillCampaign.h"

#include "engine/platform/Files.h"
#include "game/SaveFile.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

KillCampaignResult runSaveKillCampaign(const std::string& folder, int rounds, unsigned seed)
{
    KillCampaignResult result;
    const std::string path = folder + "/file1.sav";
    SaveData a, b;
    a.score = 111;
    b.score = 222222;
    b.highScore = 987654321;
    // Versions of different lengths, so a torn write cannot pass for either.
    const std::string textA = formatSave(a), textB = formatSave(b);
    std::string error;
    // A whole version is on disk before any kill, so a kill before the child's first write still
    // leaves textA.
    if (!platform::writeFileAtomically(path, textA, error)) {
        result.failure = "first write failed: " + error;
        return result;
    }
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        const pid_t pid = fork();
        if (pid < 0) {
            result.failure = "fork failed";
            return result;
        }
        // The child never leaves this loop, and only the parent's SIGKILL ends it. Its first write
        // is textB because i starts at 0.
        if (pid == 0) {
            std::string e;
            for (int i = 0;; ++i)
                platform::writeFileAtomically(path, i % 2 ? textA : textB, e);
        }
        // Sleeps 200 to 3199 microseconds; the same seed gives the same delays.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        kill(pid, SIGKILL);
        // Reaping first ensures the child has stopped writing before the file is read.
        waitpid(pid, nullptr, 0);
        std::ifstream in(path, std::ios::binary);
        const std::string now { std::istreambuf_iterator<char>(in), {} };
        if (now == textA) {
            ++result.wholeA;
        } else if (now == textB) {
            ++result.wholeB;
        } else {
            result.failure = "round " + std::to_string(round) + " left:\n" + now;
            return result;
        }
        result.rounds = round + 1;
    }
    return result;
}
