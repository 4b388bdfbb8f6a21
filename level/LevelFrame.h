#pragma once

class cLevelSession;

// The frame code every level state runs (the numbered levels, the tutorial, the match and
// the overworld), and the pieces the level setups build for it before play starts: the
// HUD, the pause menu and the single-player spawn. The state manager owns one and calls
// updateWipe and updateLevel from its update, renderLevel from its render.
class cLevelFrame {
public:
    explicit cLevelFrame(cLevelSession& session);

    void updateLevel();
    void renderLevel();
    void updateWipe();
    void updateCamera();
    void drawHud();
    // After the HUD: the arrow to the open exit while the exit is off screen.
    void drawExitArrow();
    void updateLevelExit();
    void setupHud();
    void setupPauseMenu();
    void spawnPlayer();
    void pause();
    void resume();

    struct PlayerAnimations {
        int idle = 0;
        int walk = 0;
        int jump = 0;
        int death = 0;
    };
    // The grey figure's idle, walk, jump and death animations, shared by every spawn.
    PlayerAnimations buildPlayerAnimations();

private:
    void drawCantDrawMarker();
    // Under the enemies: the ground each watching red pen can see along.
    void drawPenTells();
    void drawPowerUpCountdown();

    cLevelSession& session;
};
