/*
 * Tests conveyor belts and breakable floors. It checks how each run is stamped into the tile grid
 * starting one column right of its anchor, and which animation its first, middle and last cells
 * get. It also checks how a belt moves a body standing on it and how digging a breakable cell
 * drops what it held. Runs are made with new, written into the grid by stampConveyors or
 * stampFloors, and removed with destroyLevelContent.
 */
#include "level/Floor.h"

#include "actors/CollisionWorld.h"
#include "actors/Controls.h"
#include "actors/EnemyFixture.h"
#include "actors/Entity.h"
#include "engine/AnimationManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"
#include "engine/platform/Image.h"
#include "level/Conveyor.h"

namespace {

using Map = std::vector<std::string>;

Map wideRoom()
{
    // 30 columns by 18 open rows over two ground rows, so row 18 is the ground.
    Map map(18, std::string(30, '.'));
    map.push_back(std::string(30, '#'));
    map.push_back(std::string(30, '#'));
    return map;
}

class FloorTest : public EnemyWorldTest {
protected:
    void SetUp() override
    {
        EnemyWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        loadEnemyMap(wideRoom());
    }
    // The grid cell at column c, row r.
    cTile& cell(int c, int r) { return grid().cellAt(uint32_t(c), uint32_t(r)); }
};

TEST_F(FloorTest, RunsAreStampedOneColumnRightOfTheirAnchor)
{
    struct Case {
        const char* what;
        bool conveyor;
        float column;
        int row, length, type;
    };
    const Case cases[] = {
        { "belt of 18 from column 4", true, 4.0f, 17, 18, TILE_TYPE_CONVEYOR },
        { "one-cell belt", true, 2.0f, 10, 1, TILE_TYPE_CONVEYOR },
        { "breakable floor of 3", false, 10.0f, 12, 3, TILE_TYPE_BREAKABLE },
        { "one-cell floor", false, 20.0f, 12, 1, TILE_TYPE_BREAKABLE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int first = 0, middle = 0, last = 0;
        if (c.conveyor) {
            auto* belt = new cConveyor(c.column, float(c.row), c.length, CONVEYOR_RIGHT);
            stampConveyors();
            first = belt->animFirst, middle = belt->animMiddle, last = belt->animLast;
        } else {
            auto* floor = new cFloor(c.column, float(c.row), c.length);
            stampFloors();
            first = floor->animFirst, middle = floor->animMiddle, last = floor->animLast;
        }
        // The anchor column truncates to an int, and the run fills c0 + 1 to c0 + length. A belt
        // of 18 from column 4 fills columns 5 to 22 and leaves 23 free.
        const int c0 = int(c.column);
        EXPECT_FALSE(cell(c0, c.row).solid) << "the anchor itself is left alone";
        EXPECT_FALSE(cell(c0 + c.length + 1, c.row).solid);
        for (int i = 0; i < c.length; ++i) {
            const cTile& t = cell(c0 + 1 + i, c.row);
            ASSERT_TRUE(t.solid);
            EXPECT_TRUE(t.visible);
            EXPECT_TRUE(t.animated);
            EXPECT_EQ(t.tileType, c.type);
            EXPECT_EQ(t.width, 32);
            // A one-cell run shows the middle image; longer runs show first, then middles, then
            // last.
            const int expected = c.length == 1 ? middle : i == 0 ? first : i == c.length - 1 ? last : middle;
            EXPECT_EQ(t.getImage(), expected) << "cell " << i;
        }
        gsm().destroyLevelContent();
    }
}

TEST_F(FloorTest, ALeftBeltUsesTheLowerRowsOfItsSheet)
{
    auto* right = new cConveyor(1.0f, 5.0f, 3, CONVEYOR_RIGHT);
    auto* left = new cConveyor(1.0f, 6.0f, 3, CONVEYOR_LEFT);
    auto& store = animations();
    // Each animation's first frame is a texture region, and the left belt's region starts lower on
    // the sheet, with a larger vTop.
    const int rightRegion = store.findAnimation(right->animFirst).frames.front();
    const int leftRegion = store.findAnimation(left->animFirst).frames.front();
    EXPECT_EQ(store.findAnimation(right->animMiddle).frames.size(), 8u);
    EXPECT_FLOAT_EQ(textures().findRegion(rightRegion).vTop, 0.0f);
    EXPECT_GT(textures().findRegion(leftRegion).vTop, textures().findRegion(rightRegion).vTop);
}

TEST_F(FloorTest, ABeltPushesFromItsAnchorAndTheLaterBeltWins)
{
    // The belt's cells are columns 5 to 10 of row 18, the ground.
    new cConveyor(4.0f, 18.0f, 6, CONVEYOR_RIGHT);
    stampConveyors();
    cEntity* body = makeBody(4 * 32.0f + 4.0f, 18 * 32.0f - 96.0f);
    for (int frame = 0; frame < 5; ++frame)
        runFrame();
    EXPECT_GT(body->getX(), 4 * 32.0f + 4.0f) << "pushed right from the anchor column";
    // The later belt takes over the push without a new stamp.
    new cConveyor(4.0f, 18.0f, 6, CONVEYOR_LEFT);
    const float x = body->getX();
    for (int frame = 0; frame < 5; ++frame)
        runFrame();
    EXPECT_LT(body->getX(), x);
}

TEST_F(FloorTest, ADugCellStopsHoldingTheBodyAtOnce)
{
    new cFloor(4.0f, 10.0f, 3);
    stampFloors();
    // The body stands over column 5, the run's first cell, 96 pixels above row 10.
    cEntity* body = makeBody(5 * 32.0f, 10 * 32.0f - 96.0f);
    for (int frame = 0; frame < 5; ++frame)
        runFrame();
    EXPECT_TRUE(world().isOnGround(*body));
    // The anchor column holds no breakable cell, and coordinates off the grid are refused.
    EXPECT_FALSE(digBreakable(grid(), 4, 10)) << "not a breakable cell";
    for (const auto& [column, row] : { std::pair { -1, 10 }, { 500, 10 }, { 5, 500 }, { 5, -1 } })
        EXPECT_FALSE(digBreakable(grid(), column, row)) << "off the grid: " << column << ", " << row;
    // Digging turns the cell into CRAYON_CELL and hides it.
    ASSERT_TRUE(digBreakable(grid(), 5, 10));
    ASSERT_TRUE(digBreakable(grid(), 6, 10));
    EXPECT_EQ(cell(5, 10).tileType, CRAYON_CELL);
    EXPECT_FALSE(cell(5, 10).visible);
    // Two frames are enough for the body to start falling.
    runFrame();
    runFrame();
    EXPECT_GT(body->getY(), 10 * 32.0f - 96.0f) << "falling through";
}

TEST_F(FloorTest, BeltAndBreakableFloorScreenshot)
{
    new cConveyor(1.0f, 10.0f, 8, CONVEYOR_RIGHT);
    new cConveyor(1.0f, 12.0f, 8, CONVEYOR_LEFT);
    new cFloor(12.0f, 10.0f, 5);
    new cFloor(12.0f, 12.0f, 1);
    stampConveyors();
    stampFloors();
    // A few updates advance the belt animations before drawing.
    for (int frame = 0; frame < 3; ++frame) {
        advanceFrame();
        grid().updateAll();
    }
    graphics().beginFrame(0xFFFFFFFF);
    grid().render();
    const platform::Image shot = frame();
    EXPECT_TRUE(platform::savePng("/tmp/tobrin-floors.png", shot));
    // Columns 2 to 9 of row 10 are the right belt's cells, so that region must hold drawn pixels.
    EXPECT_NE(inkBounds(shot, 0xFFFFFFFF, cScreenRect { 64, 320, 320, 352 }), cScreenRect {});
}

} // namespace
