#include "actors/Input.h"
#include "base/Timer.h"
#include "engine/AnimationManager.h"
#include "engine/Audio.h"
#include "engine/FontManager.h"
#include "engine/Graphics.h"
#include "engine/ParticleManager.h"
#include "engine/TextureManager.h"
#include "game/ButtonManager.h"
#include "game/GameStateManager.h"
#include "game/ScreenKit.h"
#include "game/Screens.h"
#include "level/LevelEntry.h"
#include "level/LevelSetups.h"

#include <memory>
#include <string>

// The screens around play that are neither results nor the file select: the intro logos,
// the main menu, the options with the volume sliders, the two control charts, the credits
// and the tutorial prompt. Each setup loads its pictures, fonts, sounds and effects in a
// fixed order, so the ids the update and render use below are fixed too.

namespace {

using namespace screen;

// The fill bar of "sample butt.png", shown scaled sideways by the volume.
constexpr cTexRect VOLUME_FILL { 0.5882352f, 1.0f, 0.7843137f, 0.9019607f };

constexpr unsigned BUTTON_SIZE = 150;
constexpr unsigned SMALL_BUTTON_WIDTH = 50;

// Font ids as the screens load them.
constexpr int FONT_DEFAULT = 0;
constexpr int FONT_TITLE = 1;
constexpr int FONT_OPTIONS_TEXT = 3;
constexpr int FONT_PROMPT_OR = 3;

constexpr int LAST_SPARKLE_EFFECT = 5;
constexpr int CREDITS_ROCKET = 2;
constexpr int CREDITS_BURST = 3;

const char* const RIGHTS_NOTICE = "Tobrin \xA9 Notebook Games. All rights reserved.";

// The screens that keep the music playing rebuild only what they show.
void releasePicturesAndButtons()
{
    textures().releaseAll();
    gButtonManager->clear();
    fonts().releaseAllFonts();
}

void loadOptionsFonts()
{
    loadFileFont("Gadzoox.ttf", 34, true);
    loadFileFont("Galapogos BRK.ttf", 24);
    gButtonManager->labelFont = loadFileFont("Seriffic Grunge.ttf", 27);
}

void requestFileSelect()
{
    request(STATE_FILE_SELECT);
}

void requestOptions()
{
    request(STATE_OPTIONS);
}

void requestCredits()
{
    request(STATE_CREDITS);
}

void requestControls()
{
    request(STATE_CONTROLS);
}

void requestControlsMulti()
{
    request(STATE_CONTROLS_MULTI);
}

void quitGame()
{
    appRunning = false;
}

// Created by the intro's first update, not by its setup, and never restarted.
std::unique_ptr<cTimer> introTimer;
constexpr float INTRO_SECONDS = 14.0f;
// The first logo slides down and the second in from the right until both are in place.
constexpr float INTRO_LOGO_STOP_Y = -150.0f;
constexpr float INTRO_LOGO_STEP_Y = 3.0f;
constexpr float INTRO_BANNER_STOP_X = 1.0f;
constexpr float INTRO_BANNER_STEP_X = 4.0f;

// The height at which the next credits rocket bursts; drawn at the first credits update.
bool burstHeightDrawn = false;
int burstHeight = 0;

} // namespace

void musicDown()
{
    gsm().musicVolume.adjust(-0.1f);
    gAudio->musicGroup->setVolume(gsm().musicVolume.value);
}

void musicUp()
{
    gsm().musicVolume.adjust(0.1f);
    gAudio->musicGroup->setVolume(gsm().musicVolume.value);
}

// Effects are either on or off.
void effectsDown()
{
    gsm().effectsVolume.adjust(-1.0f);
    gAudio->sfxGroup->setVolume(gsm().effectsVolume.value);
}

void effectsUp()
{
    gsm().effectsVolume.adjust(1.0f);
    gAudio->sfxGroup->setVolume(gsm().effectsVolume.value);
}

void setupIntro()
{
    gAudio->releaseAllSounds();
    fonts().releaseAllFonts();
    textures().releaseAll();
    gGraphics->getAnimationManager()->clearAnimations();
    gsm().entityManager.clear();
    // The intro plays its music once; it fades out by itself before the menu takes over.
    playMusic("Intro.mp3", false);
    showPicture(gsm().backgroundTile, "Vesk2.png", -110.0f, -329.0f);
    showPicture(gsm().sceneTile1, "MarloLogo.png", 1000.0f, 329.0f);
    gsm().stateId = STATE_INTRO;
}

void updateIntro()
{
    cTile& logo = gsm().backgroundTile;
    if (logo.getY() < INTRO_LOGO_STOP_Y) {
        const float y = logo.getY() + INTRO_LOGO_STEP_Y;
        logo.setY(y > 0.0f ? 0.0f : y);
    }
    cTile& banner = gsm().sceneTile1;
    if (banner.getX() > INTRO_BANNER_STOP_X) {
        const float x = banner.getX() - INTRO_BANNER_STEP_X;
        banner.setX(x < 0.0f ? 0.0f : x);
    }
    if (!introTimer)
        introTimer = std::make_unique<cTimer>();
    if (gInput->isAnyKeyPressed() || gInput->isAnyButtonPressed() || introTimer->elapsed() > INTRO_SECONDS)
        goToMainMenu();
}

void renderIntro()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    fonts().drawTextBox(FONT_DEFAULT, RIGHTS_NOTICE, WHOLE_SCREEN, COLOUR_BLACK, DT_CENTER | DT_BOTTOM);
}

void setupMainMenu()
{
    releaseScreen();
    loadFileFont("Gadzoox.ttf", 44, true);
    gButtonManager->labelFont = loadFileFont("Seriffic Grunge.ttf", 27);
    gsm().music = gAudio->loadSound("Title.mp3", false, false, SOUND_MODE);
    gAudio->musicGroup->setVolume(gsm().musicVolume.value);
    showPicture(gsm().backgroundTile, "main_menu.png", 0.0f, 0.0f);
    gsm().cursorTile.setColour(randomOpaqueColour());

    gButtonManager->addButton("Play!", requestFileSelect, 500, 300, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("Multiplayer", enterMultiplayer, 460, 365, "button05.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("Options", requestOptions, 420, 430, "button07.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("Credits", requestCredits, 380, 495, "button04.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("Quit", quitGame, 750, 540, "button03.png", SMALL_BUTTON_WIDTH, BUTTON_SIZE);

    // The cursor sparkle: five one-shot pools, grey, red, orange, yellow and white, each a
    // copy of the one before with its own colour. With no speed a particle stays where it
    // appeared and fades there.
    cParticleEffect* effect = particles().loadEffect("Particle02.png");
    effect->setCameraRelative(true);
    effect->setAnimated(false);
    effect->initialSpeed = 0.0f;
    effect->minSpeed = 0.0f;
    effect->acceleration = 0.0f;
    effect->jitterEveryUpdate = false;
    effect->rotationBase = 0;
    effect->rotationRange = 180;
    effect->oneShot = true;
    effect->setColour(COLOUR_GREY);
    effect->fadeBase = 4;
    effect->jitter = 15;
    struct Link {
        uint32_t pool;
        uint32_t nextColour;
        int nextJitter; // -1 keeps the copy's own
    };
    const Link chain[] = {
        { 60, COLOUR_RED, 10 },
        { 90, COLOUR_ORANGE, -1 },
        { 60, COLOUR_YELLOW, -1 },
        { 45, COLOUR_WHITE, 0 },
    };
    for (const Link& link : chain) {
        effect->setSpawnArea(0, 0, 1, 1);
        effect->setParticleCount(link.pool);
        effect = particles().cloneEffect(*effect);
        effect->setColour(link.nextColour);
        effect->fadeBase = 4;
        if (link.nextJitter >= 0)
            effect->jitter = uint8_t(link.nextJitter);
    }
    effect->setSpawnArea(0, 0, 1, 1);
    effect->setParticleCount(20);
    // While the player reads the menu, the levels' shared pictures decode behind it.
    prefetchLevelPictures();

    gsm().stateId = STATE_MAIN_MENU;
    gAudio->play(gsm().music);
}

void updateMainMenu()
{
    if (escapePressed())
        quitGame();
    if (enterPressed())
        request(STATE_FILE_SELECT);
    if (gInput->isButtonDown(0)) {
        const float x = gInput->cursorXPosition();
        const float y = gInput->cursorYPosition();
        // Winding the spawn counts back keeps the one-shot pools going while the button is held.
        for (int id = 1; id <= LAST_SPARKLE_EFFECT; ++id) {
            cParticleEffect* effect = particles().getEffect(id);
            effect->setPosition(x, y);
            effect->spawned = 20;
        }
    }
    gButtonManager->update();
}

void renderMainMenu()
{
    gsm().backgroundTile.draw();
    gButtonManager->drawAll();
    particles().drawAll();
}

void setupOptions()
{
    releasePicturesAndButtons();
    showPicture(gsm().backgroundTile, "blue_back.png", 0.0f, 0.0f);
    loadOptionsFonts();

    gButtonManager->addButton("Main Menu", goToMainMenu, 325, 450, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("Single", requestControls, 525, 150, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("Multiplayer", requestControlsMulti, 525, 200, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    struct Stepper {
        const char* label;
        Callback action;
        unsigned x, y;
        uint32_t colour;
    };
    const Stepper steppers[] = {
        { "-", musicDown, 190, 150, COLOUR_BLUE },
        { "+", musicUp, 340, 150, COLOUR_BLUE },
        { "-", effectsDown, 190, 205, COLOUR_RED },
        { "+", effectsUp, 340, 205, COLOUR_RED },
    };
    for (const Stepper& s : steppers)
        gButtonManager->addButton(s.label, s.action, s.x, s.y, "button03.png", SMALL_BUTTON_WIDTH, BUTTON_SIZE)
            .labelColour
            = s.colour;

    const int fill = textures().loadRegion("sample butt.png", VOLUME_FILL);
    struct Slider {
        cVolumeControl& volume;
        float y;
    };
    for (const Slider& slider : { Slider { gsm().musicVolume, 160.0f }, Slider { gsm().effectsVolume, 215.0f } }) {
        slider.volume.bar.setPosition(238.0f, slider.y);
        slider.volume.fill.setPosition(238.0f, slider.y);
        slider.volume.fill.setAnimated(false);
        slider.volume.fill.setImage(fill);
    }
    gsm().stateId = STATE_OPTIONS;
}

void updateOptions()
{
    gButtonManager->update();
}

void renderOptions()
{
    gsm().backgroundTile.draw();
    drawText(FONT_TITLE, "\nOptions", WHOLE_SCREEN, COLOUR_BLACK, COLOUR_WHITE, DT_CENTER);
    drawText(FONT_OPTIONS_TEXT, "AUDIO :", { 200, 100, 400, 200 }, COLOUR_BLACK, COLOUR_GREY, DT_CENTER);
    drawText(FONT_OPTIONS_TEXT, "CONTROLS :", { 400, 100, 800, 200 }, COLOUR_BLACK, COLOUR_GREY, DT_CENTER);
    drawText(FONT_OPTIONS_TEXT, "Music Volume\n\nSound Effects:\nOFF/ON", { 0, 163, 175, 400 }, COLOUR_BLACK,
        COLOUR_GREY, DT_CENTER);
    gsm().musicVolume.fill.draw();
    gsm().effectsVolume.fill.draw();
    gButtonManager->drawAll();
}

namespace {

void setupChart(const std::string& picture, int state)
{
    releasePicturesAndButtons();
    showPicture(gsm().backgroundTile, picture, 0.0f, 0.0f);
    loadOptionsFonts();
    gButtonManager->addButton("Options", requestOptions, 325, 450, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    gsm().stateId = state;
}

} // namespace

void setupControls()
{
    setupChart("controls.png", STATE_CONTROLS);
}

void setupControlsMulti()
{
    setupChart("controls_multi.png", STATE_CONTROLS_MULTI);
}

void updateControls()
{
    if (escapePressed())
        request(STATE_OPTIONS);
    gButtonManager->update();
}

void renderControls()
{
    gsm().backgroundTile.draw();
    gButtonManager->drawAll();
}

void setupTutorialPrompt()
{
    releasePicturesAndButtons();
    showPicture(gsm().backgroundTile, "prompt_screen.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile1, "kidnap.png", 0.0f, 120.0f);
    showPicture(gsm().sceneTile2, "chalk_sprite_sheet.png", 570.0f, 240.0f);
    showPicture(gsm().sceneTile3, "pinky_sad.png", 100.0f, 240.0f);
    showPicture(gsm().sceneTile4, "top_help.png", 0.0f, 0.0f);
    loadFileFont("Galapogos BRK.ttf", 24);
    gButtonManager->labelFont = loadFileFont("Seriffic Grunge.ttf", 27);
    loadFileFont("Seriffic Grunge.ttf", 30);

    gButtonManager->addButton("TUTORIAL", enterTutorial, 310, 420, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    gButtonManager->addButton("GO!", enterOverworld, 310, 530, "button01.png", BUTTON_SIZE, BUTTON_SIZE);
    gsm().stateId = STATE_TUTORIAL_PROMPT;
}

void updateTutorialPrompt()
{
    // Back to the file select leaves the chosen save slot as it is.
    if (escapePressed())
        request(STATE_FILE_SELECT);
    if (enterPressed())
        enterOverworld();
    gButtonManager->update();
}

void renderTutorialPrompt()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    gsm().sceneTile2.draw();
    gsm().sceneTile3.draw();
    gsm().sceneTile4.draw();
    // The shadow is fully transparent: the word stands alone.
    drawText(FONT_PROMPT_OR, "\n\n\nOR", { 0, 400, 750, 600 }, COLOUR_BLACK, 0x00CC6633, DT_CENTER);
    gButtonManager->drawAll();
}

void setupCredits()
{
    releaseScreen();
    showPicture(gsm().backgroundTile, "blue_back.png", 0.0f, 0.0f);
    showPicture(gsm().sceneTile1, "transparent_purple.png", 0.0f, 0.0f);
    playMusic("wave.mp3", true);
    loadOptionsFonts();
    gButtonManager->addButton("Main Menu", goToMainMenu, 325, 450, "button01.png", BUTTON_SIZE, BUTTON_SIZE);

    // Twinkling stars over the whole screen, a rocket and its burst. The two copies are
    // taken before the stars are configured, so they start from the plain defaults.
    cParticleEffect* stars = particles().loadEffect("particle01.png");
    stars->setAnimated(false);
    cParticleEffect* rocket = particles().cloneEffect(*stars);
    cParticleEffect* burst = particles().cloneEffect(*stars);
    stars->setSpawnArea(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    stars->initialSpeed = 0.5f;
    stars->jitterEveryUpdate = true;
    stars->jitter = 5;
    stars->fadeBase = 1;
    rocket->minAngle = 265;
    rocket->maxAngle = 275;
    rocket->setPosition(300.0f, 600.0f);
    rocket->fadeBase = 7;
    rocket->setColour(COLOUR_ORANGE);
    rocket->initialSpeed = 6.0f;
    burst->initialSpeed = 3.0f;
    burst->oneShot = true;
    burst->fadeBase = 5;
    stars->setParticleCount(50);
    rocket->setParticleCount(70);
    gsm().stateId = STATE_CREDITS;
}

void updateCredits()
{
    if (escapePressed())
        goToMainMenu();
    gButtonManager->update();

    cParticleEffect* rocket = particles().getEffect(CREDITS_ROCKET);
    rocket->setY(rocket->getY() - 5.0f);
    if (!burstHeightDrawn) {
        burstHeight = randomInt(300, 100);
        burstHeightDrawn = true;
    }
    if (rocket->getY() < float(burstHeight)) {
        burstHeight = randomInt(300, 100);
        cParticleEffect* burst = particles().getEffect(CREDITS_BURST);
        burst->setPosition(rocket->getX(), rocket->getY());
        burst->setColour(rocket->getColour());
        burst->setParticleCount(600);
        rocket->setPosition(float(randomInt(500, 150)), 600.0f);
        rocket->setColour(randomOpaqueColour());
        rocket->setParticleCount(70);
    }
}

void renderCredits()
{
    gsm().backgroundTile.draw();
    gsm().sceneTile1.draw();
    particles().drawAll();
    gButtonManager->drawAll();
    drawText(FONT_TITLE, "\nCredits", WHOLE_SCREEN, 0xFFB60000, 0xFF0000FF, DT_CENTER);
    drawText(FONT_OPTIONS_TEXT,
        "Executive Producer: \nProducer\\Artist: \nGame Designer: \nTechnical Director: \nProduct Manager:",
        { 0, 100, 420, 550 }, 0xFF00D700, 0xFFB60000, DT_RIGHT);
    drawText(FONT_OPTIONS_TEXT, "Notebook Games\nthe Tobrin team\nthe Tobrin team\nthe Tobrin team\nNotebook Games",
        { 430, 100, 800, 550 }, COLOUR_YELLOW, COLOUR_PURPLE, DT_LEFT);
    drawText(FONT_OPTIONS_TEXT, "Special Thanks:", { 100, 275, 750, 550 }, COLOUR_ORANGE, 0xFF0000D7, DT_LEFT);
    // The last line runs level with the "Main Menu" button: it has to stay short.
    drawText(FONT_OPTIONS_TEXT,
        "\n- SDL2 and SDL2_image\n- SDL2_ttf and SDL2_mixer\n- Liberation Sans and DejaVu\n"
        "- Cabin Sketch and Eurofurence\n- Comic Neue and Leckerli One\n- Yusei Magic",
        { 100, 275, 750, 550 }, COLOUR_WHITE, COLOUR_BLACK, DT_LEFT);
}
