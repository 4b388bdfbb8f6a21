#pragma once
#include "actors/Contact.h"
#include "base/AutoList.h"
#include "engine/Services.h"

class cEntity;

inline constexpr int TRIGGER_KIND_PLAIN = 0;
inline constexpr int TRIGGER_KIND_LEVEL_END = 1;
inline constexpr float TRIGGER_RADIUS = 10.0f;
inline constexpr float LEVEL_END_RADIUS = 30.0f;

// An invisible circle in the level whose callback runs on every frame the player's circle
// overlaps it. All live triggers are in one list, walked in creation order.
class cTrigger : public cAutoList<cTrigger> {
public:
    cTrigger(float x, float y, Callback newCallback);
    ~cTrigger() override;

    cTrigger(const cTrigger&) = delete;
    cTrigger& operator=(const cTrigger&) = delete;

    virtual cCircle getCircle() const;
    virtual void setCircle(float x, float y, float radius);

    int kind = TRIGGER_KIND_PLAIN;
    cCircle circle;
    Callback callback;
};

// The level's exit: fires only while the exit is open.
class cLevelEnd : public cTrigger {
public:
    cLevelEnd(float x, float y, Callback newCallback);

    // Moves the exit; its reach stays LEVEL_END_RADIUS.
    void setCircle(float x, float y, float radius) override;
};

// The trigger pass of the player's update: every trigger the player overlaps fires, the
// level end only while the exit is open (all Bebos freed; on the overworld, all levels
// beaten). A callback that requests another state does not stop the pass.
void checkTriggers(const cEntity& player);
