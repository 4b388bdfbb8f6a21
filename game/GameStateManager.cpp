/*
 * Runs the game's state machine and holds the player's progress. Each frame, setupRequestedState
 * turns a pending request in stateId into a set-up state, then update and render run that state:
 * levels through levelFrame, other screens through their ScreenFunctions. update polls input,
 * moves the cursor and advances audio, then the tile grid and particles unless paused. Progress is
 * kept here too: extra lives follow the score, and writeSave and readSave copy the progress fields
 * to and from a SaveData.
 */
#include "game/GameStateManager.h"

#include "actors/Input.h"
#include "base/Profiler.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/ButtonManager.h"
#include "game/SaveFile.h"
#include "game/Screens.h"
#include "level/LevelSetups.h"
#include "level/Overworld.h"

namespace {

constexpr uint32_t CLEAR_WHITE = 0xFFFFFFFF;
constexpr uint32_t CLEAR_BLACK = 0xFF000000;
// Left half: the crayon cursor, tip at the top-left pixel; right half: the can't-draw mark.
constexpr const char* CURSOR_IMAGE = "newer_cursor.png";

} // namespace

// The level and the actors reach the state manager through these alone.
cPlaySession* playSession()
{
    // Both interfaces hand out the same object.
    return gGameStateManager;
}

cLevelSession* levelSession()
{
    return gGameStateManager;
}

cGameStateManager::cGameStateManager(cSpriteManager* sprites)
    : cLevelSession(sprites)
    , spriteStore(sprites)
{
    blockDrawer.reset(KEEP_CAPACITY);
    crayonGauge.setPosition(530.0f, 5.0f);
}

cGameStateManager::~cGameStateManager()
{
    entityManager.clear();
    destroyLevelContent();
}

void cGameStateManager::runSetup(int request)
{
    switch (request) {
    case requestFor(STATE_MULTIPLAYER):
        setupMultiLevel(*this);
        break;
    case requestFor(STATE_OVERWORLD):
        setupOverworld(*this);
        break;
    default:
        // A request other than the two named ones is taken as a state id plus one. Level setups
        // are tried before screens, and a request that matches neither sets nothing up.
        if (const LevelSetup* level = levelSetupFor(request - 1))
            setupLevel(*this, *level);
        else if (const ScreenFunctions* screen = screenForState(request - 1))
            screen->setup();
        break;
    }
}

void cGameStateManager::setupRequestedState()
{
    // The setup functions store the real state id in stateId, so the setup runs only on the frame
    // after the request.
    if (!isRequest(stateId))
        return;
    runSetup(stateId);
    // finishSetup runs after every setup, so each state starts with an unpaused game, a default
    // camera and full master volume.
    finishSetup();
    // The setup's own time must not count as a frame's wait.
    if (gGraphics)
        gGraphics->getFrameTimer()->lap();
}

void cGameStateManager::finishSetup()
{
    if (gGraphics && gGraphics->isInitialised()) {
        cTextureManager* textures = gGraphics->getTextureManager();
        cursorTile.setImage(textures->loadRegion(CURSOR_IMAGE, cTexRect { 0.0f, 0.5f, 0.0f, 1.0f }));
        cursorBlockedTile.setImage(textures->loadRegion(CURSOR_IMAGE, cTexRect { 0.5f, 1.0f, 0.0f, 1.0f }));
        // The pictures the setup asked for decode beside it; its first frame has them all.
        textures->finishLoads();
    }
    // The cursor follows the mouse on the screen, wherever a level's camera looks.
    cursorTile.setCameraRelative(false);
    cursorBlockedTile.setCameraRelative(false);
    if (gGraphics)
        gGraphics->camera = cCamera {};
    if (gAudio && gAudio->masterGroup)
        gAudio->masterGroup->setVolume(1.0f);
    paused = false;
}

void cGameStateManager::moveCursorToMouse()
{
    const uint32_t packed = gInput->getCursor();
    // The low 16 bits hold x and the high 16 bits hold y, both read as signed. A low half of
    // 0xFFFF gives x = -1, a position left of the screen.
    const auto mouseX = static_cast<int16_t>(packed & 0xFFFF);
    const auto mouseY = static_cast<int16_t>(packed >> 16);
    cursorTile.setPosition(mouseX, mouseY);
    cursorBlockedTile.setPosition(mouseX, mouseY);
}

void cGameStateManager::updateScreen()
{
    if (const ScreenFunctions* screen = screenForState(stateId))
        screen->update();
}

void cGameStateManager::renderScreen()
{
    if (const ScreenFunctions* screen = screenForState(stateId))
        screen->render();
}

void cGameStateManager::update()
{
    cProfileScope section(SECTION_GS_UPDATE);
    gInput->poll();
    moveCursorToMouse();
    if (gAudio)
        gAudio->update();
    if (!paused && gGraphics && gGraphics->isInitialised()) {
        // The cue plays once per frame, however many cells changed.
        if (gGraphics->getTileGrid()->updateAll(CRAYON_CELL) > 0 && gAudio)
            gAudio->playCue("block_fade.wav");
        gGraphics->getParticleManager()->updateAll();
    }
    // Level states run the wipe and the level. Every other state runs its screen's update.
    if (isLevelState(stateId)) {
        levelFrame.updateWipe();
        levelFrame.updateLevel();
    } else {
        updateScreen();
    }
    // What the menus started decoding for the levels becomes a texture a frame at a time.
    if (gGraphics && gGraphics->isInitialised())
        gGraphics->getTextureManager()->makePrefetched();
}

void cGameStateManager::render()
{
    {
        cProfileScope section(SECTION_GS_RENDER);
        gGraphics->beginFrame(CLEAR_WHITE);
        if (stateId == STATE_INTRO) {
            renderScreen();
        } else if (stateId >= STATE_MAIN_MENU && stateId <= STATE_LOSE && !isRequest(stateId)) {
            // These three screens clear the frame a second time, to black, before they draw.
            if (stateId == STATE_CREDITS || stateId == STATE_WIN || stateId == STATE_LOSE)
                gGraphics->beginFrame(CLEAR_BLACK);
            renderScreen();
            cursorTile.draw();
        } else if (isLevelState(stateId)) {
            levelFrame.renderLevel();
        }
    }
    gGraphics->endFrame();
}

void cGameStateManager::awardExtraLives()
{
    // Each POINTS_PER_LIFE points crossed gives one life. A score that jumped past two thresholds
    // since the last call loops twice and plays the cue twice. extraLivesAwarded still rises while
    // lives sit at MAX_LIVES, so lives lost at the cap are not given back later.
    while (extraLivesAwarded < score / POINTS_PER_LIFE) {
        ++extraLivesAwarded;
        ++lives;
        if (lives > MAX_LIVES)
            lives = MAX_LIVES;
        if (gAudio)
            gAudio->playCue("extra_life.wav");
    }
}

bool cGameStateManager::effectsAudible() const
{
    return effectsVolume.value > 0.0f;
}

float cGameStateManager::musicVolumeLevel() const
{
    return musicVolume.value;
}

void cGameStateManager::clearButtons()
{
    gButtonManager->clear();
}

void cGameStateManager::addButton(
    const char* label, Callback callback, unsigned x, unsigned y, const char* image, unsigned width, unsigned height)
{
    gButtonManager->addButton(label, callback, x, y, image, width, height);
}

void cGameStateManager::updateButtons()
{
    gButtonManager->update();
}

void cGameStateManager::drawButtons()
{
    gButtonManager->drawAll();
}

void cGameStateManager::goToMainMenu()
{
    // Leaving win or lose resets the whole pass through the game. Leaving multiplayer resets only
    // the match counts. The listed menu screens change nothing. Any other state keeps the best
    // score and saves before the main menu is requested.
    switch (stateId) {
    case STATE_WIN:
    case STATE_LOSE:
        score = 0;
        lives = STARTING_LIVES;
        firstTimeThrough = 1;
        overworldBackground = 1;
        levelsBeaten = 0;
        extraLivesAwarded = 0;
        break;
    case STATE_MULTIPLAYER:
        matchesWonP1 = 0;
        matchesWonP2 = 0;
        break;
    case STATE_INTRO:
    case STATE_OPTIONS:
    case STATE_FILE_SELECT:
    case STATE_CREDITS:
    case STATE_TUTORIAL:
        break;
    default:
        if (score > highScore)
            highScore = score;
        writeSave();
        break;
    }
    stateId = requestFor(STATE_MAIN_MENU);
}

void cGameStateManager::writeSave()
{
    std::string path = saveFilePath(saveSlot);
    // An empty path means there is no save to write.
    if (path.empty())
        return;
    SaveData save;
    save.score = score;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        save.beatenFlags[i] = beatenFlags[i];
    save.mapPosition = mapPosition;
    save.overworldBackground = overworldBackground;
    save.firstTimeThrough = firstTimeThrough;
    save.levelsBeaten = levelsBeaten;
    save.extraLivesAwarded = extraLivesAwarded;
    save.lives = lives;
    save.highScore = highScore;
    std::string error;
    // A success clears the flag, so a later failure is reported again.
    if (platform::writeFileAtomically(platform::resolveAssetPath(path), formatSave(save), error)) {
        saveFailureReported = false;
        return;
    }
    // Progress would be lost without a word otherwise; say it once, not at every save.
    if (!saveFailureReported) {
        saveFailureReported = true;
        std::string text = "The game could not be saved (" + error + ").";
        showError(text.c_str());
    }
}

bool cGameStateManager::readSave(const std::string& fileName)
{
    std::string text;
    if (!platform::readWholeFile(platform::resolveAssetPath("assets\\saves\\" + fileName), text))
        return false;
    // The file is parsed over a default SaveData. The result counts as loaded only if something
    // differs from those defaults, yet the progress fields are overwritten either way.
    const SaveData start;
    SaveData save = start;
    parseSave(text, save);
    score = save.score;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        beatenFlags[i] = save.beatenFlags[i];
    mapPosition = save.mapPosition;
    overworldBackground = save.overworldBackground;
    firstTimeThrough = save.firstTimeThrough;
    levelsBeaten = save.levelsBeaten;
    extraLivesAwarded = save.extraLivesAwarded;
    lives = save.lives;
    highScore = save.highScore;
    return !(save == start);
}
