#pragma once
#include <functional>
#include <string>
#include <vector>

#include "actors/Behaviors.h"
#include "actors/Enemy.h"
#include "level/WorldFixture.h"

// The world fixture with the game's own enemy sheets in its scratch textures folder, so the
// animations have their real frame counts and the pictures can be looked at.
class EnemyWorldTest : public WorldTest {
protected:
    void SetUp() override;

    // Links a shipped texture into the scratch textures folder.
    void useShippedTexture(const std::string& name);
    // Loads a drawn map, then the enemy animations, as a level setup does.
    void loadEnemyMap(const std::vector<std::string>& rows);
    cEnemy* spawn(int type, float x, float y) { return spawnEnemy(type, gsm().entityManager, x, y); }
    // Runs frames until the condition holds; the number of frames run, or -1 past the limit.
    int runUntil(const std::function<bool()>& done, int limit);
    // Draws the level's grid and every entity into the headless frame and saves it.
    void saveScene(const std::string& path, int cameraX = 0, int cameraY = 0);
};

// 20 × 16 cells with the ground on rows 14 and 15: a pen standing on it has its top at
// 14 × 32 − 96 = 352.
inline constexpr float PEN_GROUND_Y = 352.0f;
