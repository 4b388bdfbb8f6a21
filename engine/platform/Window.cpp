#include "engine/platform/Window.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/Settings.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

struct Window {
    SDL_Window* sdl = nullptr;
    int width = 0;
    int height = 0;
};

namespace {

Window* theWindow = nullptr;
bool closeRequested = false;
bool videoStarted = false;

void setWindowIcon(SDL_Window* window)
{
    std::string path = resolveAssetPath("assets\\textures\\icon.png");
    if (SDL_Surface* icon = IMG_Load(path.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

} // namespace

SDL_Window* sdlWindow()
{
    return theWindow ? theWindow->sdl : nullptr;
}

SDL_Window* sdlWindowOf(Window* window)
{
    return window ? window->sdl : nullptr;
}

bool startWindowSystem()
{
    if (harness().headless || videoStarted)
        return true;
#ifdef __linux__
    // The game reads keys, never typed text, yet X's input method parses the locale's
    // whole compose table (half a megabyte for UTF-8) as the video system starts: a tenth
    // of the time to the first picture. An empty table is all the game needs; a player's
    // own choice of table is left alone.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tobrin: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    videoStarted = true;
    return true;
}

void stopWindowSystem()
{
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted = false;
}

Window* createWindow(const char* title, int width, int height)
{
    auto* window = new Window { nullptr, width, height };
    const HarnessOptions& options = harness();
    const bool fullscreen = options.fullscreen || (!options.windowed && settings().fullscreen);
    setFullscreenState(fullscreen);
    if (!options.headless) {
        if (!videoStarted) {
            delete window;
            return nullptr;
        }
        // The window can take any size; the picture keeps its aspect inside it.
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
        int x = 100, y = 100;
        int windowWidth = width, windowHeight = height;
        if (!options.windowed) {
            windowWidth = settings().windowWidth;
            windowHeight = settings().windowHeight;
        }
        if (fullscreen) {
            // Desktop full screen: never switch the video mode, scale the image instead.
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            x = y = SDL_WINDOWPOS_CENTERED;
        }
        window->sdl = SDL_CreateWindow(title, x, y, windowWidth, windowHeight, flags);
        if (!window->sdl) {
            std::fprintf(stderr, "tobrin: cannot create the window: %s\n", SDL_GetError());
            delete window;
            return nullptr;
        }
        setWindowIcon(window->sdl);
        SDL_ShowCursor(SDL_DISABLE);
        startDesktopEvents();
    }
    theWindow = window;
    closeRequested = false;
    return window;
}

void destroyWindow(Window* window)
{
    if (!window)
        return;
    if (window->sdl) {
        stopDesktopEvents();
        SDL_DestroyWindow(window->sdl);
    }
    if (theWindow == window)
        theWindow = nullptr;
    delete window;
}

bool setWindowFullscreen(Window* window, bool fullscreen)
{
    if (!window || !window->sdl)
        return true;
    if (SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    setFullscreenState(fullscreen);
    return true;
}

WindowEvent pollOneEvent()
{
    if (closeRequested) {
        closeRequested = false;
        return WindowEvent::Closed;
    }
    if (!videoStarted)
        return WindowEvent::None;
    SDL_Event event;
    if (!SDL_PollEvent(&event))
        return WindowEvent::None;
    if (event.type == SDL_QUIT)
        return WindowEvent::Closed;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        return WindowEvent::Closed;
    return WindowEvent::Other;
}

void requestClose()
{
    closeRequested = true;
}

void showMessageBox(const std::string& text, const std::string& caption)
{
    noteMessage(text);
    if (harness().headless || !videoStarted) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), sdlWindow()) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void windowToImage(int windowX, int windowY, int& imageX, int& imageY)
{
    imageX = windowX;
    imageY = windowY;
    if (!theWindow || !theWindow->sdl)
        return;
    // The same place the renderer puts the picture, so the cursor lands where it points.
    PictureRect picture = pictureInWindow();
    if (picture.width <= 0 || picture.height <= 0)
        return;
    // Floor, not truncation: a point in the left bar is left of the picture, not on it.
    imageX = int(std::floor(double(windowX - picture.x) * theWindow->width / picture.width));
    imageY = int(std::floor(double(windowY - picture.y) * theWindow->height / picture.height));
}

} // namespace platform
