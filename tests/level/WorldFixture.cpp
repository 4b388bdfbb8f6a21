/*
 * Implements the WorldTest fixture: a scratch levels folder filled from the committed fixtures,
 * and the game state manager and collision world installed behind their global pointers. Helpers
 * write and load drawn maps, place player-sized bodies and step frames on the virtual clock.
 * runFrame keeps a fixed order each frame: clock, entity moves, the test's controls, collisions,
 * then the frame timer lap.
 */
#include "level/WorldFixture.h"

#include "actors/Entity.h"
#include "actors/Player.h"
#include "app/App.h"
#include "engine/AnimationManager.h"
#include "engine/SpriteManager.h"
#include "engine/platform/Clock.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void WorldTest::SetUp()
{
    EngineTest::SetUp();
    if (HasFatalFailure())
        return;
    const fs::path levels = fs::path(dataDir) / "assets" / "levels";
    fs::create_directories(levels);
    // Only .tbnl files from the fixtures folder are copied.
    for (const auto& entry : fs::directory_iterator(fs::path(TOBRIN_SOURCE_DIR) / "tests" / "fixtures" / "levels"))
        if (entry.path().extension() == ".tbnl")
            fs::copy_file(entry.path(), levels / entry.path().filename());

    // The globals are set here and cleared in TearDown in reverse order, before the engine fixture
    // tears down the graphics and sprites they were built on.
    gGraphics = gfx.get();
    state = std::make_unique<cGameStateManager>(&sprites());
    gGameStateManager = state.get();
    state->stateId = STATE_LEVEL_1_1;
    collisions = std::make_unique<cCollisionWorld>();
    gCollisionWorld = collisions.get();
    // Lapping now makes the first frame's elapsed time start at the end of set-up.
    gfx->getFrameTimer()->lap();
}

void WorldTest::TearDown()
{
    state.reset();
    gGameStateManager = nullptr;
    collisions.reset();
    gCollisionWorld = nullptr;
    gGraphics = nullptr;
    EngineTest::TearDown();
}

void WorldTest::writeLevel(const std::string& name, const std::string& text)
{
    std::ofstream(fs::path(dataDir) / "assets" / "levels" / name, std::ios::binary) << text;
}

std::string WorldTest::mapLevel(const std::vector<std::string>& rows)
{
    // '#' cells become "T1F," and every other cell becomes "F64F,". The width comes from the first
    // row, so {"#.", ".."} gives a size of "2 2" and a first map line of "T1F,F64F,". The exit at
    // (-1000, -1000) lies off the map.
    std::string text = "Tobrin test level\ndrawn map\nTile sheet:\ntiles.png\nBackdrop:\nnone.png\n"
                       "Scene 1:\nnone.png\nScene 5:\nnone.png\nMusic:\nnone.mp3\nSize:\n"
        + std::to_string(rows.front().size()) + " " + std::to_string(rows.size())
        + "\nPlayer start:\n0 0\nExit:\n-1000 -1000\nMap:\n";
    for (const std::string& row : rows) {
        for (char cell : row)
            text += cell == '#' ? "T1F," : "F64F,";
        text += "\n";
    }
    return text;
}

void WorldTest::loadMap(const std::vector<std::string>& rows)
{
    // A cell's rectangle is its tile's size on the sheet: 32 × 32 only with a real sheet.
    writeTexture("tiles.png", platform::Image(256, 256, COLOUR_GREEN));
    writeLevel("map.tbnl", mapLevel(rows));
    ASSERT_TRUE(state->loadLevelFile("map.tbnl"));
    // The level load releases every texture, so the body animation is forgotten and bodyAnimation
    // loads it again on next use.
    bodyAnim = 0;
}

int WorldTest::bodyAnimation()
{
    // Made after the level load, which releases every texture, as a level setup does.
    if (bodyAnim == 0) {
        writeTexture("body.png", platform::Image(48, 96, COLOUR_BLUE));
        bodyAnim = animations().loadSheet("body.png", 1, 100, 48, 96, 0, 0);
    }
    return bodyAnim;
}

cEntity* WorldTest::makeBody(float x, float y)
{
    cEntity* body = state->entityManager.createEntity(bodyAnimation());
    body->speed = 5.0f;
    body->setPosition(x, y);
    return body;
}

cPlayer* WorldTest::makePlayer(float x, float y)
{
    // Players get the same body animation and speed as plain bodies, so both move alike in
    // collision tests.
    cPlayer* player = state->entityManager.createPlayer(bodyAnimation());
    player->speed = 5.0f;
    player->setPosition(x, y);
    return player;
}

void WorldTest::advanceFrame()
{
    platform::advanceVirtualClock(std::llround(double(platform::counterFrequency()) * double(FRAME_PERIOD)));
}

void WorldTest::runFrame(const std::function<void()>& controls)
{
    advanceFrame();
    state->entityManager.updateAll();
    // An empty function is skipped, so a frame without controls only moves entities and runs
    // collisions.
    if (controls)
        controls();
    collisions->update();
    gfx->getFrameTimer()->lap();
}
