#pragma once
#include <cstdint>
#include <string>

#include "engine/Audio.h"
#include "engine/Rects.h"
#include "engine/TextureManager.h"
#include "engine/platform/ScreenSize.h"

class cGameStateManager;
class cTextureManager;
class cFontManager;
class cParticleManager;
class cTile;

// What every screen around play is built from: the services, whole-image pictures on the
// scene tiles, fonts from the fonts folder, music, and the full reset before a build.
namespace screen {

// Every sound of the game is created this way.
inline constexpr unsigned SOUND_MODE = cAudio::SOUND_MODE;
inline constexpr cTexRect WHOLE_IMAGE {};
inline constexpr cScreenRect WHOLE_SCREEN { 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT };

cGameStateManager& gsm();
cTextureManager& textures();
cFontManager& fonts();
cParticleManager& particles();

bool escapePressed();
bool enterPressed();
// Writes the request that sets up `state` at the start of the next frame.
void request(int state);

void showPicture(cTile& tile, const std::string& file, float x, float y);
int loadFileFont(const std::string& file, int height, bool bold = false);
void playMusic(const std::string& file, bool looping);
void drawText(
    int font, const std::string& text, const cScreenRect& rect, uint32_t colour, uint32_t shadow, uint32_t format);

// Everything the previous screen or level built: buttons, sounds, fonts, textures,
// animations, particle effects and entities.
void releaseScreen();

} // namespace screen
