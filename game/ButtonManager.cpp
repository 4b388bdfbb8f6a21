/*
 * Keeps the running screen's buttons in an id-ordered map and turns the left mouse button into
 * clicks. Entry 0, added by the constructor, is skipped by every pass and by drawAll(), and
 * survives clear(). update() first handles a press or a release. Then, if the mouse moved, it
 * re-picks each button's look, and finally it advances each button.
 */
#include "game/ButtonManager.h"

#include "actors/Input.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/StoreIds.h"
#include "engine/TextureManager.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr int LEFT_BUTTON = 0;

struct MousePosition {
    int x = 0;
    int y = 0;
};

// The cursor comes packed: x in the low 16 bits and y in the high 16 bits, each read as signed, so
// positions left of or above the window come out negative.
MousePosition mousePosition()
{
    const uint32_t packed = gInput->getCursor();
    return { static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16) };
}

bool mouseMoved()
{
    const uint32_t move = gInput->getMouseMove();
    return (move & 0xFFFF) != 0 || (move >> 16) != 0;
}

} // namespace

cButtonManager::cButtonManager(cGraphics* g)
    : graphics(g)
{
    addButton("default button", missingCallback, 0, 0, "", 150, 150);
}

cButtonManager::~cButtonManager() = default;

// Cuts the image into three horizontal bands of height/3 in texture coordinates. Example: a 150 ×
// 150 button on a 256 × 256 texture gives u ≈ 0.586 and v ≈ 0.195, so the hover band runs from
// 0.195 to 0.391.
cGUIButton& cButtonManager::addButton(const std::string& label, Callback callback, unsigned x, unsigned y,
    const std::string& imageFile, unsigned width, unsigned height)
{
    int normal = 0, hover = 0, pressedLook = 0;
    if (cTextureManager* textures = graphics ? graphics->getTextureManager() : nullptr) {
        // A file that does not load gives texture 0, whose 32 × 32 then sets the looks'
        // texture ranges: the button still works and draws as a plain rectangle.
        const int texture = textures->loadTexture(imageFile);
        const float u = float(width) / float(textures->textureWidth(texture));
        const float v = (float(height) / float(textures->textureHeight(texture))) / 3.0f;
        normal = textures->createRegion(texture, cTexRect { 0.0f, u, 0.0f, v });
        hover = textures->createRegion(texture, cTexRect { 0.0f, u, v, 2.0f * v });
        pressedLook = textures->createRegion(texture, cTexRect { 0.0f, u, 2.0f * v, 3.0f * v });
    }
    const int id = nextStoreId(buttons);
    cGUIButton& button = buttons.emplace(id, cGUIButton(id, normal, hover, pressedLook)).first->second;
    button.label = label;
    button.callback = callback;
    button.setPosition(float(x), float(y));
    return button;
}

void cButtonManager::clear()
{
    // Keeps only the first, lowest-id entry, the default button.
    buttons.erase(std::next(buttons.begin()), buttons.end());
}

cGUIButton* cButtonManager::findButton(int id)
{
    auto found = buttons.find(id);
    return found == buttons.end() ? nullptr : &found->second;
}

void cButtonManager::update()
{
    const MousePosition mouse = mousePosition();
    // The default button (the first entry) takes part in no pass.
    const auto first = std::next(buttons.begin());

    // Press pass: each button under the cursor takes its pressed look and is marked pressed; every
    // other button shows its normal look.
    if (gInput->isButtonPressed(LEFT_BUTTON)) {
        for (auto it = first; it != buttons.end(); ++it) {
            cGUIButton& button = it->second;
            if (button.contains(mouse.x, mouse.y)) {
                button.imageId = button.imagePressed;
                button.pressed = true;
            } else {
                button.imageId = button.imageNormal;
            }
        }
    } else if (gInput->isButtonReleased(LEFT_BUTTON)) {
        // Only a button the press started on can fire: releasing elsewhere cancels it.
        for (auto it = first; it != buttons.end(); ++it) {
            cGUIButton& button = it->second;
            if (!button.pressed)
                continue;
            button.imageId = button.imageNormal;
            button.pressed = false;
            // The click cue plays before the callback runs, and the button is left in its hover
            // look.
            if (button.contains(mouse.x, mouse.y)) {
                button.imageId = button.imageHover;
                if (gAudio)
                    gAudio->playCue("click.wav");
                button.callback();
            }
        }
    }

    // A pressed button under the cursor keeps its pressed look, so dragging off and back onto it
    // shows it pressed again.
    if (mouseMoved()) {
        for (auto it = first; it != buttons.end(); ++it) {
            cGUIButton& button = it->second;
            if (!button.contains(mouse.x, mouse.y))
                button.imageId = button.imageNormal;
            else
                button.imageId = button.pressed ? button.imagePressed : button.imageHover;
        }
    }

    for (auto it = first; it != buttons.end(); ++it)
        it->second.update();
}

void cButtonManager::drawAll()
{
    for (auto it = std::next(buttons.begin()); it != buttons.end(); ++it)
        it->second.draw();
}
