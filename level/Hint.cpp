/*
 * Tutorial signs and level signs placed in a level. Each cHint picks its picture by kind from
 * HINT_IMAGES. renderHint draws the sign, and for the four level-sign kinds it also draws the
 * theme's thumbnail above the sign and the world-level number in a text box that follows the
 * camera. Fonts and textures are fetched only when graphics exists, and every use checks them
 * first.
 */
#include "level/Hint.h"

#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/TextureManager.h"

#include <cstdint>
#include <cstdio>

namespace {

// Spans 0 to 1 on both texture axes, so each picture is used whole.
const cTexRect WHOLE_IMAGE { 0.0f, 1.0f, 0.0f, 1.0f };

// Indexed by hint kind; its size is HINT_KINDS, so every kind needs a file name here.
constexpr const char* HINT_IMAGES[HINT_KINDS] = {
    "hint_movement.png",
    "hint_jump.png",
    "hint_draw.png",
    "hint_highjump.png",
    "hint_up.png",
    "hint_down.png",
    "hint_left.png",
    "hint_right.png",
    "hint_up_left.png",
    "hint_up_right.png",
    "hint_down_left.png",
    "hint_down_right.png",
    "hint_level_draw.png",
    "hint_level_draw_beat.png",
    "hint_question.png",
    "hint_draw_no_beat.png",
    "hint_no_draw.png",
    "hint_exit.png",
    "hint_draw_no_beatdesert.png",
};

struct SignTheme {
    const char* thumbnail;
    uint32_t textColour;
};

// Indexed by signTheme; the first theme has no thumbnail, so its sign shows only the text.
constexpr SignTheme SIGN_THEMES[] = {
    { nullptr, 0xFF000000 },
    { "grassy_background_mini2.png", 0xFF00B900 },
    { "desert_background_mini2.png", 0xFFFF8000 },
    { "snowy_background_mini2.png", 0xFF0000FF },
};

// The last font the pause menu's setup makes; a missing id falls back to font 0.
constexpr int SIGN_FONT = 7;
constexpr float THUMBNAIL_RIGHT = 26.0f;
constexpr float THUMBNAIL_UP = 60.0f;
constexpr int TEXT_INSET_LEFT = 12;
constexpr int TEXT_INSET_TOP = 10;
constexpr float TEXT_WIDTH = 112.0f;
constexpr float TEXT_HEIGHT = 120.0f;

} // namespace

cHint::cHint(int kind, float newX, float newY, int world, int level, int theme)
    : hintKind(kind)
    , signTile(0)
    , thumbnail(0)
{
    if (gGraphics) {
        fonts = gGraphics->getFontManager();
        textures = gGraphics->getTextureManager();
    }
    int region = 0;
    // An unknown kind, or having no textures, leaves the sign with region 0.
    if (textures && kind >= 0 && kind < HINT_KINDS)
        region = textures->loadRegion(HINT_IMAGES[kind], WHOLE_IMAGE);

    x = newX;
    y = newY;
    signWorld = world;
    signLevel = level;
    signTheme = theme;

    signTile.setImage(region);
    signTile.setPosition(x, y);
    signTile.setCameraRelative(true);
    signTile.solid = false;

    // The thumbnail has no image until renderHint gives it one. It stands 26 pixels right of the
    // sign and 60 pixels above it.
    thumbnail.setImage(0);
    thumbnail.setPosition(x + THUMBNAIL_RIGHT, y - THUMBNAIL_UP);
    thumbnail.setCameraRelative(true);
    thumbnail.solid = false;
}

cHint::~cHint() = default;

bool cHint::isLevelSign() const
{
    return hintKind == HINT_LEVEL_SIGN || hintKind == HINT_LEVEL_SIGN_BEATEN || hintKind == HINT_BONUS_SIGN_BEATEN
        || hintKind == HINT_DESERT_SIGN;
}

void cHint::renderHint()
{
    signTile.draw();
    // Signs that are not level signs draw only their picture.
    if (!isLevelSign() || !gGraphics)
        return;

    const int camX = gGraphics->camera.x;
    const int camY = gGraphics->camera.y;
    // Converts the sign's world position to screen space. For example, a sign at x 500 with the
    // camera at 300 gives a box from 212 to 312.
    textRect = TextRect { int(x) - camX + TEXT_INSET_LEFT, int(y) - camY + TEXT_INSET_TOP, int(x + TEXT_WIDTH) - camX,
        int(y + TEXT_HEIGHT) - camY };

    char text[64];
    // World 2, level 1 gives "LEVEL: \n2-1".
    std::snprintf(text, sizeof text, "LEVEL: \n%d-%d", signWorld, signLevel);

    // A theme outside the table's range draws neither the thumbnail nor the text.
    if (signTheme < SIGN_THEME_NONE || signTheme > SIGN_THEME_SNOWY)
        return;
    const SignTheme& theme = SIGN_THEMES[signTheme];
    if (theme.thumbnail && textures) {
        // The texture manager's cache makes this reload cheap.
        thumbnail.setImage(textures->loadRegion(theme.thumbnail, WHOLE_IMAGE));
        thumbnail.draw();
    }
    // The text is centred, word-wrapped and drawn in the theme's colour.
    if (fonts)
        fonts->drawTextBox(SIGN_FONT, text,
            cScreenRect { textRect.left, textRect.top, textRect.right, textRect.bottom }, theme.textColour,
            DT_CENTER | DT_WORDBREAK);
}
