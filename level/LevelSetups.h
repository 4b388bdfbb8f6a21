#pragma once

// Level-end and pause-menu actions of the numbered levels.
void onLevelComplete();
void forfeitLevelScore();
void exitLevelToOverworld();
