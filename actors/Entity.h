#pragma once
#include "actors/Contact.h"
#include "base/AutoList.h"
#include "base/Timer.h"
#include "engine/Drawable.h"

class cSprite;
class cParticleEffect;

// The base of every moving actor. The sprite carries the position (its top-left); beside it
// the entity keeps a velocity, an integer box for tile collision and a circle for contact
// with other actors. Velocities are pixels per sixtieth of a second before `speed`.
class cEntity : public cAutoList<cEntity> {
public:
    cEntity(int id, int animId);
    ~cEntity() override;

    cEntity(const cEntity&) = delete;
    cEntity& operator=(const cEntity&) = delete;

    // The movement step, once per frame: the velocity integrated over the frame's time.
    virtual void update();
    virtual void pauseAnimation();
    virtual void resumeAnimation();
    virtual void restartAnimation();
    virtual void setPosition(float x, float y);
    virtual void placeAt(float x, float y);
    virtual float getX() const;
    virtual void setX(float x);
    virtual float getY() const;
    virtual void setY(float y);
    virtual void drawAt(float x, float y);
    virtual void draw();
    virtual bool isDead() const;
    virtual void setDead(bool nowDead);

    cBox box() const { return cBox { left, top, width, height }; }
    cCircle circle() const { return cCircle { centreX, centreY, radius }; }

    // value × the frames' worth of time since the previous frame (1.0 at a steady 60 Hz).
    static float scaleToFrame(float value);

    float pushX = 0.0f;
    int id;
    cSprite* sprite = nullptr;
    cVector2 velocity;
    float speed = 0.0f;
    float accelX = 0.0f;
    float spin = 0.0f;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 1.0f;
    int boxOffsetX = 0;
    int boxOffsetY = 0;
    int animIdle;
    int animWalk;
    int animJump;
    int animDeath;
    bool dead = false;
    bool jumping = false;
    bool harmful = false;
    bool jumpHeld = false;
    cTimer deathTimer;
    cParticleEffect* deathBurst = nullptr;
    int matchClass = 0;
    float mass = 1.0f;
    float walkAccel = 0.02f;

protected:
    // The box follows the sprite: truncated position plus the offset.
    void recomputeBox();
};
