#pragma once
#include <string>

#include "game/VolumeControl.h"
#include "level/LevelSession.h"
#include "level/StateIds.h"

class cSpriteManager;

// The central game object: the state machine above the player's progress and the running
// level's bookkeeping (cLevelSession, which the level and the actors see). Every screen
// reaches it through gGameStateManager.
class cGameStateManager final : public cLevelSession {
public:
    explicit cGameStateManager(cSpriteManager* spriteStore);
    ~cGameStateManager() override;

    cGameStateManager(const cGameStateManager&) = delete;
    cGameStateManager& operator=(const cGameStateManager&) = delete;

    // The three calls of every frame, in this order.
    void setupRequestedState();
    void update();
    void render();

    void finishSetup();

    void awardExtraLives() override;
    bool effectsAudible() const override;
    void goToMainMenu() override;
    void finishLevelScoring() override;
    float musicVolumeLevel() const override;
    void clearButtons() override;
    void addButton(const char* label, Callback callback, unsigned x, unsigned y, const char* image, unsigned width,
        unsigned height) override;
    void updateButtons() override;
    void drawButtons() override;

    void writeSave() override;
    bool readSave(const std::string& fileName) override;

    cVolumeControl masterVolume;
    cVolumeControl musicVolume;
    cVolumeControl effectsVolume;
    int bestLevelScore[LEVEL_COUNT] = {};
    int timeBonusTier = 0;

private:
    void runSetup(int request);
    void moveCursorToMouse();
    void updateScreen();
    void renderScreen();

    cSpriteManager* spriteStore;
    bool saveFailureReported = false;
};
