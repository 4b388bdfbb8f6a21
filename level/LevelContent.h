#pragma once

// The level render's content pass: every hint, then every collectible, each in list order.
void drawLevelContent();
// After the content pass: the crayon blocks the player drew where a sign stands, so a block
// drawn beside a sign shows in front of it and not behind.
void drawCrayonOverSigns();
// Every collectible's per-frame step, in list order.
void updateCollectibles();
