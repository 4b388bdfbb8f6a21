/*
 * Loads a level file into the shared graphics services and the session's fields, and opens the
 * level with a wipe. loadLevelFile first reads and parses the whole file. Only then does it
 * release textures, sounds, the tile grid, particles, fonts and the previous level's content. It
 * draws one loading frame, fills the grid cell by cell, creates the exit trigger and its sparkle,
 * loads the three level fonts and starts the wipe. startWipe gives the six wipe tiles one shared
 * image, places them at fixed screen positions and sets wipeIndex to 0.
 */
#include "level/LevelSession.h"

#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "level/Collectible.h"
#include "level/Conveyor.h"
#include "level/Floor.h"
#include "level/Hint.h"
#include "level/LevelFile.h"
#include "level/Trigger.h"

namespace {

// Two 0 to 1 ranges, so every region loaded with it shows its whole picture.
const cTexRect WHOLE_IMAGE { 0.0f, 1.0f, 0.0f, 1.0f };
// Colour the loading frame is cleared to before the loading picture is drawn.
constexpr uint32_t LOADING_BACKGROUND = 0xFF000000;
// Mode flags handed to loadSound for each level's music.
constexpr unsigned MUSIC_MODE = 0x20;
// Particle count of the exit sparkle.
constexpr uint32_t EXIT_SPARKLE_PARTICLES = 200;

struct FontSpec {
    const char* file;
    int height;
    bool bold;
};

// Loaded in this order so the level frame finds them as fonts 1, 2 and 3.
constexpr FontSpec LEVEL_FONTS[] = {
    { "Gadzoox.ttf", 34, true },
    { "Seriffic Grunge.ttf", 48, false },
    { "Seriffic Grunge.ttf", 32, false },
};

struct WipeStart {
    float x;
    float y;
};

// Start positions of the six wipe pieces; entry i belongs to wipeTiles[i]. The tiles are not
// camera relative, so these are screen positions and may start partly off screen.
constexpr WipeStart WIPE_STARTS[6] = {
    { -800.0f, -100.0f },
    { -150.0f, -500.0f },
    { -300.0f, -100.0f },
    { 100.0f, -250.0f },
    { 200.0f, -100.0f },
    { 600.0f, -250.0f },
};

// Gives a scene tile the whole named picture and puts it at the origin; the backdrop and two scene
// tiles are set this way.
void showWholeImage(cTile& tile, const std::string& name)
{
    tile.setImage(gGraphics->getTextureManager()->loadRegion(name, WHOLE_IMAGE));
    tile.setPosition(0.0f, 0.0f);
}

} // namespace

// Each of the five lists is emptied in turn. This includes the level exit, which loadLevelFile
// adds to the trigger list.
void cLevelSession::destroyLevelContent()
{
    cAutoList<cTrigger>::destroyAll();
    cAutoList<cHint>::destroyAll();
    cAutoList<cConveyor>::destroyAll();
    cAutoList<cCollectible>::destroyAll();
    cAutoList<cFloor>::destroyAll();
}

// Draws one complete frame at once, outside the normal render, so the picture is on screen while
// the rest of the load runs.
void cLevelSession::showLoadingScreen()
{
    loadingTile.setImage(gGraphics->getTextureManager()->loadRegion("loading.png", WHOLE_IMAGE));
    loadingTile.setCameraRelative(false);
    loadingTile.setPosition(0.0f, 0.0f);
    gGraphics->getFontManager()->releaseAllFonts();
    gGraphics->beginFrame(LOADING_BACKGROUND);
    loadingTile.draw();
    gGraphics->endFrame(true);
}

// All six pieces share one loaded region, and wipeIndex 0 makes the first piece the first to move.
void cLevelSession::startWipe()
{
    const int region = gGraphics->getTextureManager()->loadRegion("wipe.png", WHOLE_IMAGE);
    for (int i = 0; i < 6; ++i) {
        wipeTiles[i].setImage(region);
        wipeTiles[i].setCameraRelative(false);
        wipeTiles[i].setPosition(WIPE_STARTS[i].x, WIPE_STARTS[i].y);
    }
    wipeActive = true;
    wipeIndex = 0;
}

bool cLevelSession::loadLevelFile(const std::string& fileName)
{
    // The whole file is read and checked before anything is released, so a bad file
    // leaves the running screen as it was and the caller reports it.
    std::string text;
    // Fails, with nothing released, when there is no graphics service or the file under
    // assets\levels cannot be read.
    if (!gGraphics || !platform::readWholeFile(platform::resolveAssetPath("assets\\levels\\" + fileName), text))
        return false;
    LevelFileData level;
    std::string error;
    if (!parseLevelFile(text, level, error))
        return false;

    cTextureManager* textures = gGraphics->getTextureManager();
    cTileGrid* grid = gGraphics->getTileGrid();
    cParticleManager* particles = gGraphics->getParticleManager();
    cFontManager* fonts = gGraphics->getFontManager();

    // Textures go first, so loading.png is loaded again after the release and the loading frame
    // can still draw it.
    textures->releaseAll();
    showLoadingScreen();
    if (gAudio)
        gAudio->releaseAllSounds();
    grid->clear();
    particles->clearEffects();
    fonts->releaseAllFonts();
    destroyLevelContent();

    grid->setTileSheet(level.tileSheet);
    showWholeImage(backgroundTile, level.backdrop);
    showWholeImage(sceneTile1, level.sceneImage1);
    showWholeImage(sceneTile5, level.sceneImage5);

    // The music id stays 0 when there is no audio service.
    music = gAudio ? gAudio->loadSound(level.music, false, true, MUSIC_MODE) : 0;
    if (gAudio && gAudio->musicGroup)
        gAudio->musicGroup->setVolume(musicVolumeLevel());

    playerStartX = level.startX;
    playerStartY = level.startY;
    // Pixel size of the level; for example, 100 columns make levelWidth 100 * TILE_SIZE.
    levelWidth = level.columns * TILE_SIZE;
    levelHeight = level.rows * TILE_SIZE;
    grid->resize(static_cast<uint32_t>(level.columns), static_cast<uint32_t>(level.rows));

    const float exitX = static_cast<float>(level.exitX);
    const float exitY = static_cast<float>(level.exitY);
    // This is the only trigger made during the load, which is why setupLevelCommon can take the
    // trigger list's first entry as the exit.
    new cLevelEnd(exitX, exitY, missingCallback); // owned by the trigger list

    // The sparkle sits on the exit and is camera relative, so it scrolls with the level.
    levelEndEffect = particles->loadEffect("Particle01.png");
    levelEndEffect->setAnimated(false);
    levelEndEffect->setPosition(exitX, exitY);
    levelEndEffect->setCameraRelative(true);
    levelEndEffect->setParticleCount(EXIT_SPARKLE_PARTICLES);

    // The reader has checked the size against the grid, so every cell written is inside.
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c) {
            const LevelCell& source = level.cell(c, r);
            cTile& cell = grid->cellAt(static_cast<uint32_t>(c), static_cast<uint32_t>(r));
            cell.solid = source.solid;
            cell.setTileType(source.tileType);
            cell.foreground = source.foreground;
            cell.visible = isVisibleTileType(source.tileType);
            // Cells are placed by pixel; for example, column 3 of row 2 goes to (3 * TILE_SIZE, 2
            // * TILE_SIZE).
            cell.setPosition(static_cast<float>(c * TILE_SIZE), static_cast<float>(r * TILE_SIZE));
        }

    // Both counts restart, so allBebosCollected judges only the new level's Bebos.
    collectedCount = 0;
    collectibleTotal = 0;
    for (const FontSpec& font : LEVEL_FONTS)
        fonts->loadFont(font.file, false, font.height, font.bold, false);
    // The wipe starts last, after every piece of the level is ready.
    startWipe();
    return true;
}
