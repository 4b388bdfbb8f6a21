#pragma once
#include "base/Timer.h"
#include "engine/Services.h"

namespace platform {
struct Window;
}

inline const float FRAME_RATE = 60.0f;
inline const float FRAME_PERIOD = 1.0f / FRAME_RATE;

extern platform::Window* mainWindow;
extern cTimer* frameTimer;

bool createAppWindow(const char* title, int width, int height);
void initServices();
void mainLoopStep();
void shutdownServices();

// The process entry: options, window, services, the frame loop, shut-down. Returns the
// exit status.
int runGame(int argc, char** argv);

// Frames run so far in this process.
long long framesRun();
