/*
 * Implements a button that stays fixed on screen. Its size is its image region times its scale.
 * Its hit box and label box come from integer left and top, which the setters keep in step with x
 * and y. draw() shows the image or animation, then centres the label in that box.
 */
#include "game/GUIButton.h"

#include "engine/AnimationManager.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/TextureManager.h"
#include "game/ButtonManager.h"

namespace {

// Label text centred both ways in the button's rectangle (wrapping is always on).
constexpr uint32_t LABEL_FORMAT = DT_CENTER | DT_VCENTER;

} // namespace

// A missing hover look falls back to the normal one, and a missing pressed look to hover, so a
// button with one image shows it in every state.
cGUIButton::cGUIButton(int id, int normal, int hover, int pressedLook)
    : cDrawable(id, normal)
    , imageNormal(normal)
    , imageHover(hover != 0 ? hover : normal)
    , imagePressed(pressedLook != 0 ? pressedLook : imageHover)
{
    cameraRelative = true;
    measure();
}

void cGUIButton::measure()
{
    // Before the graphics exist a button measures like the built-in 32 × 32 region.
    const float regionWidth = sharedTextures ? sharedTextures->regionWidth(imageId) : 32.0f;
    const float regionHeight = sharedTextures ? sharedTextures->regionHeight(imageId) : 32.0f;
    width = int(regionWidth * scaleX);
    height = int(regionHeight * scaleY);
}

void cGUIButton::setImage(int id)
{
    imageId = id;
    measure();
}

void cGUIButton::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    left = int(newX);
    top = int(newY);
}

void cGUIButton::setX(float newX)
{
    x = newX;
    left = int(newX);
}

void cGUIButton::setY(float newY)
{
    y = newY;
    top = int(newY);
}

bool cGUIButton::contains(int mouseX, int mouseY) const
{
    // Strict comparisons put the edges outside. Example: left 180 and width 150 make x from 181 to
    // 329 inside.
    return left < mouseX && mouseX < left + width && top < mouseY && mouseY < top + height;
}

void cGUIButton::draw()
{
    if (!visible)
        return;
    // Buttons sit on the screen, not in the world: the camera never moves them.
    const int sx = int(x);
    const int sy = int(y);
    if (animated) {
        if (sharedAnimations)
            sharedAnimations->draw(animState, imageId, sx, sy, colour, 0.0f, scaleX, scaleY, false);
    } else if (sharedTextures) {
        sharedTextures->drawRegion(imageId, sx, sy, colour, 0.0f, scaleX, scaleY, false);
    }
    if (label.empty() || !sharedGraphics || !sharedGraphics->getFontManager())
        return;
    // Without a button manager the label is drawn in font 0.
    const int font = gButtonManager ? gButtonManager->labelFont : 0;
    sharedGraphics->getFontManager()->drawTextBox(
        font, label, cScreenRect { left, top, left + width, top + height }, labelColour, LABEL_FORMAT);
}
