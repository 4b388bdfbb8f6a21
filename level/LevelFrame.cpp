/*
 * Runs a level's frame on the shared cLevelSession. updateLevel handles pause toggling, death by
 * falling or time-out, the camera, crayon drawing, entities, collisions and the exit. renderLevel
 * draws the level's layers from back to front, then the HUD, the match scores or the power-up
 * countdown, and the pause menu or the cursor. setupHud, setupPauseMenu and spawnPlayer load the
 * textures, fonts, animations and sounds the frame draws with. pause and resume freeze and release
 * the session's timers and entities together, and the pause buttons call back into them.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "actors/CollisionWorld.h"
#include "actors/Enemy.h"
#include "actors/Input.h"
#include "actors/Pens.h"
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
#include "level/ExitArrow.h"
#include "level/LevelContent.h"
#include "level/LevelEntry.h"
#include "level/LevelFrame.h"
#include "level/LevelSession.h"
#include "level/LevelSetups.h"

namespace {

// Seconds after death before the level is entered again, or the lose state is requested.
constexpr float DEATH_WAIT = 4.0f;

// The camera jumps only when the player comes within CAMERA_MARGIN of a screen edge; it
// then puts the player CAMERA_PLAYER_X from the left, and higher on the screen when it
// neared the bottom edge than when it neared the top, so more lies ahead either way.
constexpr float CAMERA_MARGIN = 400.0f;
// See updateCamera for a worked jump.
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
// Flags for the shadowed captions: centred, with words wrapped.
constexpr uint32_t SHADOWED_CENTRED = DT_CENTER | DT_WORDBREAK;

constexpr const char* EMPTY_METER_TEXT = "Your crayon meter is empty.  Stand still to recharge it.";
// No sign explains a power-up where it lies, so for its first seconds the figure says what it
// now can do.
constexpr float POWER_CAPTION_SECONDS = 3.0f;
constexpr int POWER_CAPTION_WIDTH = 300;
constexpr int POWER_CAPTION_HEIGHT = 30;
constexpr int POWER_CAPTION_BELOW = 40; // clears the countdown's large figures

// Pixels a wipe piece moves on each axis per frame.
constexpr float WIPE_STEP = 40.0f;

// The band across the top of the screen that the HUD's text sits on.
constexpr int HUD_BAND_BOTTOM = 48;

// A watching red pen's sight: a red wash over the band that fades with distance, and a
// dashed line along the floor it stands on, so the player sees where it looks before
// stepping in; the side it looks to next is fainter.
constexpr uint32_t PEN_SIGHT_NEAR = 0x50FF2020;
constexpr uint32_t PEN_SIGHT_FAR = 0x00FF2020;
constexpr uint32_t PEN_SIGHT_LINE = 0xC0E01010;
constexpr uint32_t PEN_SIGHT_LINE_IDLE = 0x90E01010;
constexpr uint32_t PEN_SIGHT_NEAR_IDLE = 0x28FF2020;
constexpr int PEN_SIGHT_DASH = 12;
constexpr int PEN_SIGHT_GAP = 8;
constexpr int PEN_SIGHT_LINE_HEIGHT = 4;

// Width and height, in pixels, of every pause button.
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

// A row whose callback is null gets the restart callback, which is the session's entrance
// callback, so Restart enters the current level again.
template <size_t N> void addPauseButtons(cLevelSession& session, const PauseButton (&table)[N], Callback restart)
{
    for (const PauseButton& b : table)
        session.addButton(b.label, b.callback ? b.callback : restart, b.x, b.y, b.image, PAUSE_BUTTON, PAUSE_BUTTON);
}

cFontManager& fonts()
{
    return *gGraphics->getFontManager();
}
cTextureManager& textures()
{
    return *gGraphics->getTextureManager();
}

// Text is capped by snprintf at 63 characters plus the terminator.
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

// Whole seconds left, never below zero; 2.7 seconds left shows as 2.
int secondsLeft(const cTimerEx& timer)
{
    const float left = timer.duration - timer.elapsed();
    return static_cast<int>(left > 0.0f ? left : 0.0f);
}

// States where the player may not draw crayon blocks; the gauge and the crayon update are skipped
// there.
bool noDrawingIn(int state)
{
    return state == STATE_MULTIPLAYER || state == STATE_LEVEL_2_2 || state == STATE_LEVEL_3_2
        || state == STATE_OVERWORLD;
}

// Does nothing without audio or a master group.
void setMasterVolume(float volume)
{
    if (gAudio && gAudio->masterGroup)
        gAudio->masterGroup->setVolume(volume);
}

} // namespace

// A free function so that it can sit in the button tables as a Callback.
void resumeGame()
{
    levelSession()->levelFrame.resume();
}

cLevelFrame::cLevelFrame(cLevelSession& running)
    : session(running)
{
}

// Moves one wipe piece per frame, indices 0 to 5 in turn. Even pieces go 40 left and 40 down, odd
// ones 40 right and 40 up. Once a piece leaves the bounds, the next one starts, and after the
// sixth the wipe ends.
void cLevelFrame::updateWipe()
{
    if (!session.wipeActive)
        return;
    if (session.wipeIndex > 5) {
        session.wipeActive = false;
        return;
    }
    cTile& piece = session.wipeTiles[session.wipeIndex];
    const float dx = session.wipeIndex % 2 == 0 ? -WIPE_STEP : WIPE_STEP;
    piece.setPosition(piece.getX() + dx, piece.getY() - dx);
    const float x = piece.getX();
    const float y = piece.getY();
    if (x < -1200.0f || x > float(SCREEN_WIDTH) || y < -1200.0f || y > float(SCREEN_HEIGHT))
        ++session.wipeIndex;
}

// The volume is lowered only for a living player, since a dying player's pause is not the menu's.
void cLevelFrame::pause()
{
    session.paused = true;
    session.timeLimitTimer.pause();
    session.levelStopwatch.pause();
    session.entityManager.pauseAll();
    if (session.player && !session.player->isDead())
        setMasterVolume(PAUSED_VOLUME);
}

void cLevelFrame::resume()
{
    // The volume comes back even when a dead player keeps the game paused.
    setMasterVolume(1.0f);
    // A dying player's pause holds until the level is set up again.
    if (session.player && session.player->isDead())
        return;
    session.paused = false;
    session.timeLimitTimer.resume();
    session.levelStopwatch.resume();
    session.entityManager.resumeAll();
}

void cLevelFrame::updateLevel()
{
    cProfileScope section(SECTION_LEVEL_UPDATE);
    if (!session.player)
        return;

    // Escape toggles the pause only while the player is alive.
    if (!session.player->isDead() && gInput->isKeyPressed(DIK_ESCAPE)) {
        if (session.paused)
            resume();
        else
            pause();
    } else if (!session.player->isDead() && !session.paused && gInput->isFocusLost()) {
        // A player who looks away comes back to the pause menu, not to a lost life.
        pause();
    }
    // Running out of time kills the player everywhere except in the match and on the overworld.
    if (session.timeLimitTimer.duration - session.timeLimitTimer.elapsed() <= 0.0f
        && session.stateId != STATE_MULTIPLAYER && session.stateId != STATE_OVERWORLD)
        session.player->setDead(true);
    // Falling below the level's bottom kills the player; the sideways speed is zeroed so the body
    // does not drift.
    if (session.player->getY() > float(session.levelHeight)) {
        session.player->setDead(true);
        session.player->velocity.x = 0.0f;
    }
    // Both timers stop at death. Once DEATH_WAIT has passed, the level is entered again if lives
    // remain; otherwise the lose state is requested.
    if (session.player->isDead()) {
        session.timeLimitTimer.stopAndClear();
        session.levelStopwatch.stopAndClear();
        if (session.player->deathTimer.elapsed() > DEATH_WAIT) {
            if (session.lives > 0)
                session.reentryCallback();
            else
                session.stateId = requestFor(STATE_LOSE);
        }
    }
    // While paused, only the buttons update and the world stays frozen. A paused dead player is
    // sent through the entrance callback straight away.
    if (session.paused) {
        if (session.lives <= 0)
            session.stateId = requestFor(STATE_LOSE);
        if (session.player->isDead())
            session.reentryCallback();
        session.updateButtons();
        return;
    }

    updateCamera();
    // Crayon drawing and its gauge run only where drawing is allowed.
    if (!noDrawingIn(session.stateId)) {
        session.blockDrawer.tryDraw();
        session.crayonGauge.update();
    }
    session.entityManager.updateAll();
    if (gCollisionWorld)
        gCollisionWorld->update();
    updateLevelExit();
    // In the match, the end of a round enters the match again for the next round.
    if (session.stateId == STATE_MULTIPLAYER && gCollisionWorld && gCollisionWorld->checkRoundOver())
        enterMultiplayer();

    // The HUD icons, cursor, fading block and gauge take the player's current power-up colour.
    const uint32_t colour = session.player->sprite->getColour();
    session.lifeIconTile.setColour(colour);
    session.cursorTile.setColour(colour);
    session.fadingBlockTile.setColour(colour);
    session.crayonGauge.fill.setColour(colour);
}

void cLevelFrame::updateLevelExit()
{
    // On the overworld the exit shows once every level is beaten. In a level it shows once every
    // bebo is collected, and only levels step their collectibles.
    if (!session.levelEndEffect)
        return;
    if (session.stateId == STATE_OVERWORLD) {
        session.levelEndEffect->setVisible(session.allLevelsBeaten());
        return;
    }
    session.levelEndEffect->setVisible(session.allBebosCollected());
    updateCollectibles();
}

// For an 800-pixel screen: with the player at x = 1000 and camera.x = 700, the gap 300 is under
// the margin, so camera.x becomes 600. The camera then clamps to the level, or centres a level
// smaller than the screen.
void cLevelFrame::updateCamera()
{
    cCamera& camera = gGraphics->camera;
    if (session.stateId == STATE_MULTIPLAYER) {
        camera.x = MATCH_CAMERA_X;
        camera.y = MATCH_CAMERA_Y;
        return;
    }
    const float px = session.player->getX();
    const float py = session.player->getY();
    if (px - float(camera.x) < CAMERA_MARGIN || float(camera.x + SCREEN_WIDTH) - px < CAMERA_MARGIN)
        camera.x = int(px) - CAMERA_PLAYER_X;
    // Near the top edge the player is placed 300 down, near the bottom 200 down; the top check
    // wins when both hold.
    if (py - float(camera.y) < CAMERA_MARGIN)
        camera.y = int(py) - CAMERA_PLAYER_Y_RISING;
    else if (float(camera.y + SCREEN_HEIGHT) - py < CAMERA_MARGIN)
        camera.y = int(py) - CAMERA_PLAYER_Y_FALLING;

    // Clamping is done only when the level is at least one screen wide, so the view never shows
    // past its edges.
    if (session.levelWidth >= SCREEN_WIDTH) {
        if (camera.x < 0)
            camera.x = 0;
        if (camera.x > session.levelWidth - SCREEN_WIDTH)
            camera.x = session.levelWidth - SCREEN_WIDTH;
    }
    if (session.levelHeight >= SCREEN_HEIGHT) {
        if (camera.y < 0)
            camera.y = 0;
        if (camera.y > session.levelHeight - SCREEN_HEIGHT)
            camera.y = session.levelHeight - SCREEN_HEIGHT;
    }
    // A level narrower than the screen is centred with a negative offset: 600 wide on an 800
    // screen gives camera.x = -100.
    if (session.levelWidth < SCREEN_WIDTH)
        camera.x = (session.levelWidth - SCREEN_WIDTH) / 2;
    if (session.levelHeight < SCREEN_HEIGHT)
        camera.y = (session.levelHeight - SCREEN_HEIGHT) / 2;

    // The backdrop scrolls edge to edge across the level; around a level smaller than the
    // screen the same ratio centres it. A level exactly one screen wide (or high) has no
    // range to divide by, so the backdrop stays at its left (top) edge.
    const float backW = textures().regionWidth(session.backgroundTile.getImage());
    const float backH = textures().regionHeight(session.backgroundTile.getImage());
    // Example: a level 3200 wide, an 800 screen and a 1600 backdrop. At camera.x = 1200 the
    // backdrop sits at 1200 / 2400 × 1600 = 800, reaching the level's right edge when the camera
    // does.
    if (backW < float(session.levelWidth)) {
        const float range = float(session.levelWidth - SCREEN_WIDTH);
        session.backgroundTile.setX(
            range != 0.0f ? float(camera.x) / range * (float(session.levelWidth) - backW) : 0.0f);
    }
    if (backH < float(session.levelHeight)) {
        const float range = float(session.levelHeight - SCREEN_HEIGHT);
        session.backgroundTile.setY(
            range != 0.0f ? float(camera.y) / range * (float(session.levelHeight) - backH) : 0.0f);
    }
}

void cLevelFrame::setupHud()
{
    session.hudTile.setImage(textures().loadRegion("HUD.png", cTexRect { 0.0f, 1.0f, 0.0f, 0.047f }));
    session.hudTile.setColour(HUD_TINT);
    session.hudTile.setCameraRelative(false);
    session.hudTile.setPosition(0.0f, 0.0f);
    session.lifeIconTile.setImage(
        textures().loadRegion("HUD.png", cTexRect { 0.0f, 0.033203125f, 0.048828125f, 0.0810546875f }));
    session.lifeIconTile.setCameraRelative(false);

    cAnimationManager& animations = *gGraphics->getAnimationManager();
    const int fading = animations.loadSheet("fading_block.png", 6, 150, 32, 32, 0, 0);
    cAnimation& look = animations.findAnimation(fading);
    look.loopCount = 0;
    look.setFrameDuration(0, 4000);
    session.fadingBlockTile.setAnimated(true);
    session.fadingBlockTile.setImage(fading);
    session.fadingBlockTile.setCameraRelative(true);

    // The crayon allowance starts full at 100 on each HUD setup.
    session.drawAllowance = 100;
    session.crayonGauge.fill.setImage(textures().loadRegion("crayongauge.png", cTexRect {}));
    session.crayonGauge.icon.setImage(textures().loadRegion("HUD.png", cTexRect { 0.0f, 0.195f, 0.081f, 0.20833f }));
    session.crayonGauge.fill.setCameraRelative(false);
    session.crayonGauge.icon.setCameraRelative(false);
    // Becomes font FONT_HUD, by load order.
    fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    // Loaded last so that every texture id before it stays as it was.
    session.exitArrow.setAnimated(false);
    session.exitArrow.setCameraRelative(false);
    session.exitArrow.setImage(textures().loadRegion("exit_arrow.png", cTexRect {}));
}

void cLevelFrame::setupPauseMenu()
{
    session.pauseTile.setImage(textures().loadRegion("pauseLayer.png", cTexRect {}));
    session.pauseTile.setCameraRelative(false);
    session.pauseTile.setPosition(0.0f, 0.0f);
    session.pauseTile.setColour(COLOUR_WHITE);
    // Loaded first here, so it becomes FONT_PAUSE_TITLE.
    fonts().loadFont("Gadzoox.ttf", false, 34, true, false);
    fonts().loadFont("Seriffic Grunge.ttf", false, 27, false, false);
    fonts().loadFont("Seriffic Grunge.ttf", false, 24, false, false);
    // Both the request and the state are checked, because stateId may still hold the request while
    // the level is being set up.
    if (session.stateId == requestFor(STATE_OVERWORLD) || session.stateId == STATE_OVERWORLD)
        addPauseButtons(session, kOverworldPauseButtons, session.reentryCallback);
    else if (session.stateId == requestFor(STATE_MULTIPLAYER) || session.stateId == STATE_MULTIPLAYER)
        addPauseButtons(session, kMatchPauseButtons, session.reentryCallback);
    else
        addPauseButtons(session, kLevelPauseButtons, session.reentryCallback);
}

cLevelFrame::PlayerAnimations cLevelFrame::buildPlayerAnimations()
{
    cAnimationManager& animations = *gGraphics->getAnimationManager();
    PlayerAnimations built;
    const int sheet = textures().loadTexture("grey_sprite_sheet.png");
    built.idle = animations.createFromSheet(sheet, 4, 10, 48, 96, 0, 0);
    animations.findAnimation(built.idle).setFrameDuration(0, 2000);
    built.walk = animations.createFromSheet(sheet, 8, 10, 48, 96, 0, 96);
    built.jump = animations.createFromSheet(sheet, 5, 15, 48, 96, 0, 192);
    animations.findAnimation(built.jump).loopCount = 0;

    // The death frames are cut by hand because its rows do not share one frame count.
    const int dieSheet = textures().loadTexture("grey_die_sheet.png");
    // Ten frames of 110 × 96: the rows at y = 0 and 96 in full, then two of the row at 192.
    const float sheetW = float(textures().textureWidth(dieSheet));
    const float sheetH = float(textures().textureHeight(dieSheet));
    std::vector<int> frames;
    // Frame i sits in column i % 4 and row i / 4, so frame 5 starts at (110, 96) in pixels. A
    // sheet of zero size gives empty regions instead of dividing by zero.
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

void cLevelFrame::spawnPlayer()
{
    const PlayerAnimations looks = buildPlayerAnimations();
    // The player is created on its idle look; the other looks are attached after.
    session.player = session.entityManager.createPlayer(looks.idle);
    session.player->animWalk = looks.walk;
    session.player->animJump = looks.jump;
    session.player->animDeath = looks.death;
    session.player->speed = PLAYER_SPEED;
    session.player->setPosition(float(session.playerStartX), float(session.playerStartY));
    // The camera starts on the player; updateCamera reframes it on the next update.
    gGraphics->camera.x = int(session.player->getX());
    gGraphics->camera.y = int(session.player->getY());
    if (gAudio) {
        session.player->jumpSound = gAudio->loadSound("jump.mp3", true, false, cAudio::SOUND_MODE);
        session.player->powerUpSound = gAudio->loadSound("invincible.wav", true, true, cAudio::SOUND_MODE);
    }
}

// No HUD in the match. Life icons sit 32 pixels apart from x = 80, so a third life is drawn at x =
// 144.
void cLevelFrame::drawHud()
{
    if (session.stateId == STATE_MULTIPLAYER)
        return;
    session.hudTile.draw();
    fonts().drawText(FONT_HUD, "Lives:", 13, 5, COLOUR_WHITE);
    for (int i = 0; i < session.lives; ++i) {
        session.lifeIconTile.setPosition(float(80 + 32 * i), 3.0f);
        session.lifeIconTile.draw();
    }
    // The gauge is hidden where drawing is off; the match has already returned above.
    if (session.stateId != STATE_LEVEL_2_2 && session.stateId != STATE_LEVEL_3_2
        && session.stateId != STATE_OVERWORLD) {
        session.crayonGauge.fill.draw();
        session.crayonGauge.icon.draw();
    }
    // Time and bebos mean nothing on the overworld, so only the score is shown there.
    if (session.stateId != STATE_OVERWORLD) {
        fonts().drawTextBox(FONT_HUD, formatted("Time: %d", secondsLeft(session.timeLimitTimer)),
            cScreenRect { 670, 7, 800, 50 }, COLOUR_WHITE, 0);
        fonts().drawTextBox(FONT_HUD, formatted("Bebos: %d/%d", session.collectedCount, session.collectibleTotal),
            cScreenRect { 400, 7, 550, 50 }, COLOUR_WHITE, 0);
    }
    fonts().drawTextBox(
        FONT_HUD, formatted("Score: %d", session.score), cScreenRect { 240, 7, 390, 50 }, COLOUR_WHITE, 0);
}

void cLevelFrame::renderLevel()
{
    cProfileScope section(SECTION_LEVEL_RENDER);
    const cCamera& camera = gGraphics->camera;
    cTileGrid& grid = *gGraphics->getTileGrid();

    // Back to front: backdrop, grid, signs and collectibles, crayon over signs, particles, pen
    // sight, entities, foreground tiles, then the HUD and the exit arrow on top.
    session.backgroundTile.draw();
    grid.render();
    drawLevelContent();
    drawCrayonOverSigns();
    gGraphics->getParticleManager()->drawAll();
    drawPenTells();
    session.entityManager.drawAll();
    grid.renderForeground(true);
    drawHud();
    drawExitArrow();

    if (session.player && session.stateId == STATE_MULTIPLAYER) {
        const uint32_t black = COLOUR_BLACK;
        fonts().drawTextBoxShadowed(
            FONT_MEDIUM, "Matches Won:", cScreenRect { 0, 40, 800, 600 }, black, SHADOW_ORANGE, SHADOWED_CENTRED);
        // Plain green reads poorly on this backdrop, so it is swapped for the brighter match
        // green.
        auto scoreColour = [](const cPlayer* p) {
            const uint32_t c = p ? p->sprite->getColour() : COLOUR_WHITE;
            return c == COLOUR_GREEN ? COLOUR_MATCH_GREEN : c;
        };
        fonts().drawTextBoxShadowed(FONT_MEDIUM, formatted("Player 1:\n %d", session.matchesWonP1),
            cScreenRect { 200, 80, 400, 180 }, scoreColour(session.player), SHADOW_ORANGE, SHADOWED_CENTRED);
        fonts().drawTextBoxShadowed(FONT_MEDIUM, formatted("Player 2:\n %d", session.matchesWonP2),
            cScreenRect { 400, 80, 600, 180 }, scoreColour(session.player2), SHADOW_ORANGE, SHADOWED_CENTRED);
        // Each player's number is drawn above their head; a missing second player is skipped.
        const cPlayer* both[2] = { session.player, session.player2 };
        const char* tags[2] = { "\n\n1", "\n\n2" };
        for (int i = 0; i < 2; ++i) {
            if (!both[i])
                continue;
            const int x = int(both[i]->getX()) - camera.x;
            const int y = int(both[i]->getY());
            fonts().drawTextBoxShadowed(FONT_MEDIUM, tags[i], cScreenRect { x - 10, y - 210, x + 60, y - 110 },
                both[i]->sprite->getColour(), SHADOW_ORANGE, SHADOWED_CENTRED);
        }
    } else if (session.player) {
        drawPowerUpCountdown();
    }

    // The empty-meter warning shows whether or not the game is paused.
    if (session.blockDrawer.isEmpty())
        fonts().drawTextBoxShadowed(
            FONT_MEDIUM, EMPTY_METER_TEXT, cScreenRect { 0, 221, 800, 250 }, COLOUR_RED, 0x00000000, SHADOWED_CENTRED);

    // The pause screen covers the rest: its overlay, the buttons, the title and the cursor, and
    // then it returns before the wipe and the blocked marker.
    if (session.paused) {
        session.pauseTile.draw();
        session.drawButtons();
        fonts().drawTextBoxShadowed(FONT_PAUSE_TITLE, "\n\n\nPAUSE", cScreenRect { 0, 0, 800, 600 }, COLOUR_PAUSE_TITLE,
            COLOUR_PAUSE_SHADOW, SHADOWED_CENTRED);
        if (session.stateId != STATE_MULTIPLAYER && session.stateId != STATE_OVERWORLD)
            fonts().drawTextBox(FONT_HUD, formatted("Level: %d - %d", session.worldNumber, session.levelNumber),
                cScreenRect { 300, 160, 500, 210 }, COLOUR_WHITE, DT_CENTER | DT_WORDBREAK);
        session.cursorTile.draw();
        return;
    }
    if (session.wipeActive)
        for (cTile& piece : session.wipeTiles)
            piece.draw();
    // The same states as noDrawingIn, where neither the crayon cursor nor the blocked marker
    // applies.
    if (session.stateId == STATE_MULTIPLAYER || session.stateId == STATE_LEVEL_2_2 || session.stateId == STATE_LEVEL_3_2
        || session.stateId == STATE_OVERWORLD)
        return;
    session.cursorTile.draw();
    drawCantDrawMarker();
}

namespace {

// Draws a pen's sight band in screen space. A gradient runs from the near colour at the pen's side
// to the transparent far colour, and right picks which side is near. A line of dashes runs along
// the band's bottom, and watched picks the stronger colours. An empty band draws nothing.
void drawPenSight(const cBox& band, bool right, bool watched, const cCamera& camera)
{
    if (band.w <= 0)
        return;
    const int left = band.x - camera.x;
    const int top = band.y - camera.y;
    const int bottom = band.y + band.h - camera.y;
    const uint32_t nearColour = watched ? PEN_SIGHT_NEAR : PEN_SIGHT_NEAR_IDLE;
    const uint32_t wash[4] = { right ? nearColour : PEN_SIGHT_FAR, right ? PEN_SIGHT_FAR : nearColour,
        right ? PEN_SIGHT_FAR : nearColour, right ? nearColour : PEN_SIGHT_FAR };
    gGraphics->drawQuadGradient(
        nullptr, cTexRect {}, cScreenRect { left, top, left + band.w, bottom }, wash, 0.0f, false);
    const uint32_t line = watched ? PEN_SIGHT_LINE : PEN_SIGHT_LINE_IDLE;
    // Dashes repeat every 20 pixels; with band.w = 50 they are 12, 12 and 10 pixels long, starting
    // at 0, 20 and 40.
    for (int along = 0; along < band.w; along += PEN_SIGHT_DASH + PEN_SIGHT_GAP) {
        const int length = band.w - along < PEN_SIGHT_DASH ? band.w - along : PEN_SIGHT_DASH;
        // Dashes start at the pen's face, so a wall cuts the last one short, not the first.
        const int dashLeft = right ? left + along : left + band.w - along - length;
        gGraphics->drawQuad(nullptr, cTexRect {},
            cScreenRect { dashLeft, bottom - PEN_SIGHT_LINE_HEIGHT, dashLeft + length, bottom }, line, 0.0f, false);
    }
}

} // namespace

// Only the green, red and brown power-ups show a countdown; any other colour leaves countdown at 0
// and returns.
void cLevelFrame::drawPowerUpCountdown()
{
    const uint32_t colour = session.player->sprite->getColour();
    uint32_t countdown = 0;
    const char* caption = nullptr;
    if (colour == COLOUR_GREEN) {
        countdown = COLOUR_DARK_GREEN;
        caption = "High jump!";
    } else if (colour == COLOUR_RED) {
        countdown = COLOUR_DARK_RED;
        caption = "Invincible!";
    } else if (colour == COLOUR_BROWN_POWER) {
        countdown = COLOUR_DARK_BROWN;
        caption = "Dig: hold S or Down";
    }
    if (countdown == 0)
        return;
    const cCamera& camera = gGraphics->camera;
    const int x = int(session.player->getX()) - camera.x;
    const int y = int(session.player->getY()) - camera.y;
    // Over the head as a rule; at the top of a level there is no room there below the HUD's
    // band, and the figures would run into its text, so they go beside the head instead.
    cScreenRect box { x - 24, y - 96, x + 68, y };
    // With the head at y = 60 the box would start at -36, so it moves beside the head from y = 60
    // down. With y = 30 it starts at the band's bottom, 48.
    if (box.top < HUD_BAND_BOTTOM) {
        const int top = y > HUD_BAND_BOTTOM ? y : HUD_BAND_BOTTOM;
        box = cScreenRect { x + 44, top, x + 136, top + 96 };
    }
    fonts().drawTextBoxShadowed(FONT_LARGE, formatted("%d", int(session.player->powerUpRemaining())), box, countdown,
        COLOUR_WHITE, SHADOWED_CENTRED);
    if (session.player->powerUpTimer.elapsed() < POWER_CAPTION_SECONDS) {
        // Over the figures, or under them where the band leaves no room; kept whole on screen.
        int top = box.top - POWER_CAPTION_HEIGHT;
        if (top < HUD_BAND_BOTTOM)
            top = box.top + POWER_CAPTION_BELOW;
        // The caption is centred on the figures' box, then clamped so its 300 pixels stay whole on
        // screen.
        int left = (box.left + box.right - POWER_CAPTION_WIDTH) / 2;
        left = std::clamp(left, 0, SCREEN_WIDTH - POWER_CAPTION_WIDTH);
        fonts().drawTextBoxShadowed(FONT_MEDIUM, caption,
            cScreenRect { left, top, left + POWER_CAPTION_WIDTH, top + POWER_CAPTION_HEIGHT }, countdown, COLOUR_WHITE,
            SHADOWED_CENTRED);
    }
}

void cLevelFrame::drawPenTells()
{
    const cCamera& camera = gGraphics->camera;
    for (cEnemy* enemy = cAutoList<cEnemy>::first(); enemy; enemy = cAutoList<cEnemy>::next()) {
        // Only red pens that are watching and visible show their sight.
        const auto* pen = dynamic_cast<const cRedPen*>(enemy->behaviour);
        if (!pen || !pen->isWatching() || !enemy->sprite->isVisible())
            continue;
        // The pen looks both ways in turn: the side it faces is drawn strongly, the side it
        // will turn to next faintly, so the player sees both reaches in time.
        const int away = pen->direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
        drawPenSight(pen->visibleSight(away), away == FACING_RIGHT, false, camera);
        drawPenSight(pen->visibleSight(pen->direction), pen->direction == FACING_RIGHT, true, camera);
    }
}

void cLevelFrame::drawExitArrow()
{
    if (session.stateId == STATE_MULTIPLAYER || !session.levelEndEffect || !session.levelEndEffect->isVisible())
        return;
    const cCamera& camera = gGraphics->camera;
    // The exit's position is handed over in screen space; the placement decides whether the arrow
    // is needed and where it points.
    const cExitArrowPlacement placed = placeExitArrow(
        session.levelEndEffect->getX() - float(camera.x), session.levelEndEffect->getY() - float(camera.y));
    if (!placed.shown)
        return;
    // Its picture carries its own dark rim, so it reads over a yellow sun too.
    session.exitArrow.rotation = placed.angle;
    session.exitArrow.setPosition(
        placed.centreX - session.exitArrow.getWidth() / 2.0f, placed.centreY - session.exitArrow.getHeight() / 2.0f);
    session.exitArrow.draw();
}

void cLevelFrame::drawCantDrawMarker()
{
    const cCamera& camera = gGraphics->camera;
    const int worldX = camera.x + gInput->cursorXPosition();
    const int worldY = camera.y + gInput->cursorYPosition();
    // Floor division, so cursor positions just left of or above the grid map to -1 and not to 0:
    // worldX = -1 gives (-1 - TILE_SIZE + 1) / TILE_SIZE = -1.
    const int column = worldX >= 0 ? worldX / TILE_SIZE : (worldX - TILE_SIZE + 1) / TILE_SIZE;
    const int row = worldY >= 0 ? worldY / TILE_SIZE : (worldY - TILE_SIZE + 1) / TILE_SIZE;
    // Past the grid there is no cell to draw into, so the marker says as much.
    if (column < 0 || row < 0 || column >= int(GRID_CELLS) || row >= int(GRID_CELLS)) {
        session.cursorBlockedTile.draw();
        return;
    }
    const cTile& cell = std::as_const(*gGraphics->getTileGrid()).cellAt(uint32_t(column), uint32_t(row));
    const bool empty = session.blockDrawer.isEmpty();
    // A hidden crayon cell with ink left can be drawn into, so no marker is shown.
    if (cell.tileType == CRAYON_CELL && !cell.isVisible() && !empty)
        return;
    // The cell is blocked when the meter is empty, the cell is already visible, or any entity
    // overlaps the cell's square.
    if (empty || cell.isVisible()
        || (gCollisionWorld
            && gCollisionWorld->isEntityInRect(column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE)))
        session.cursorBlockedTile.draw();
}
