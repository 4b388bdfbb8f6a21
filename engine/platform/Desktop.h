#pragma once
#include <cstdint>
#include <string>

// What a desktop player expects around the game itself: full screen or a window of any
// size with the picture kept whole, a pause when the window goes to the back, silence
// while it is minimised, and screenshots. None of it changes a rule of play.
namespace platform {

// Full screen or a window, as the player sees it; headless, as it would be.
bool isFullscreen();
// Switches between desktop full screen and a window and remembers the choice.
void toggleFullscreen();

// Whether the window has the keyboard focus (always, headless, unless a script says not).
bool hasFocus();
bool isMinimised();
// The script's focus event: acts as the window losing or regaining the focus.
void setScriptFocus(bool focused);

// Where the 800 × 600 picture lands in an area of areaWidth × areaHeight pixels: as
// large as fits with its aspect kept, centred, bars around it.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PictureRect fitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);
// The picture's place in the real window as it is now (the whole image when headless).
PictureRect pictureInWindow();
// Whether scaling to that size samples nearest (whole-number scales keep the crayon lines
// crisp) or linear (any other scale would double some columns and not others).
bool scalesSmoothly(const PictureRect& rect, int pictureWidth, int pictureHeight);

// Once a frame, with the keys the game is about to see: F11 or Alt+Enter switches the
// mode (the Enter never reaches the game), F12 asks for a screenshot. Also follows the
// window's state: silence while minimised, settings saved a little after they settle.
void handleDesktopFrame(uint8_t (&keys)[256]);
// An Alt+Enter seen as it arrived: Alt may be let go again before the next frame reads
// the keys, so the keyboard's own order decides. Each call is one switch: two between
// frames go there and back.
void requestFullscreenToggle();

// A setting changed: it is written once it has stayed the same for half a second.
void noteSettingsChanged();

// True once after F12.
bool takeScreenshotRequest();
// tobrin-YYYYMMDD-HHMMSS.png under $XDG_PICTURES_DIR/Tobrin, ~/Pictures/Tobrin, else
// $XDG_DATA_HOME/tobrin/screenshots. Headless runs save only when XDG_PICTURES_DIR is set,
// so a test never writes into a player's folders. Empty when there is nowhere to save.
std::string screenshotPath();

// A short note drawn over the picture's bottom edge for the given number of frames.
void showNote(const std::string& text, int frames);
// The note to draw this frame ("" for none); counts the frame.
std::string noteForFrame();

// Called by the window: a window event arrived (size, focus, minimise), or the window was
// created or toggled, so the picture's place must be measured again.
void noteWindowChanged();
// True once after the window's picture may have been lost or moved (exposed, resized,
// restored, switched): the next frame must be presented even if it repeats the last.
bool takeRepaintRequest();
void setFullscreenState(bool fullscreen);
void setFocusState(bool focused);
void setMinimisedState(bool minimised);

} // namespace platform
