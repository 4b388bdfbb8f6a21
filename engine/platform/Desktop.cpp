#include "engine/platform/Desktop.h"

#include "engine/platform/Harness.h"
#include "engine/platform/KeyCodes.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sound.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

namespace platform {
namespace {

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;
// Half a second of quiet after the last change before the settings go to the disk, so
// dragging a window's edge writes the file once, not sixty times a second.
constexpr long long kSettleFrames = 30;

struct DesktopState {
    bool fullscreen = true;
    bool focus = true;
    bool scriptFocus = true;
    bool minimised = false;
    bool silenced = false;
    bool screenshotWanted = false;
    int togglesRequested = 0; // Alt+Enter presses seen as they arrived
    uint8_t lastKeys[256] = {}; // as the keyboard gave them, before Enter was held back
    bool enterHeldBack = false;
    bool measured = false;
    bool repaintWanted = true;
    int drawableWidth = kPictureWidth;
    int drawableHeight = kPictureHeight;
    long long saveDueFrame = -1;
    std::string note;
    int noteFrames = 0;
};

DesktopState state;

// What the window system says the drawable is. Without a window manager, SDL believes a
// full-screen window has the display's size while the X window itself never grew: the X
// server is asked directly, so the picture is fitted to what is really shown.
void measureDrawable(SDL_Window* window, int& width, int& height)
{
    SDL_GetWindowSizeInPixels(window, &width, &height);
#if defined(TOBRIN_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
            width = attributes.width;
            height = attributes.height;
        }
    }
#endif
}

bool keyDown(const uint8_t (&keys)[256], int code)
{
    return keys[code] & 0x80;
}

bool keyPressed(const uint8_t (&keys)[256], const uint8_t (&previous)[256], int code)
{
    return keyDown(keys, code) && !keyDown(previous, code);
}

std::string picturesFolder()
{
    namespace fs = std::filesystem;
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures)
        return (fs::path(pictures) / "Tobrin").string();
    if (harness().headless)
        return "";
    const char* home = std::getenv("HOME");
    if (home && *home && fs::is_directory(fs::path(home) / "Pictures"))
        return (fs::path(home) / "Pictures" / "Tobrin").string();
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return (fs::path(data) / "tobrin" / "screenshots").string();
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "tobrin" / "screenshots").string();
    return "";
}

int watchWindow(void*, SDL_Event* event)
{
    SDL_Window* window = sdlWindow();
    if (event->type != SDL_WINDOWEVENT || !window || event->window.windowID != SDL_GetWindowID(window))
        return 1;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setFocusState(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setFocusState(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        setMinimisedState(true);
        setFocusState(false);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        setMinimisedState(false);
        noteWindowChanged();
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
        noteWindowChanged();
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

void startDesktopEvents()
{
    state.focus = true;
    state.minimised = false;
    state.measured = false;
    SDL_AddEventWatch(watchWindow, nullptr);
}

void stopDesktopEvents()
{
    SDL_DelEventWatch(watchWindow, nullptr);
    if (state.silenced) {
        state.silenced = false;
        SoundSystem::setOutputSilenced(false);
    }
}

bool isFullscreen()
{
    return state.fullscreen;
}

void setFullscreenState(bool fullscreen)
{
    state.fullscreen = fullscreen;
    state.measured = false;
    state.repaintWanted = true;
}

void toggleFullscreen()
{
    bool wanted = !state.fullscreen;
    if (SDL_Window* window = sdlWindow()) {
        if (SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            return;
        if (!wanted) {
            // Back to the size the player last gave the window, not the display's.
            SDL_SetWindowSize(window, settings().windowWidth, settings().windowHeight);
        }
    }
    setFullscreenState(wanted);
    settings().fullscreen = wanted;
    noteSettingsChanged();
}

bool hasFocus()
{
    return state.focus && state.scriptFocus;
}

bool isMinimised()
{
    return state.minimised;
}

void setScriptFocus(bool focused)
{
    state.scriptFocus = focused;
}

void setFocusState(bool focused)
{
    state.focus = focused;
}

void setMinimisedState(bool minimised)
{
    state.minimised = minimised;
}

bool takeRepaintRequest()
{
    return std::exchange(state.repaintWanted, false);
}

void noteWindowChanged()
{
    state.measured = false;
    state.repaintWanted = true;
    SDL_Window* window = sdlWindow();
    if (!window)
        return;
    Uint32 flags = SDL_GetWindowFlags(window);
    // The size a player gives the window is remembered; a maximised or full-screen
    // window's size is the display's business.
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) && !state.fullscreen) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0 && (width != settings().windowWidth || height != settings().windowHeight)) {
            settings().windowWidth = width;
            settings().windowHeight = height;
            noteSettingsChanged();
        }
    }
}

PictureRect fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return PictureRect { 0, 0, pictureWidth, pictureHeight };
    PictureRect rect;
    // Compared in whole numbers: width-bound when area/picture is narrower than tall.
    if (int64_t(areaWidth) * pictureHeight <= int64_t(areaHeight) * pictureWidth) {
        rect.width = areaWidth;
        rect.height = int(int64_t(areaWidth) * pictureHeight / pictureWidth);
    } else {
        rect.height = areaHeight;
        rect.width = int(int64_t(areaHeight) * pictureWidth / pictureHeight);
    }
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

PictureRect pictureInWindow()
{
    SDL_Window* window = sdlWindow();
    if (!window)
        return PictureRect { 0, 0, kPictureWidth, kPictureHeight };
    if (!state.measured) {
        measureDrawable(window, state.drawableWidth, state.drawableHeight);
        state.measured = true;
    }
    return fitPicture(state.drawableWidth, state.drawableHeight, kPictureWidth, kPictureHeight);
}

bool scalesSmoothly(const PictureRect& rect, int pictureWidth, int pictureHeight)
{
    return rect.width % pictureWidth != 0 || rect.height % pictureHeight != 0;
}

void requestFullscreenToggle()
{
    ++state.togglesRequested;
}

void handleDesktopFrame(uint8_t (&keys)[256])
{
    const uint8_t(&previous)[256] = state.lastKeys;
    bool alt = keyDown(keys, DIK_LMENU) || keyDown(keys, DIK_RMENU);
    bool altEnter = alt && (keyPressed(keys, previous, DIK_RETURN) || keyPressed(keys, previous, DIK_NUMPADENTER));
    // Two quick Alt+Enters between frames switch there and back again: nothing to do.
    int toggles = int(keyPressed(keys, previous, DIK_F11)) + int(altEnter) + std::exchange(state.togglesRequested, 0);
    bool screenshot = keyPressed(keys, previous, DIK_F12);
    std::copy(std::begin(keys), std::end(keys), std::begin(state.lastKeys));
    if (toggles % 2 == 1)
        toggleFullscreen();
    // Alt+Enter belongs to the window, not to the menus that take Enter as "go on": an
    // Enter pressed with Alt stays away from the game until it is let go.
    bool enter = keyDown(keys, DIK_RETURN) || keyDown(keys, DIK_NUMPADENTER);
    state.enterHeldBack = enter && (state.enterHeldBack || alt);
    if (state.enterHeldBack) {
        keys[DIK_RETURN] = 0;
        keys[DIK_NUMPADENTER] = 0;
    }
    if (screenshot)
        state.screenshotWanted = true;

    if (state.minimised != state.silenced) {
        state.silenced = state.minimised;
        SoundSystem::setOutputSilenced(state.silenced);
    }
    if (state.saveDueFrame >= 0 && currentFrame() >= state.saveDueFrame) {
        state.saveDueFrame = -1;
        saveSettings();
    }
}

void noteSettingsChanged()
{
    state.saveDueFrame = currentFrame() + kSettleFrames;
}

bool takeScreenshotRequest()
{
    return std::exchange(state.screenshotWanted, false);
}

std::string screenshotPath()
{
    std::string folder = picturesFolder();
    if (folder.empty())
        return "";
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char name[40];
    std::strftime(name, sizeof name, "tobrin-%Y%m%d-%H%M%S.png", &local);
    return (std::filesystem::path(folder) / name).string();
}

void showNote(const std::string& text, int frames)
{
    state.note = text;
    state.noteFrames = frames;
}

std::string noteForFrame()
{
    if (state.noteFrames <= 0)
        return "";
    --state.noteFrames;
    return state.note;
}

} // namespace platform
