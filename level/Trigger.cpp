/*
 * Provides the circle triggers and the level exit, and the per-frame pass that fires them. Every
 * trigger lives in one list. checkTriggers walks that list, tests each circle against the player's
 * circle, and runs the callback of each one that overlaps. The level end is skipped until the exit
 * is open.
 */
#include "level/Trigger.h"

#include "actors/Entity.h"
#include "level/LevelSession.h"

cTrigger::cTrigger(float x, float y, Callback newCallback)
    : circle { x, y, TRIGGER_RADIUS }
    , callback(newCallback)
{
}

cTrigger::~cTrigger() = default;

cCircle cTrigger::getCircle() const
{
    return circle;
}

void cTrigger::setCircle(float x, float y, float radius)
{
    circle = cCircle { x, y, radius };
}

cLevelEnd::cLevelEnd(float x, float y, Callback newCallback)
    : cTrigger(x, y, newCallback)
{
    kind = TRIGGER_KIND_LEVEL_END;
    // The exit's wider reach. cLevelEnd::setCircle keeps it by ignoring the radius it is passed.
    circle.radius = LEVEL_END_RADIUS;
}

void cLevelEnd::setCircle(float x, float y, float)
{
    circle.x = x;
    circle.y = y;
}

namespace {

bool exitOpen()
{
    const cLevelSession* session = levelSession();
    if (!session)
        return false;
    if (session->stateId == STATE_OVERWORLD)
        return session->allLevelsBeaten();
    return session->allBebosCollected();
}

} // namespace

void checkTriggers(const cEntity& player)
{
    const cCircle reach = player.circle();
    // Every trigger is tested, so several overlapping triggers all fire in list order within the
    // same frame.
    for (cTrigger* trigger = cAutoList<cTrigger>::first(); trigger; trigger = cAutoList<cTrigger>::next()) {
        if (!circlesOverlap(reach, trigger->getCircle()))
            continue;
        if (trigger->kind == TRIGGER_KIND_LEVEL_END && !exitOpen())
            continue;
        // A trigger made without a callback behaves as one whose callback was never set.
        (trigger->callback ? trigger->callback : missingCallback)();
    }
}
