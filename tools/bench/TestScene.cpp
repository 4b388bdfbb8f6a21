// Draws one frame of everything the engine draws (tiles in both passes, an animated cell,
// sprites rotated, mirrored and scaled, a particle pool, text in every alignment) and saves
// it as a PNG: a picture to look at, not a test.
//
//   tobrin_test_scene OUT.png
#include "bench/BenchScene.h"
#include "engine/AnimationManager.h"
#include "engine/FontManager.h"
#include "engine/ParticleManager.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"

#include <cstdio>
#include <string>

namespace {

void outline(cGraphics& graphics, const cScreenRect& r, uint32_t colour)
{
    const cTexRect all {};
    graphics.drawQuad(nullptr, all, { r.left, r.top, r.right, r.top + 1 }, colour, 0.0f, false);
    graphics.drawQuad(nullptr, all, { r.left, r.bottom - 1, r.right, r.bottom }, colour, 0.0f, false);
    graphics.drawQuad(nullptr, all, { r.left, r.top, r.left + 1, r.bottom }, colour, 0.0f, false);
    graphics.drawQuad(nullptr, all, { r.right - 1, r.top, r.right, r.bottom }, colour, 0.0f, false);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    cBenchStage stage;
    cGraphics& graphics = stage.graphics();
    cTextureManager& textures = *graphics.getTextureManager();
    cAnimationManager& animations = *graphics.getAnimationManager();
    cTileGrid& grid = *graphics.getTileGrid();
    cFontManager& fonts = *graphics.getFontManager();

    // Scenery: the bottom rows of a level, the camera 8 pixels into it.
    stage.fillLevel(30, 25);
    for (unsigned column = 0; column < 30; ++column)
        for (unsigned row = 0; row < 13; ++row)
            grid.cellAt(column, row).visible = false;
    const int ball = animations.loadSheet("walker.png", 4, 100, 32, 32, 0, 0);
    cTile& animatedCell = grid.cellAt(3, 13);
    animatedCell.setImage(ball);
    animatedCell.setAnimated(true);
    animatedCell.foreground = false;
    graphics.camera = cCamera { 8, 0 };

    const int arrow = textures.loadRegion("arrow.png", cTexRect { 0.0f, 48.0f / 64.0f, 0.0f, 24.0f / 32.0f });
    cParticleEffect* sparks = graphics.getParticleManager()->loadEffect("arrow.png");
    sparks->setAnimated(false);
    sparks->setSpawnArea(620, 400, 120, 20);
    sparks->setColour(0xFFFF8040);
    sparks->minAngle = 60;
    sparks->maxAngle = 120;
    sparks->setParticleCount(40);
    for (int i = 0; i < 25; ++i)
        sparks->update();

    graphics.beginFrame(COLOUR_WHITE);
    grid.render();
    sparks->draw();

    // Sprites: as loaded, mirrored, turned by +90° (anticlockwise) and -45°, scaled, tinted.
    const float turns[] = { 0.0f, 0.0f, PI / 2.0f, -PI / 4.0f, 0.0f, 0.0f };
    const bool mirrors[] = { false, true, false, false, false, true };
    const float scales[] = { 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 1.5f };
    const uint32_t tints[] = { COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE, COLOUR_WHITE, 0x80FFFFFF, COLOUR_YELLOW };
    for (int i = 0; i < 6; ++i) {
        cSprite sprite(0, arrow);
        sprite.setAnimated(false);
        sprite.setCameraRelative(false);
        sprite.setPosition(float(20 + i * 90), 300.0f);
        sprite.rotation = turns[i];
        sprite.flipped = mirrors[i];
        sprite.setScale(scales[i]);
        sprite.colour = tints[i];
        sprite.draw();
    }
    // The ball stands half into the scenery: foreground cells (every 11th diagonal) cover it.
    cSprite walker(0, ball);
    walker.setScale(3.0f);
    walker.setPosition(280.0f, 380.0f);
    walker.draw();
    grid.renderForeground(true);

    // Text: a 3 × 3 table of the alignments, each box outlined, the last one shadowed.
    const int big = fonts.loadFont("LiberationSans-Regular.ttf", false, 24, true, false);
    const uint32_t horizontal[] = { DT_LEFT, DT_CENTER, DT_RIGHT };
    const uint32_t vertical[] = { DT_TOP, DT_VCENTER, DT_BOTTOM };
    const char* names[] = { "left", "centre", "right", "top", "middle", "bottom" };
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 3; ++h) {
            const cScreenRect box { 10 + h * 262, 10 + v * 90, 10 + h * 262 + 250, 10 + v * 90 + 80 };
            outline(graphics, box, COLOUR_GREY);
            const std::string text = std::string(names[v + 3]) + " " + names[h] + ": words wrap at the box's edge";
            if (v == 2 && h == 2)
                fonts.drawTextBoxShadowed(0, text, box, COLOUR_BLACK, 0xFFA0A0FF, horizontal[h] | vertical[v]);
            else
                fonts.drawTextBox(0, text, box, COLOUR_BLACK, horizontal[h] | vertical[v]);
        }
    fonts.drawTextShadowed(big, "Score: 004500", 560, 560, COLOUR_WHITE, COLOUR_BLACK);
    fonts.drawText(0, "font 0, drawn at (560, 540)", 560, 540, COLOUR_BLUE);
    graphics.endFrame();

    if (!graphics.saveScreenshot(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
