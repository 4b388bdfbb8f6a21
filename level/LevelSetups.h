#pragma once

// Level-end and pause-menu actions of the numbered levels.
void onLevelComplete();
void forfeitLevelScore();
void exitLevelToOverworld();

// Bookkeeping of an entrance into the level whose play state is `target`: a restart of a
// living player forfeits the level's points, a warp out of another level scores that one.
void prepareLevelEntry(int target);

// The black power-up of 1-2 and 2-1: into the level's bonus level.
void warpToBonusLevel();
