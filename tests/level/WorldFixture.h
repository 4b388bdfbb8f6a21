#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/CollisionWorld.h"
#include "engine/EngineFixture.h"
#include "game/GameStateManager.h"

class cEntity;
class cPlayer;

// A level's world on the headless engine: the game state manager, the collision world and
// the graphics object reachable through their service pointers, a scratch levels folder
// holding the committed fixture levels, and frames driven on the virtual clock.
class WorldTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a level file into the scratch levels folder.
    void writeLevel(const std::string& name, const std::string& text);
    // A level file whose map is drawn with '#' for a solid tile and '.' for empty air.
    static std::string mapLevel(const std::vector<std::string>& rows);
    // Writes and loads a drawn map; fails the test when the loader refuses it.
    void loadMap(const std::vector<std::string>& rows);

    // A body the size of the player (48 × 96 sprite, box 48 × 97) moving at the player's
    // speed of 5, standing with its top-left at (x, y).
    cEntity* makeBody(float x, float y);
    cPlayer* makePlayer(float x, float y);

    // One level frame: a frame period passes, every entity moves, then the collision world
    // runs. `controls` stands in for the player controls, which run first in the
    // collision world's update.
    void runFrame(const std::function<void()>& controls = {});
    static void advanceFrame();

    cGameStateManager& gsm() { return *state; }
    cCollisionWorld& world() { return *collisions; }

    std::unique_ptr<cGameStateManager> state;
    std::unique_ptr<cCollisionWorld> collisions;

private:
    int bodyAnimation();
    int bodyAnim = 0;
};
