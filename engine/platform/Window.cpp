#include "engine/platform/Window.h"

#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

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
    auto* window = new Window{nullptr, width, height};
    if (!harness().headless) {
        if (!videoStarted) {
            delete window;
            return nullptr;
        }
        Uint32 flags = SDL_WINDOW_SHOWN;
        int x = 100, y = 100;
        if (!harness().windowed) {
            // Desktop full screen: never switch the video mode, scale the image instead.
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            x = y = SDL_WINDOWPOS_CENTERED;
        }
        window->sdl = SDL_CreateWindow(title, x, y, width, height, flags);
        if (!window->sdl) {
            std::fprintf(stderr, "tobrin: cannot create the window: %s\n", SDL_GetError());
            delete window;
            return nullptr;
        }
        setWindowIcon(window->sdl);
        SDL_ShowCursor(SDL_DISABLE);
    }
    theWindow = window;
    closeRequested = false;
    return window;
}

void destroyWindow(Window* window)
{
    if (!window)
        return;
    if (window->sdl)
        SDL_DestroyWindow(window->sdl);
    if (theWindow == window)
        theWindow = nullptr;
    delete window;
}

bool setWindowFullscreen(Window* window, bool fullscreen)
{
    if (!window || !window->sdl)
        return true;
    return SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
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
    int w = 0, h = 0;
    SDL_GetWindowSize(theWindow->sdl, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    double scale = std::min(double(w) / theWindow->width, double(h) / theWindow->height);
    double offsetX = (w - theWindow->width * scale) / 2.0;
    double offsetY = (h - theWindow->height * scale) / 2.0;
    imageX = static_cast<int>((windowX - offsetX) / scale);
    imageY = static_cast<int>((windowY - offsetY) / scale);
}

} // namespace platform
