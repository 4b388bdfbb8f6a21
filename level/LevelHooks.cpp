#include "actors/LevelHooks.h"

#include "actors/Contact.h"
#include "level/Collectible.h"
#include "level/Conveyor.h"
#include "level/Trigger.h"

namespace {

class cLevelContentHooks final : public cLevelHooks {
public:
    void touchCollectibles(cPlayer& player) override { checkCollectibles(player); }

    void touchTriggers(const cEntity& player) override { checkTriggers(player); }

    int beltPush(int column, int row) const override
    {
        int push = 0;
        // A belt's reach starts at its anchor column, one left of its first belt cell.
        for (cConveyor* belt = cAutoList<cConveyor>::first(); belt; belt = cAutoList<cConveyor>::next())
            if (belt->row == static_cast<float>(row) && belt->column <= static_cast<float>(column)
                && column <= truncToInt(belt->column) + belt->length)
                push = belt->direction != 0 ? 1 : -1;
        return push;
    }
};

cLevelContentHooks levelContentHooks;

} // namespace

// Set from the start, so every program linking the level content (the game, the checker,
// the tests) plays it with no registration step to forget.
cLevelHooks* gLevelHooks = &levelContentHooks;
