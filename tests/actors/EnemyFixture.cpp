/*
 * Extends the world fixture for enemy tests. Setup links the shipped sprite sheets into the
 * scratch data folder before any map or animation is loaded. The other helpers load an enemy map,
 * run frames until a condition holds, and render the grid and every entity to a PNG.
 */
#include "actors/EnemyFixture.h"

#include "actors/Entity.h"
#include "engine/TileGrid.h"
#include "engine/platform/Image.h"

#include <filesystem>

namespace fs = std::filesystem;

void EnemyWorldTest::SetUp()
{
    WorldTest::SetUp();
    if (HasFatalFailure())
        return;
    // Every sheet the enemies draw from is linked during setup, before a test loads its
    // animations.
    for (const char* name : { "pen_sprite_sheet.png", "red_pen_sprite_sheet.png", "chalk_sprite_sheet.png",
             "plane_sprite_sheet.png", "tape_spider_sprite_sheet.png", "collectible_sprite_sheet.png",
             "conveyor_belt_tiles.png", "breakable_blocks.png" })
        useShippedTexture(name);
}

void EnemyWorldTest::useShippedTexture(const std::string& name)
{
    const fs::path target = fs::path(dataDir) / "assets" / "textures" / name;
    // A file or link that is already there is left alone, because create_symlink would throw on an
    // existing target.
    if (!fs::exists(target))
        fs::create_symlink(fs::path(TOBRIN_SOURCE_DIR) / "assets" / "textures" / name, target);
}

void EnemyWorldTest::loadEnemyMap(const std::vector<std::string>& rows)
{
    loadMap(rows);
    loadEnemyAnimations();
}

int EnemyWorldTest::runUntil(const std::function<bool()>& done, int limit)
{
    // Frames are counted from 1, so a condition met after the first frame returns 1.
    for (int frame = 1; frame <= limit; ++frame) {
        runFrame();
        if (done())
            return frame;
    }
    return -1;
}

void EnemyWorldTest::saveScene(const std::string& path, int cameraX, int cameraY)
{
    graphics().camera.x = cameraX;
    graphics().camera.y = cameraY;
    // The frame is cleared to opaque white, which the screenshot test relies on when it counts
    // inked pixels.
    graphics().beginFrame(0xFFFFFFFF);
    grid().render();
    gsm().entityManager.drawAll();
    platform::Image image = frame();
    EXPECT_TRUE(platform::savePng(path, image)) << path;
}
