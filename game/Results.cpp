#include "actors/Input.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleManager.h"
#include "engine/Random.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "game/ScreenKit.h"
#include "game/Screens.h"
#include "game/Tally.h"
#include "level/LevelEntry.h"

// The three result screens: the score tally after a finished level, the win screen and
// the lose screen.

using namespace screen;

namespace {

constexpr unsigned BUTTON_SIZE = 150;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t GREY_SHADOW = 0xFF808080;
constexpr uint32_t CENTRED = DT_CENTER | DT_WORDBREAK;

// Fonts of the tally and win screens, by load order.
constexpr int FONT_BUTTON = 3;
constexpr int FONT_LARGE = 4;
constexpr int FONT_LOSE = 1;

constexpr int EFFECT_STARS = 1;
constexpr int EFFECT_FIREWORK = 2;

// A click fires a firework only once the cooldown has run below a threshold drawn anew
// after every firework, so bursts cannot be fired every frame.
struct Fireworks {
    int cooldown = 400;
    int threshold = -1; // drawn the first time the screen updates

    void step()
    {
        if (threshold < 0)
            threshold = randomInt(300, 100);
        if (cooldown > 0)
            cooldown -= 5;
        if (cooldown < threshold && gInput->isButtonPressed(0)) {
            threshold = randomInt(300, 100);
            cParticleEffect* firework = particles().getEffect(EFFECT_FIREWORK);
            if (firework) {
                firework->setPosition(gInput->cursorXPosition(), gInput->cursorYPosition());
                firework->setColour(randomOpaqueColour());
                firework->setParticleCount(600);
            }
            cooldown = 400;
        }
    }
};

// Kept for as long as the game runs, one set per screen.
Fireworks tallyFireworks;
Fireworks winFireworks;

void loadResultFonts()
{
    loadFileFont("Gadzoox.ttf", 34, true);
    loadFileFont("Galapogos BRK.ttf", 24);
    gButtonManager->labelFont = loadFileFont("Seriffic Grunge.ttf", 27);
    loadFileFont("Galapogos BRK.ttf", 48);
}

// Slow stars over the whole screen and, as a template, the firework a click sets off.
void loadFireworks()
{
    cParticleEffect* stars = particles().loadEffect("particle01.png");
    stars->setAnimated(false);
    cParticleEffect* firework = particles().cloneEffect(*stars);
    stars->setSpawnArea(0, 0, 800, 600);
    stars->initialSpeed = 0.5f;
    stars->jitterEveryUpdate = true;
    stars->jitter = 5;
    stars->fadeBase = 1;
    firework->initialSpeed = 3.0f;
    firework->oneShot = true;
    firework->fadeBase = 5;
    stars->setParticleCount(50);
}

void drawLines(int font, const std::string& text, const cScreenRect& rect)
{
    drawText(font, text, rect, WHITE, GREY_SHADOW, CENTRED);
}

} // namespace

void setupScoreTally()
{
    releaseScreen();
    gsm().finishLevelScoring();
    gsm().levelStopwatch.stopAndClear();
    showPicture(gsm().backgroundTile, "blue_back_blank.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile1, "ScoreTally.png", 0.0f, 0.0f);
    playMusic("wave.mp3", true);
    loadResultFonts();
    gButtonManager->addButton("Continue", enterOverworld, 325, 450, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    loadFireworks();
    gsm().stateId = STATE_SCORE_TALLY;
}

void updateScoreTally()
{
    tallyFireworks.step();
    gButtonManager->update();
    gsm().entityManager.updateAll();
}

void renderScoreTally()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    gButtonManager->drawAll();
    particles().drawAll();
    std::vector<std::string> texts = tallyTexts(gsm());
    // The new score stands out in the large font below the sum.
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        drawLines(FONT_BUTTON, texts[i], WHOLE_SCREEN);
    drawLines(FONT_LARGE, texts.back(), cScreenRect { 0, 185, 800, 500 });
}

void setupWinScreen()
{
    releaseScreen();
    if (gsm().score > gsm().highScore)
        gsm().highScore = gsm().score;
    gsm().writeSave();
    showPicture(gsm().backgroundTile, "blue_back_blank.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile1, "winner.png", 189.0f, 140.0f);
    playMusic("wave.mp3", true);
    loadResultFonts();
    gButtonManager->addButton("Main Menu", goToMainMenu, 325, 450, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    loadFireworks();
    // After the save, which keeps them: a new pass through the game starts unbeaten.
    for (uint8_t& flag : gsm().beatenFlags)
        flag = 0;
    gsm().stateId = STATE_WIN;
}

void updateWinScreen()
{
    if (escapePressed())
        goToMainMenu();
    winFireworks.step();
    gButtonManager->update();
    gsm().entityManager.updateAll();
}

void renderWinScreen()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    gButtonManager->drawAll();
    particles().drawAll();
    drawLines(FONT_LARGE, "\n\n\nYou Win !", WHOLE_SCREEN);
    drawLines(FONT_LARGE, "Your Final Score Is :\n\n " + std::to_string(gsm().score), cScreenRect { 0, 200, 800, 400 });
}

void setupLoseScreen()
{
    releaseScreen();
    showPicture(gsm().backgroundTile, "blue_back_blank.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile1, "transparent_purple.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile2, "loser.png", 170.0f, 120.0f);
    loadFileFont("Gadzoox.ttf", 34, true);
    loadFileFont("Galapogos BRK.ttf", 24);
    gButtonManager->labelFont = loadFileFont("Seriffic Grunge.ttf", 27);
    gButtonManager->addButton("Main Menu", goToMainMenu, 325, 450, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    // A lost game's score never reaches the high score.
    gsm().score = 0;
    gsm().levelScore = 0;
    gsm().stateId = STATE_LOSE;
}

void updateLoseScreen()
{
    if (escapePressed())
        goToMainMenu();
    gButtonManager->update();
}

void renderLoseScreen()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    gsm().sceneTile2.draw();
    gButtonManager->drawAll();
    drawText(FONT_LOSE, "\n\n\nYou\nLOSE", WHOLE_SCREEN, 0xFFFFCC66, 0xFFCC6633, CENTRED);
}
