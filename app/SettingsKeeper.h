#pragma once

// Between the player's settings file and the running game: the volumes the options
// screen sets are the ones the file keeps.
void applySettingsToGame();
// Once a frame: a volume the player changed is noted for writing.
void keepGameSettings();
