#pragma once
#include "base/Timer.h"

class cEnemy;
class cTextureManager;
class cAnimationManager;

inline constexpr int FACING_LEFT = 1;
inline constexpr int FACING_RIGHT = 2;

// The animation ids of one pen's sheet; both pens share the row layout.
struct cPenAnimations {
    int PEN_STAND = 0;
    int PEN_RUN = 0;
    int PEN_TURN = 0;
    int PEN_ALERT = 0;
    int PEN_STOP = 0;
    int PEN_LOOK = 0;
    int PEN_SEARCH_TURN = 0;
    int PEN_CRASH = 0;
    int PEN_CRASH_SHAKE = 0;
    int PEN_CRASH_FALL = 0;
    int PEN_DAZED = 0;
    int PEN_RECOVER = 0;
};

// Made anew by every loadEnemyAnimations(); enemies spawned afterwards show these.
struct cEnemyAnimations {
    cPenAnimations blackPen;
    cPenAnimations redPen;
    int CHALK_STILL = 0;
    int PLANE_FLY = 0;
    int PLANE_TURN = 0;
    int SPIDER_A = 0;
    int SPIDER_TURN_A = 0;
    int SPIDER_B = 0;
    int SPIDER_TURN_B = 0;
};

extern cEnemyAnimations enemyAnimations;

// What drives one enemy: a state machine stepped once per frame after the enemy moved.
class cBehaviors {
public:
    cBehaviors() = default;
    virtual ~cBehaviors();
    cBehaviors(const cBehaviors&) = delete;
    cBehaviors& operator=(const cBehaviors&) = delete;

    virtual void update() = 0;
    virtual void setOwner(cEnemy* enemy);
    virtual void onSpawn();

    // The stores the enemy sheets are loaded into; the application hands them over at
    // start-up. Until then the graphics service's own stores are used.
    static void connect(cTextureManager* textureStore, cAnimationManager* animationStore);
    static cTextureManager* textureStore();
    static cAnimationManager* animationStore();

    cEnemy* owner = nullptr;
    int animId = 0;
    int state = 0;
    int direction = FACING_LEFT;
    int counter = 0;
    cTimer timer;

    void playAnimation(int id);
    void turnAround();
    // A play-once animation that has run out rests, paused, on its last frame.
    bool animationFinished() const;

private:
    static cTextureManager* textures;
    static cAnimationManager* animations;
};

// Swings on its tape like a pendulum about its spawn point; only the spider's circle at
// the tape's end touches the player.
class cGreyTapeSpider : public cBehaviors {
public:
    cGreyTapeSpider();
    void update() override;
    void setOwner(cEnemy* enemy) override;

    float angle = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float length = 300.0f;

private:
    void placeCircle(float rotation);
};

// Flies level at 4 pixels an update and turns round at walls.
class cGreyPlane : public cBehaviors {
public:
    cGreyPlane();
    void update() override;
};

// Waits, drops on whatever is below, rests, and rises back to where it started from.
class cGreyChalk : public cBehaviors {
public:
    cGreyChalk();
    void update() override;

    float restY = 0.0f;
};
