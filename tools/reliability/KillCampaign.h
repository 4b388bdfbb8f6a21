#pragma once
#include <string>

// Kills a process that keeps rewriting one save file at random moments, `rounds` times,
// and checks after each kill that the file on disk is one whole version or the other.
struct KillCampaignResult {
    int rounds = 0; // rounds run before the first broken file, or all of them
    int wholeA = 0, wholeB = 0; // how often each version was found after a kill
    std::string failure; // what a broken round left, empty when every round was whole
};

KillCampaignResult runSaveKillCampaign(const std::string& folder, int rounds, unsigned seed);
