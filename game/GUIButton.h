#pragma once
#include <cstdint>
#include <string>

#include "engine/Colours.h"
#include "engine/Drawable.h"
#include "engine/Services.h"

// A clickable control: an image with three looks (normal, hovered, pressed), a label drawn
// centred over it, and the action a completed click runs. The button manager switches the
// looks; the button itself only knows where it is and how to draw.
class cGUIButton : public cDrawable {
public:
    // A zero hover look falls back to the normal one, a zero pressed look to the hover one.
    cGUIButton(int id, int normal, int hover, int pressed);

    void setImage(int id) override;
    void setPosition(float newX, float newY) override;
    void setX(float newX) override;
    void setY(float newY) override;
    void draw() override;

    // Strictly inside on all four edges: a mouse on the left or top edge is outside.
    bool contains(int mouseX, int mouseY) const;

    int imageNormal;
    int imageHover;
    int imagePressed;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string label;
    uint32_t labelColour = COLOUR_BLACK;
    bool pressed = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Callback callback = missingCallback;

private:
    void measure();
};
