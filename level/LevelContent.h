#pragma once

// The level render's content pass: every hint, then every collectible, each in list order.
void drawLevelContent();
// Every collectible's per-frame step, in list order.
void updateCollectibles();
