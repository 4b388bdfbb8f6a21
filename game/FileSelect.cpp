/*
 * Builds, updates and draws the save-slot screen. setupFileSelect() clears the buttons, fonts and
 * textures and shows the backdrop. It then loads three fonts and adds a New Game and a Continue
 * button per slot. Last, it resets the game state manager to a fresh game's progress and caches
 * each slot's summary from disk. updateFileSelect() handles Escape and clicks, and
 * renderFileSelect() draws titles and summaries from the cached values. Each slot's buttons carry
 * a fixed callback that forwards its slot number.
 */
#include "engine/FontManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "game/SaveFile.h"
#include "game/ScreenKit.h"
#include "game/Screens.h"
#include "level/LevelEntry.h"

#include <cstdio>

// The file select: three save slots side by side, each with "New Game" and "Continue".

using namespace screen;

namespace {

constexpr unsigned BUTTON_SIZE = 150;
constexpr int FONT_SLOTS = 3;
constexpr uint32_t CENTRED = DT_CENTER | DT_WORDBREAK;

struct SlotSummary {
    int score = 0;
    int lives = 0;
    int highScore = 0;
};

// What each slot shows. Read when the screen is built: nothing writes a save while it
// is showing, so there is no need to open three files every frame.
SlotSummary summaries[3];

// A missing or unreadable save leaves all three values at 0; a file that reads is parsed, and only
// its score, lives and high score are kept.
SlotSummary readSummary(int slot)
{
    SlotSummary summary;
    std::string text;
    if (!platform::readWholeFile(platform::resolveAssetPath(saveFilePath(slot)), text))
        return summary;
    SaveData save;
    parseSave(text, save);
    summary.score = save.score;
    summary.lives = save.lives;
    summary.highScore = save.highScore;
    return summary;
}

// Records the slot and a pending new game, clears any pending load, then requests the tutorial
// prompt state.
void newGame(int slot)
{
    gsm().saveSlot = slot;
    gsm().newGamePending = 1;
    gsm().loadPending = 0;
    gsm().stateId = requestFor(STATE_TUTORIAL_PROMPT);
}

void continueGame(int slot)
{
    gsm().saveSlot = slot;
    // A save that reads marks a pending load and enters the overworld; one that does not
    // re-requests this screen, with the slot number still set.
    if (gsm().readSave("file" + std::to_string(slot) + ".sav")) {
        gsm().newGamePending = 0;
        gsm().loadPending = 1;
        enterOverworld();
    } else {
        gsm().stateId = requestFor(STATE_FILE_SELECT);
    }
}

void newGameSlot1()
{
    newGame(1);
}
void newGameSlot2()
{
    newGame(2);
}
void newGameSlot3()
{
    newGame(3);
}
void continueSlot1()
{
    continueGame(1);
}
void continueSlot2()
{
    continueGame(2);
}
void continueSlot3()
{
    continueGame(3);
}

// Formats one integer into a 64-byte buffer; snprintf truncates longer text rather than writing
// past it.
std::string format(const char* pattern, int value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

} // namespace

void setupFileSelect()
{
    gButtonManager->clear();
    fonts().releaseAllFonts();
    textures().releaseAll();
    showPicture(gsm().backgroundTile, "blue_back_blank.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile1, "SelectScreen.png", 0.0f, 0.0f);
    loadFileFont("Galapogos BRK.ttf", 24);
    gButtonManager->labelFont = loadFileFont("Seriffic Grunge.ttf", 27);
    loadFileFont("Seriffic Grunge.ttf", 30);
    struct SlotButtons {
        const char* image;
        unsigned y;
        Callback newGame, continueGame;
    };
    const SlotButtons slots[] = { { "button04.png", 100, newGameSlot1, continueSlot1 },
        { "button01.png", 250, newGameSlot2, continueSlot2 }, { "button05.png", 400, newGameSlot3, continueSlot3 } };
    // Buttons are added slot by slot, New Game then Continue, so on the freshly cleared manager
    // their ids follow that order.
    for (const SlotButtons& slot : slots) {
        gButtonManager->addButton("New Game", slot.newGame, 180, slot.y, slot.image, BUTTON_SIZE, BUTTON_SIZE);
        gButtonManager->addButton("Continue", slot.continueGame, 480, slot.y, slot.image, BUTTON_SIZE, BUTTON_SIZE);
    }
    // A fresh game's progress, until a slot is continued.
    cGameStateManager& g = gsm();
    for (uint8_t& flag : g.beatenFlags)
        flag = 0;
    g.lives = STARTING_LIVES;
    g.extraLivesAwarded = 0;
    g.firstTimeThrough = 1;
    g.overworldBackground = 1;
    g.levelsBeaten = 0;
    g.score = 0;
    g.saveSlot = 0;
    g.mapPosition = MAP_POSITION_NONE;
    g.highScore = 0;
    for (int slot = 1; slot <= 3; ++slot)
        summaries[slot - 1] = readSummary(slot);
    g.stateId = STATE_FILE_SELECT;
}

void updateFileSelect()
{
    // Escape goes to the main menu, but the buttons are still updated this frame.
    if (escapePressed())
        goToMainMenu();
    gButtonManager->update();
}

void renderFileSelect()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    drawText(FONT_SLOTS, "\nSelect a File", WHOLE_SCREEN, 0xFF000000, 0x00CC6633, CENTRED);
    struct SlotLook {
        const char* title;
        int top;
        uint32_t colour;
    };
    const SlotLook looks[]
        = { { "File 1", 110, 0xFFD70000 }, { "File 2", 260, 0xFF008000 }, { "File 3", 410, 0xFF0000FF } };
    // Each slot's text starts 10 pixels below its button row (110 against 100) in the slot's
    // colour. The three summary lines share one rectangle and are stacked by their leading
    // newlines.
    for (int i = 0; i < 3; ++i) {
        const SlotLook& look = looks[i];
        drawText(FONT_SLOTS, look.title, cScreenRect { 0, look.top, 800, look.top + 65 }, look.colour, 0, CENTRED);
        cScreenRect lines { 0, look.top + 30, 800, look.top + 265 };
        drawText(FONT_SLOTS, format("Score: %d", summaries[i].score), lines, look.colour, 0, CENTRED);
        drawText(FONT_SLOTS, format("\nLives: %d", summaries[i].lives), lines, look.colour, 0, CENTRED);
        drawText(FONT_SLOTS, format("\n\nHigh Score: %d", summaries[i].highScore), lines, look.colour, 0, CENTRED);
    }
    gButtonManager->drawAll();
}
