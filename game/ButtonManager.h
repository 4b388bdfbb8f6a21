#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "engine/Services.h"
#include "game/GUIButton.h"

class cGraphics;

// Every clickable control of the running screen, by id. Id 0 is a hidden default button
// that survives clear(), so each screen's buttons are numbered 1, 2, 3 ... in the order it
// adds them. A click fires only when the left button goes down and comes up on the same
// button.
class cButtonManager {
public:
    explicit cButtonManager(cGraphics* graphics);
    ~cButtonManager();

    cButtonManager(const cButtonManager&) = delete;
    cButtonManager& operator=(const cButtonManager&) = delete;

    // width × height is the whole image of the three looks stacked top to bottom (normal,
    // hover, pressed), each width × height / 3 pixels.
    cGUIButton& addButton(const std::string& label, Callback callback, unsigned x, unsigned y,
        const std::string& imageFile, unsigned width, unsigned height);
    void clear();
    // The press, release and hover passes of this frame, then each button's animation.
    void update();
    void drawAll();

    // Null for an absent id.
    cGUIButton* findButton(int id);
    size_t buttonCount() const { return buttons.size(); }

    // The font every label is drawn in; each screen that shows labels sets it.
    int labelFont = 0;

private:
    cGraphics* graphics;
    std::map<int, cGUIButton> buttons;
};
