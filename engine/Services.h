#pragma once
// The process-wide services, each reached through one pointer that is null until start-up
// creates it and again after shut-down destroys it. Any folder may go through these
// pointers; the shell (app/) owns and sets them.

#include <string>

class cInput;
class cAudio;
class cGraphics;
class cButtonManager;
class cGameStateManager;
class cCollisionWorld;

extern cInput* gInput;
extern cAudio* gAudio;
extern cGraphics* gGraphics;
extern cButtonManager* gButtonManager;
extern cGameStateManager* gGameStateManager;
extern cCollisionWorld* gCollisionWorld;

// True while the frame loop must go on; cleared by closing the window and by "Quit".
extern bool appRunning;

inline constexpr const char* ERROR_CAPTION = "This is an error!";

// Everything the game reports goes through here: a modal box over the game window.
void showError(const char* text, const char* caption = ERROR_CAPTION);

// Tells the player once per run that a file of the game could not be read ("Unable to
// load image: textures/x.png"); the game goes on without it.
void reportUnreadableFile(const char* kind, const std::string& path);

// Buttons, triggers, level entrances and level ends all act through plain functions.
using Callback = void (*)();

// The default wherever a callback is required but none was given.
void missingCallback();

// Result codes of service start-up: negative means failure.
inline constexpr int S_OK = 0;
inline constexpr int E_FAIL = static_cast<int>(0x80004005u);
