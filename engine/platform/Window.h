#pragma once
#include <string>

// The one game window, its event queue and the message box. In a headless run the window
// is virtual: it exists as a handle so the services start as usual, but nothing is shown.
namespace platform {

struct Window;

// Starts the window system (nothing to start when headless). False if it cannot start.
bool startWindowSystem();
void stopWindowSystem();

// Full screen (desktop resolution, the image scaled and letterboxed) unless --windowed.
// Returns null when no window could be made.
Window* createWindow(const char* title, int width, int height);
void destroyWindow(Window* window);

// Desktop full screen (scaled and letterboxed) or an ordinary window; nothing to do for
// the headless window. False if the window system refused.
bool setWindowFullscreen(Window* window, bool fullscreen);

enum class WindowEvent { None, Other, Closed };
// Takes at most one event from the queue without waiting.
WindowEvent pollOneEvent();
// What closing the window does, for input sources that can close it (the script's quit).
void requestClose();

// A modal box with one OK button. Headless: the caption and text go to standard error.
// Either way the text is noted for the trace.
void showMessageBox(const std::string& text, const std::string& caption);

// Maps a position in window pixels to the game's 800 × 600 image, undoing the scaling
// and letterboxing of full screen.
void windowToImage(int windowX, int windowY, int& imageX, int& imageY);

} // namespace platform
