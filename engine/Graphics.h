#pragma once
#include <cstdint>
#include <string>

#include "app/Timer.h"

namespace platform {
struct Window;
}

// The graphics device and the frame: opens a frame cleared to a colour, presents it, and
// owns the frame timer and the camera.
class cGraphics {
public:
    cGraphics();
    ~cGraphics();

    int init(platform::Window* window);

    void beginFrame(uint32_t clearColour);
    void endFrame();

    // Writes the last presented frame as a PNG.
    bool saveScreenshot(const std::string& path);

    cTimer* getFrameTimer() { return &frameTimer; }

    int cameraX = 0;
    int cameraY = 0;

private:
    cTimer frameTimer;
    platform::Window* window = nullptr;
};
