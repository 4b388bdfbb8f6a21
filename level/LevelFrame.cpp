#include <cstdio>
#include <string>

#include "actors/CollisionWorld.h"
#include "actors/Input.h"
#include "actors/Player.h"
#include "base/Profiler.h"
#include "engine/AnimationManager.h"
#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleManager.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "level/ExitArrow.h"
#include "level/LevelContent.h"
#include "level/LevelEntry.h"
#include "level/LevelSetups.h"

namespace {

constexpr float DEATH_WAIT = 4.0f;

// The camera jumps only when the player comes within CAMERA_MARGIN of a screen edge; it
// then puts the player CAMERA_PLAYER_X from the left, and higher on the screen when it
// neared the bottom edge than when it neared the top, so more lies ahead either way.
constexpr float CAMERA_MARGIN = 400.0f;
constexpr int CAMERA_PLAYER_X = 400;
constexpr int CAMERA_PLAYER_Y_RISING = 300;
constexpr int CAMERA_PLAYER_Y_FALLING = 200;
// The match arena is one screen; the camera never moves there.
constexpr int MATCH_CAMERA_X = 400;
constexpr int MATCH_CAMERA_Y = 100;
constexpr float PAUSED_VOLUME = 0.3f;

// Fonts by id in a single-player level: the loader's two, the HUD's, then the pause menu's.
constexpr int FONT_LARGE = 2;
constexpr int FONT_MEDIUM = 3;
constexpr int FONT_HUD = 4;
constexpr int FONT_PAUSE_TITLE = 5;

constexpr uint32_t SHADOW_ORANGE = 0x00CC6633;
constexpr uint32_t COLOUR_DARK_GREEN = 0xFF008000;
constexpr uint32_t COLOUR_DARK_RED = 0xFFD70000;
constexpr uint32_t COLOUR_PAUSE_TITLE = 0xFFFFCC66;
constexpr uint32_t COLOUR_PAUSE_SHADOW = 0xFFCC6633;
constexpr uint32_t COLOUR_MATCH_GREEN = 0xFF00D700;
// Opaque: a see-through band let level tiles show through the HUD's text.
constexpr uint32_t HUD_TINT = 0xFFFFFFFF;
constexpr uint32_t SHADOWED_CENTRED = DT_CENTER | DT_WORDBREAK;

constexpr const char* EMPTY_METER_TEXT = "Your crayon meter is empty.  Stand still to recharge it.";

constexpr float WIPE_STEP = 40.0f;

constexpr unsigned PAUSE_BUTTON = 150;

struct PauseButton {
    const char* label;
    const char* image;
    unsigned x;
    unsigned y;
    Callback callback; // null: the level's own entrance
};

constexpr PauseButton kLevelPauseButtons[] = {
    { "Resume", "button01.png", 325, 200, resumeGame },
    { "Main Menu", "button04.png", 425, 300, goToMainMenu },
    { "Restart", "button07.png", 225, 300, nullptr },
    { "Exit Level", "button05.png", 325, 400, exitLevelToOverworld },
};
constexpr PauseButton kOverworldPauseButtons[] = {
    { "Resume", "button01.png", 325, 200, resumeGame },
    { "Main Menu", "button04.png", 325, 300, goToMainMenu },
};
constexpr PauseButton kMatchPauseButtons[] = {
    { "Resume", "button01.png", 325, 200, resumeGame },
    { "Restart", "button07.png", 325, 300, nullptr },
    { "Main Menu", "button04.png", 325, 400, goToMainMenu },
};

template <size_t N> void addPauseButtons(const PauseButton (&table)[N], Callback restart)
{
    for (const PauseButton& b : table)
        gButtonManager->addButton(
            b.label, b.callback ? b.callback : restart, b.x, b.y, b.image, PAUSE_BUTTON, PAUSE_BUTTON);
}

cFontManager& fonts()
{
    return *gGraphics->getFontManager();
}
cTextureManager& textures()
{
    return *gGraphics->getTextureManager();
}

std::string formatted(const char* format, int a)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

std::string formatted(const char* format, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

int secondsLeft(const cTimerEx& timer)
{
    const float left = timer.duration - timer.elapsed();
    return static_cast<int>(left > 0.0f ? left : 0.0f);
}

bool noDrawingIn(int state)
{
    return state == STATE_MULTIPLAYER || state == STATE_LEVEL_2_2 || state == STATE_LEVEL_3_2
        || state == STATE_OVERWORLD;
}

void setMasterVolume(float volume)
{
    if (gAudio && gAudio->masterGroup)
        gAudio->masterGroup->setVolume(volume);
}

} // namespace

void resumeGame()
{
    gGameStateManager->resume();
}

void cGameStateManager::updateWipe()
{
    if (!wipeActive)
        return;
    if (wipeIndex > 5) {
        wipeActive = false;
        return;
    }
    cTile& piece = wipeTiles[wipeIndex];
    const float dx = wipeIndex % 2 == 0 ? -WIPE_STEP : WIPE_STEP;
    piece.setPosition(piece.getX() + dx, piece.getY() - dx);
    const float x = piece.getX();
    const float y = piece.getY();
    if (x < -1200.0f || x > float(SCREEN_WIDTH) || y < -1200.0f || y > float(SCREEN_HEIGHT))
        ++wipeIndex;
}

void cGameStateManager::pause()
{
    paused = true;
    timeLimitTimer.pause();
    levelStopwatch.pause();
    entityManager.pauseAll();
    if (player && !player->isDead())
        setMasterVolume(PAUSED_VOLUME);
}

void cGameStateManager::resume()
{
    setMasterVolume(1.0f);
    // A dying player's pause holds until the level is set up again.
    if (player && player->isDead())
        return;
    paused = false;
    timeLimitTimer.resume();
    levelStopwatch.resume();
    entityManager.resumeAll();
}

void cGameStateManager::updateLevel()
{
    cProfileScope section(SECTION_LEVEL_UPDATE);
    if (!player)
        return;

    if (!player->isDead() && gInput->isKeyPressed(DIK_ESCAPE)) {
        if (paused)
            resume();
        else
            pause();
    } else if (!player->isDead() && !paused && gInput->isFocusLost()) {
        // A player who looks away comes back to the pause menu, not to a lost life.
        pause();
    }
    if (timeLimitTimer.duration - timeLimitTimer.elapsed() <= 0.0f && stateId != STATE_MULTIPLAYER
        && stateId != STATE_OVERWORLD)
        player->setDead(true);
    if (player->getY() > float(levelHeight)) {
        player->setDead(true);
        player->velocity.x = 0.0f;
    }
    if (player->isDead()) {
        timeLimitTimer.stopAndClear();
        levelStopwatch.stopAndClear();
        if (player->deathTimer.elapsed() > DEATH_WAIT) {
            if (lives > 0)
                reentryCallback();
            else
                stateId = requestFor(STATE_LOSE);
        }
    }
    if (paused) {
        if (lives <= 0)
            stateId = requestFor(STATE_LOSE);
        if (player->isDead())
            reentryCallback();
        gButtonManager->update();
        return;
    }

    updateCamera();
    if (!noDrawingIn(stateId)) {
        blockDrawer.tryDraw();
        crayonGauge.update();
    }
    entityManager.updateAll();
    if (gCollisionWorld)
        gCollisionWorld->update();
    updateLevelExit();
    if (stateId == STATE_MULTIPLAYER && gCollisionWorld && gCollisionWorld->checkRoundOver())
        enterMultiplayer();

    const uint32_t colour = player->sprite->getColour();
    lifeIconTile.setColour(colour);
    cursorTile.setColour(colour);
    fadingBlockTile.setColour(colour);
    crayonGauge.fill.setColour(colour);
}

void cGameStateManager::updateLevelExit()
{
    if (!levelEndEffect)
        return;
    if (stateId == STATE_OVERWORLD) {
        levelEndEffect->setVisible(allLevelsBeaten());
        return;
    }
    levelEndEffect->setVisible(allBebosCollected());
    updateCollectibles();
}

void cGameStateManager::updateCamera()
{
    cCamera& camera = gGraphics->camera;
    if (stateId == STATE_MULTIPLAYER) {
        camera.x = MATCH_CAMERA_X;
        camera.y = MATCH_CAMERA_Y;
        return;
    }
    const float px = player->getX();
    const float py = player->getY();
    if (px - float(camera.x) < CAMERA_MARGIN || float(camera.x + SCREEN_WIDTH) - px < CAMERA_MARGIN)
        camera.x = int(px) - CAMERA_PLAYER_X;
    if (py - float(camera.y) < CAMERA_MARGIN)
        camera.y = int(py) - CAMERA_PLAYER_Y_RISING;
    else if (float(camera.y + SCREEN_HEIGHT) - py < CAMERA_MARGIN)
        camera.y = int(py) - CAMERA_PLAYER_Y_FALLING;

    if (levelWidth >= SCREEN_WIDTH) {
        if (camera.x < 0)
            camera.x = 0;
        if (camera.x > levelWidth - SCREEN_WIDTH)
            camera.x = levelWidth - SCREEN_WIDTH;
    }
    if (levelHeight >= SCREEN_HEIGHT) {
        if (camera.y < 0)
            camera.y = 0;
        if (camera.y > levelHeight - SCREEN_HEIGHT)
            camera.y = levelHeight - SCREEN_HEIGHT;
    }
    if (levelWidth < SCREEN_WIDTH)
        camera.x = (levelWidth - SCREEN_WIDTH) / 2;
    if (levelHeight < SCREEN_HEIGHT)
        camera.y = (levelHeight - SCREEN_HEIGHT) / 2;

    // The backdrop scrolls edge to edge across the level; around a level smaller than the
    // screen the same ratio centres it. A level exactly one screen wide (or high) has no
    // range to divide by, so the backdrop stays at its left (top) edge.
    const float backW = textures().regionWidth(backgroundTile.getImage());
    const float backH = textures().regionHeight(backgroundTile.getImage());
    if (backW < float(levelWidth)) {
        const float range = float(levelWidth - SCREEN_WIDTH);
        backgroundTile.setX(range != 0.0f ? float(camera.x) / range * (float(levelWidth) - backW) : 0.0f);
    }
    if (backH < float(levelHeight)) {
        const float range = float(levelHeight - SCREEN_HEIGHT);
        backgroundTile.setY(range != 0.0f ? float(camera.y) / range * (float(levelHeight) - backH) : 0.0f);
    }
}

void cGameStateManager::setupHud()
{
    hudTile.setImage(textures().loadRegion("HUD.png", cTexRect { 0.0f, 1.0f, 0.0f, 0.047f }));
    hudTile.setColour(HUD_TINT);
    hudTile.setCameraRelative(false);
    hudTile.setPosition(0.0f, 0.0f);
    lifeIconTile.setImage(
        textures().loadRegion("HUD.png", cTexRect { 0.0f, 0.033203125f, 0.048828125f, 0.0810546875f }));
    lifeIconTile.setCameraRelative(false);

    cAnimationManager& animations = *gGraphics->getAnimationManager();
    const int fading = animations.loadSheet("fading_block.png", 6, 150, 32, 32, 0, 0);
    cAnimation& look = animations.findAnimation(fading);
    look.loopCount = 0;
    look.setFrameDuration(0, 4000);
    fadingBlockTile.setAnimated(true);
    fadingBlockTile.setImage(fading);
    fadingBlockTile.setCameraRelative(true);

    drawAllowance = 100;
    crayonGauge.fill.setImage(textures().loadRegion("crayongauge.png", cTexRect {}));
    crayonGauge.icon.setImage(textures().loadRegion("HUD.png", cTexRect { 0.0f, 0.195f, 0.081f, 0.20833f }));
    crayonGauge.fill.setCameraRelative(false);
    crayonGauge.icon.setCameraRelative(false);
    fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    // Loaded last so that every texture id before it stays as it was.
    exitArrow.setAnimated(false);
    exitArrow.setCameraRelative(false);
    exitArrow.setImage(textures().loadRegion("exit_arrow.png", cTexRect {}));
}

void cGameStateManager::setupPauseMenu()
{
    pauseTile.setImage(textures().loadRegion("pauseLayer.png", cTexRect {}));
    pauseTile.setCameraRelative(false);
    pauseTile.setPosition(0.0f, 0.0f);
    pauseTile.setColour(COLOUR_WHITE);
    fonts().loadFont("Gadzoox.ttf", false, 34, true, false);
    fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    fonts().loadFont("Seriffic Grunge.ttf", false, 24, false, false);
    if (stateId == requestFor(STATE_OVERWORLD) || stateId == STATE_OVERWORLD)
        addPauseButtons(kOverworldPauseButtons, reentryCallback);
    else if (stateId == requestFor(STATE_MULTIPLAYER) || stateId == STATE_MULTIPLAYER)
        addPauseButtons(kMatchPauseButtons, reentryCallback);
    else
        addPauseButtons(kLevelPauseButtons, reentryCallback);
}

cGameStateManager::PlayerAnimations cGameStateManager::buildPlayerAnimations()
{
    cAnimationManager& animations = *gGraphics->getAnimationManager();
    PlayerAnimations built;
    const int sheet = textures().loadTexture("grey_sprite_sheet.png");
    built.idle = animations.createFromSheet(sheet, 4, 10, 48, 96, 0, 0);
    animations.findAnimation(built.idle).setFrameDuration(0, 2000);
    built.walk = animations.createFromSheet(sheet, 8, 10, 48, 96, 0, 96);
    built.jump = animations.createFromSheet(sheet, 5, 15, 48, 96, 0, 192);
    animations.findAnimation(built.jump).loopCount = 0;

    const int dieSheet = textures().loadTexture("grey_die_sheet.png");
    // Ten frames of 110 × 96: the rows at y = 0 and 96 in full, then two of the row at 192.
    const float sheetW = float(textures().textureWidth(dieSheet));
    const float sheetH = float(textures().textureHeight(dieSheet));
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        const float u = sheetW > 0.0f ? float((i % 4) * 110) / sheetW : 0.0f;
        const float v = sheetH > 0.0f ? float((i / 4) * 96) / sheetH : 0.0f;
        const float du = sheetW > 0.0f ? 110.0f / sheetW : 0.0f;
        const float dv = sheetH > 0.0f ? 96.0f / sheetH : 0.0f;
        frames.push_back(textures().createRegion(dieSheet, cTexRect { u, u + du, v, v + dv }));
    }
    built.death = animations.createAnimation(frames, 90);
    animations.findAnimation(built.death).loopCount = 0;
    return built;
}

void cGameStateManager::spawnPlayer()
{
    const PlayerAnimations looks = buildPlayerAnimations();
    player = entityManager.createPlayer(looks.idle);
    player->animWalk = looks.walk;
    player->animJump = looks.jump;
    player->animDeath = looks.death;
    player->speed = PLAYER_SPEED;
    player->setPosition(float(playerStartX), float(playerStartY));
    gGraphics->camera.x = int(player->getX());
    gGraphics->camera.y = int(player->getY());
    if (gAudio) {
        player->jumpSound = gAudio->loadSound("jump.mp3", true, false, cAudio::SOUND_MODE);
        player->powerUpSound = gAudio->loadSound("invincible.wav", true, true, cAudio::SOUND_MODE);
    }
}

void cGameStateManager::drawLevelContent()
{
    ::drawLevelContent();
}

void cGameStateManager::drawHud()
{
    if (stateId == STATE_MULTIPLAYER)
        return;
    hudTile.draw();
    fonts().drawText(FONT_HUD, "Lives:", 13, 5, COLOUR_WHITE);
    for (int i = 0; i < lives; ++i) {
        lifeIconTile.setPosition(float(80 + 32 * i), 3.0f);
        lifeIconTile.draw();
    }
    if (stateId != STATE_LEVEL_2_2 && stateId != STATE_LEVEL_3_2 && stateId != STATE_OVERWORLD) {
        crayonGauge.fill.draw();
        crayonGauge.icon.draw();
    }
    if (stateId != STATE_OVERWORLD) {
        fonts().drawTextBox(FONT_HUD, formatted("Time: %d", secondsLeft(timeLimitTimer)),
            cScreenRect { 670, 7, 800, 50 }, COLOUR_WHITE, 0);
        fonts().drawTextBox(FONT_HUD, formatted("Bebos: %d/%d", collectedCount, collectibleTotal),
            cScreenRect { 400, 7, 550, 50 }, COLOUR_WHITE, 0);
    }
    fonts().drawTextBox(FONT_HUD, formatted("Score: %d", score), cScreenRect { 240, 7, 390, 50 }, COLOUR_WHITE, 0);
}

void cGameStateManager::renderLevel()
{
    cProfileScope section(SECTION_LEVEL_RENDER);
    const cCamera& camera = gGraphics->camera;
    cTileGrid& grid = *gGraphics->getTileGrid();

    backgroundTile.draw();
    grid.render();
    drawLevelContent();
    gGraphics->getParticleManager()->drawAll();
    entityManager.drawAll();
    grid.renderForeground(true);
    drawHud();
    drawExitArrow();

    if (player && stateId == STATE_MULTIPLAYER) {
        const uint32_t black = COLOUR_BLACK;
        fonts().drawTextBoxShadowed(
            FONT_MEDIUM, "Matches Won:", cScreenRect { 0, 40, 800, 600 }, black, SHADOW_ORANGE, SHADOWED_CENTRED);
        auto scoreColour = [](const cPlayer* p) {
            const uint32_t c = p ? p->sprite->getColour() : COLOUR_WHITE;
            return c == COLOUR_GREEN ? COLOUR_MATCH_GREEN : c;
        };
        fonts().drawTextBoxShadowed(FONT_MEDIUM, formatted("Player 1:\n %d", matchesWonP1),
            cScreenRect { 200, 80, 400, 180 }, scoreColour(player), SHADOW_ORANGE, SHADOWED_CENTRED);
        fonts().drawTextBoxShadowed(FONT_MEDIUM, formatted("Player 2:\n %d", matchesWonP2),
            cScreenRect { 400, 80, 600, 180 }, scoreColour(player2), SHADOW_ORANGE, SHADOWED_CENTRED);
        const cPlayer* both[2] = { player, player2 };
        const char* tags[2] = { "\n\n1", "\n\n2" };
        for (int i = 0; i < 2; ++i) {
            if (!both[i])
                continue;
            const int x = int(both[i]->getX()) - camera.x;
            const int y = int(both[i]->getY());
            fonts().drawTextBoxShadowed(FONT_MEDIUM, tags[i], cScreenRect { x - 10, y - 210, x + 60, y - 110 },
                both[i]->sprite->getColour(), SHADOW_ORANGE, SHADOWED_CENTRED);
        }
    } else if (player) {
        const uint32_t colour = player->sprite->getColour();
        uint32_t countdown = 0;
        if (colour == COLOUR_GREEN)
            countdown = COLOUR_DARK_GREEN;
        else if (colour == COLOUR_RED)
            countdown = COLOUR_DARK_RED;
        else if (colour == COLOUR_BROWN_POWER)
            countdown = COLOUR_DARK_BROWN;
        if (countdown != 0) {
            const int x = int(player->getX()) - camera.x;
            const int y = int(player->getY()) - camera.y;
            fonts().drawTextBoxShadowed(FONT_LARGE, formatted("%d", int(player->powerUpRemaining())),
                cScreenRect { x - 24, y - 96, x + 68, y }, countdown, COLOUR_WHITE, SHADOWED_CENTRED);
        }
    }

    if (blockDrawer.isEmpty())
        fonts().drawTextBoxShadowed(
            FONT_MEDIUM, EMPTY_METER_TEXT, cScreenRect { 0, 221, 800, 250 }, COLOUR_RED, 0x00000000, SHADOWED_CENTRED);

    if (paused) {
        pauseTile.draw();
        gButtonManager->drawAll();
        fonts().drawTextBoxShadowed(FONT_PAUSE_TITLE, "\n\n\nPAUSE", cScreenRect { 0, 0, 800, 600 }, COLOUR_PAUSE_TITLE,
            COLOUR_PAUSE_SHADOW, SHADOWED_CENTRED);
        if (stateId != STATE_MULTIPLAYER && stateId != STATE_OVERWORLD)
            fonts().drawTextBox(FONT_HUD, formatted("Level: %d - %d", worldNumber, levelNumber),
                cScreenRect { 300, 160, 500, 210 }, COLOUR_WHITE, DT_CENTER | DT_WORDBREAK);
        cursorTile.draw();
        return;
    }
    if (wipeActive)
        for (cTile& piece : wipeTiles)
            piece.draw();
    if (stateId == STATE_MULTIPLAYER || stateId == STATE_LEVEL_2_2 || stateId == STATE_LEVEL_3_2
        || stateId == STATE_OVERWORLD)
        return;
    cursorTile.draw();
    drawCantDrawMarker();
}

void cGameStateManager::drawExitArrow()
{
    if (stateId == STATE_MULTIPLAYER || !levelEndEffect || !levelEndEffect->isVisible())
        return;
    const cCamera& camera = gGraphics->camera;
    const cExitArrowPlacement placed
        = placeExitArrow(levelEndEffect->getX() - float(camera.x), levelEndEffect->getY() - float(camera.y));
    if (!placed.shown)
        return;
    exitArrow.rotation = placed.angle;
    exitArrow.setPosition(placed.centreX - exitArrow.getWidth() / 2.0f, placed.centreY - exitArrow.getHeight() / 2.0f);
    exitArrow.draw();
}

void cGameStateManager::drawCantDrawMarker()
{
    const cCamera& camera = gGraphics->camera;
    const int worldX = camera.x + gInput->cursorXPosition();
    const int worldY = camera.y + gInput->cursorYPosition();
    const int column = worldX >= 0 ? worldX / TILE_SIZE : (worldX - TILE_SIZE + 1) / TILE_SIZE;
    const int row = worldY >= 0 ? worldY / TILE_SIZE : (worldY - TILE_SIZE + 1) / TILE_SIZE;
    // Past the grid there is no cell to draw into, so the marker says as much.
    if (column < 0 || row < 0 || column >= int(GRID_CELLS) || row >= int(GRID_CELLS)) {
        cursorBlockedTile.draw();
        return;
    }
    const cTile& cell = gGraphics->getTileGrid()->cellAt(uint32_t(column), uint32_t(row));
    const bool empty = blockDrawer.isEmpty();
    if (cell.tileType == CRAYON_CELL && !cell.isVisible() && !empty)
        return;
    if (empty || cell.isVisible()
        || (gCollisionWorld
            && gCollisionWorld->isEntityInRect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE)))
        cursorBlockedTile.draw();
}
