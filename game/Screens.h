#pragma once

// Setup, update and render of each screen around play. The state machine calls the setup
// when it serves the screen's request and the other two every frame the screen runs.
struct ScreenFunctions {
    void (*setup)();
    void (*update)();
    void (*render)();
};

// By running state id (0 to 20), or null for a level state or an odd id.
const ScreenFunctions* screenForState(int state);

void setupIntro();
void updateIntro();
void renderIntro();
void setupMainMenu();
void updateMainMenu();
void renderMainMenu();
void setupOptions();
void updateOptions();
void renderOptions();
void setupControls();
void setupControlsMulti();
void updateControls();
void renderControls();
void setupTutorialPrompt();
void updateTutorialPrompt();
void renderTutorialPrompt();
void setupCredits();
void updateCredits();
void renderCredits();

// The options' volume steppers: music by a tenth, effects all on or all off.
void musicDown();
void musicUp();
void effectsDown();
void effectsUp();

void setupFileSelect();
void updateFileSelect();
void renderFileSelect();

void setupScoreTally();
void updateScoreTally();
void renderScoreTally();
void setupWinScreen();
void updateWinScreen();
void renderWinScreen();
void setupLoseScreen();
void updateLoseScreen();
void renderLoseScreen();
