/*
 * Thin helpers that every screen uses to reach the game state manager, the graphics services,
 * input and audio, so that all screens load pictures, fonts and music the same way. Each accessor
 * dereferences its global without a check, so those globals must exist before any screen code
 * runs.
 */
#include "game/ScreenKit.h"

#include "actors/Input.h"
#include "engine/AnimationManager.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/Tile.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"

namespace screen {

cGameStateManager& gsm()
{
    return *gGameStateManager;
}

cTextureManager& textures()
{
    return *gGraphics->getTextureManager();
}

cFontManager& fonts()
{
    return *gGraphics->getFontManager();
}

cParticleManager& particles()
{
    return *gGraphics->getParticleManager();
}

bool escapePressed()
{
    return gInput->isKeyPressed(DIK_ESCAPE);
}

bool enterPressed()
{
    return gInput->isKeyPressed(DIK_RETURN);
}

void request(int state)
{
    // requestFor turns the state into its request id; nothing is set up during this call.
    gsm().stateId = requestFor(state);
}

void showPicture(cTile& tile, const std::string& file, float x, float y)
{
    tile.setImage(textures().loadRegion(file, WHOLE_IMAGE));
    tile.setPosition(x, y);
}

int loadFileFont(const std::string& file, int height, bool bold)
{
    // The two other flags of loadFont are always passed as false. The returned font id is what
    // drawText expects.
    return fonts().loadFont(file, false, height, bold, false);
}

void playMusic(const std::string& file, bool looping)
{
    // The new handle replaces the one kept in the state manager and is not released here;
    // releaseScreen's releaseAllSounds frees all sounds.
    gsm().music = gAudio->loadSound(file, false, looping, SOUND_MODE);
    gAudio->play(gsm().music);
}

void drawText(
    int font, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t shadow, uint32_t format)
{
    fonts().drawTextBoxShadowed(font, text, rect, colour, shadow, format);
}

void releaseScreen()
{
    // Everything is dropped unconditionally, so a screen must load its own fonts, textures and
    // animations after this call.
    gButtonManager->clear();
    gAudio->releaseAllSounds();
    fonts().releaseAllFonts();
    textures().releaseAll();
    gGraphics->getAnimationManager()->clearAnimations();
    particles().clearEffects();
    gsm().entityManager.clear();
}

} // namespace screen
