/*
 * Tests how the tile grid draws and updates cells against a sheet of 64 tile pictures, each a
 * 32-pixel square filled with its own sheetColour. SetUp writes that sheet as tiles.png, empties
 * the grid and points it at the sheet. place then fills a cell the way a level would. Each test
 * then reads the headless frame, the quad counts of the background and foreground passes, or the
 * cells' flags after updateAll. Drawing follows a window of cells that starts under the camera, so
 * cell positions and camera offsets decide which pixels are checked.
 */
#include "engine/EngineFixture.h"

#include "engine/AnimationManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"

#include <utility>
#include <vector>

namespace {

// Tile type t of the fixture sheet is filled with the colour 0xFF0000tt + t * 0x030000.
uint32_t sheetColour(int type)
{
    // For type 9 this gives 0xFF000000 | 27 << 16 | 9 = 0xFF1B0009. Types 0 to 63 all get
    // different colours, so one pixel tells which tile was drawn there.
    return 0xFF000000u | uint32_t(type * 3) << 16 | uint32_t(type);
}

class TileGridTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::Image sheet(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                sheet.at(x, y) = sheetColour(y / 32 * 8 + x / 32);
        writeTexture("tiles.png", sheet);
        // Clearing before setting the sheet keeps cells from an earlier test out of this one.
        grid().clear();
        grid().setTileSheet("tiles.png");
    }
    // As the level loader fills a cell.
    cTile& place(uint32_t column, uint32_t row, int type, bool foreground = false)
    {
        cTile& cell = grid().cellAt(column, row);
        cell.setTileType(type);
        cell.foreground = foreground;
        // The unsigned cast turns negative types into huge values, so only types 0 to 63, the
        // sheet's tiles, become visible.
        cell.visible = unsigned(type) < 64u;
        cell.setPosition(float(TILE_SIZE * int(column)), float(TILE_SIZE * int(row)));
        return cell;
    }
};

TEST_F(TileGridTest, TypesPickTilesOfTheSheetRowByRow)
{
    grid().resize(10, 10);
    place(0, 0, 0);
    place(1, 0, 9);
    place(2, 0, 63);
    place(3, 0, EMPTY_TILE);
    grid().render();
    platform::Image f = frame();
    EXPECT_EQ(f.at(5, 5), sheetColour(0));
    // Type 9 sits in column 1, so its colour starts at x 32. Type 63, in column 2, ends at (95,
    // 31), that cell's last pixel.
    EXPECT_EQ(f.at(32, 0), sheetColour(9));
    EXPECT_EQ(f.at(95, 31), sheetColour(63));
    // The EMPTY_TILE cell at x 96..127 leaves the white background, and only three of the four
    // placed cells count as quads.
    EXPECT_EQ(f.at(100, 5), COLOUR_WHITE);
    EXPECT_EQ(grid().regionForType(EMPTY_TILE), 0);
    EXPECT_EQ(grid().regionForType(-1), 0);
    EXPECT_EQ(grid().cellAt(3, 0).imageId, 0);
    EXPECT_EQ(grid().backgroundQuads(), 3);
}

TEST_F(TileGridTest, TheCameraWindowStartsAtTheCellUnderTheCameraAndIsClippedToTheGrid)
{
    struct Case {
        int cameraX, cameraY, column, row;
    };
    // Each case expects floor division by the 32-pixel tile: 33, 70 gives cell 1, 2, and −1, −33
    // round down to −1, −2 rather than towards zero.
    for (const Case c :
        { Case { 33, 70, 1, 2 }, Case { 0, 0, 0, 0 }, Case { -1, -33, -1, -2 }, Case { 15990, 15990, 499, 499 } }) {
        // The last case's camera, 15990, 15990, stays in place for the render below.
        graphics().camera = cCamera { c.cameraX, c.cameraY };
        int column = 0, row = 0;
        grid().windowOrigin(column, row);
        EXPECT_EQ(column, c.column) << c.cameraX;
        EXPECT_EQ(row, c.row) << c.cameraY;
    }
    // At the far corner only the last cell is in the window; nothing outside is touched.
    place(499, 499, 5);
    grid().render();
    EXPECT_EQ(grid().backgroundQuads(), 1);
    EXPECT_EQ(inkBounds(frame(), COLOUR_WHITE, { 0, 0, 100, 100 }), (cScreenRect { 0, 0, 10, 10 }))
        << "cell (499, 499) is drawn from 15968 - 15990 = -22";
}

TEST_F(TileGridTest, TheBatchIsBuiltFromTheWindowNotTheLevelSize)
{
    // The level is 1 × 1 but 30 × 25 cells are placed. The 800 × 600 screen needs 25 columns and
    // 18.75 rows, so every drawn quad comes from the camera window.
    grid().resize(1, 1);
    for (uint32_t column = 0; column < 30; ++column)
        for (uint32_t row = 0; row < 25; ++row)
            place(column, row, 1);
    grid().render();
    EXPECT_EQ(grid().backgroundQuads(), BATCH_QUADS);
    platform::Image f = frame();
    EXPECT_EQ(f.at(799, 599), sheetColour(1));
    // inkBounds boxes the pixels that differ from the given colour, so an empty box means every
    // pixel is the tile's colour.
    EXPECT_EQ(inkBounds(f, sheetColour(1), { 0, 0, 800, 600 }), cScreenRect {}) << "the whole screen is covered";

    grid().clear();
    grid().render();
    EXPECT_EQ(grid().backgroundQuads(), 0) << "cleared cells are invisible";
}

TEST_F(TileGridTest, ForegroundCellsWaitForTheForegroundPass)
{
    grid().resize(5, 5);
    place(0, 0, 2);
    place(1, 0, 3, true);
    // A camera at −10, −10 shifts every cell 10 pixels right and down. Cell (1, 0) then covers x
    // 42..73 and y 10..41, and cell (0, 0) covers (20, 20).
    graphics().camera = cCamera { -10, -10 };
    grid().render();
    EXPECT_EQ(grid().foregroundQuads(), 1);
    // Only the background pass has run, so the foreground cell's pixel is still white.
    EXPECT_EQ(frame().at(50, 20), COLOUR_WHITE);
    // Whatever the actors draw goes between the two passes.
    graphics().drawQuad(nullptr, cTexRect {}, cScreenRect { 0, 0, 100, 30 }, COLOUR_BLACK, 0.0f, false);
    grid().renderForeground(true);
    platform::Image f = frame();
    EXPECT_EQ(f.at(50, 20), sheetColour(3));
    EXPECT_EQ(f.at(20, 20), COLOUR_BLACK);

    graphics().beginFrame(COLOUR_WHITE);
    grid().renderForeground(false);
    EXPECT_EQ(frame().at(50, 20), sheetColour(3)) << "drawn one by one, to the same place";
}

TEST_F(TileGridTest, AnimatedBackgroundCellsAreDrawnBeneathTheBatch)
{
    const int anim
        = animations().createAnimation({ textures().createRegion(1, cTexRect { 0.0f, 0.125f, 0.125f, 0.25f }) }, 100);
    grid().resize(5, 5);
    cTile& animatedCell = place(0, 0, 4);
    animatedCell.setImage(anim);
    animatedCell.setAnimated(true);
    cTile& overlapping = place(1, 0, 6);
    overlapping.setPosition(16, 0); // half over the animated cell
    grid().render();
    // Only the static cell is counted in the batch. The animated cell is drawn apart from it and
    // underneath, since (20, 4) shows the static colour.
    EXPECT_EQ(grid().backgroundQuads(), 1);
    platform::Image f = frame();
    EXPECT_EQ(f.at(4, 4), sheetColour(8)) << "the animation's frame";
    EXPECT_EQ(f.at(20, 4), sheetColour(6)) << "the static cell covers it";
}

TEST_F(TileGridTest, UpdatingFinishesAPlayOnceCellAndClearRestoresEveryCell)
{
    const int anim = animations().createAnimation({ grid().regionForType(1), grid().regionForType(2) }, 50);
    // With a loop count of 0 the two 50 ms frames play once. Eight 16 ms updates reach 128 ms,
    // past 100 ms, and the finished cell is hidden and no longer solid.
    animations().findAnimation(anim).loopCount = 0;
    grid().resize(3, 3);
    cTile& cell = place(2, 2, 1);
    cell.setImage(anim);
    cell.setAnimated(true);
    cell.solid = true;
    for (int i = 0; i < 8; ++i) {
        advanceMs(16);
        grid().updateAll();
    }
    EXPECT_FALSE(cell.visible);
    EXPECT_FALSE(cell.solid);

    // Cell (7, 8) lies outside the 3 × 3 level, yet clear still resets it.
    place(7, 8, 3);
    grid().clear();
    EXPECT_FALSE(grid().cellAt(7, 8).visible);
    EXPECT_EQ(grid().cellAt(7, 8).tileType, 0);
    EXPECT_EQ(grid().getWidth(), 3u) << "clear keeps the size";
    EXPECT_EQ(grid().regionForType(3), textures().createRegion(1, cTexRect { 0.375f, 0.5f, 0.0f, 0.125f }));
}

TEST_F(TileGridTest, CellsOutsideTheGridAreAScratchCell)
{
    // Column 500 is one past the last column, 499, that the camera test draws, so cellAt hands
    // back a scratch cell.
    cTile& outside = grid().cellAt(500, 3);
    outside.solid = true;
    outside.visible = true;
    EXPECT_FALSE(grid().cellAt(3, 500).solid) << "nothing written outside sticks";
    EXPECT_NE(&grid().cellAt(499, 0), &grid().cellAt(500, 0));
    grid().resize(600, 600); // larger than the grid: updates stop at its edge
    grid().updateAll();
}

// Cells are kept in chunks of 32 × 32: cells on either side of a chunk edge draw and
// animate alike, and only the level's own cells animate.
TEST_F(TileGridTest, CellsOnBothSidesOfAChunkEdgeDrawAndAnimate)
{
    const int anim = animations().createAnimation({ grid().regionForType(1), grid().regionForType(2) }, 50);
    animations().findAnimation(anim).loopCount = 0;
    grid().resize(40, 40);
    // A camera at 992, 992 puts cell 31, 31 at the top-left corner, so both sides of the chunk
    // edge at 32 are in view.
    graphics().camera = cCamera { 31 * TILE_SIZE, 31 * TILE_SIZE };
    std::vector<cTile*> animatedCells;
    for (const auto& [column, row] :
        { std::pair { 31u, 31u }, { 32u, 31u }, { 31u, 32u }, { 32u, 32u }, { 39u, 39u } }) {
        cTile& cell = place(column, row, 1);
        cell.setImage(anim);
        cell.setAnimated(true);
        animatedCells.push_back(&cell);
    }
    // Column 40 is one past the 40 × 40 level but still inside the grid.
    cTile& outsideLevel = place(40, 32, 1);
    outsideLevel.setImage(anim);
    outsideLevel.setAnimated(true);
    for (int i = 0; i < 8; ++i) {
        advanceMs(16);
        grid().updateAll();
    }
    for (cTile* cell : animatedCells)
        EXPECT_FALSE(cell->visible) << "played out: " << cell->pixelX << ", " << cell->pixelY;
    EXPECT_TRUE(outsideLevel.visible) << "beyond the level's size nothing animates";

    place(33, 31, 5);
    place(31, 33, 6, true);
    grid().render();
    // The five animated cells have played out and are invisible, so each pass counts only the cell
    // placed for it.
    EXPECT_EQ(grid().backgroundQuads(), 1);
    EXPECT_EQ(grid().foregroundQuads(), 1);
    // Cell 33, 31 is drawn from 33 * 32 − 992 = 64, covering x 64..95 and y 0..31.
    EXPECT_EQ(frame().at(70, 10), sheetColour(5)) << "cell (33, 31), over the chunk edge";
}

// Updates skip the chunks they have found without an animated cell: a cell handed out
// afterwards, or brought into the level by a resize, must still animate.
TEST_F(TileGridTest, CellsAnimatedAfterTheirChunkWasFoundStillAnimate)
{
    const int anim = animations().createAnimation({ grid().regionForType(1), grid().regionForType(2) }, 50);
    animations().findAnimation(anim).loopCount = 0;
    grid().resize(40, 40);
    // This static cell gives chunk 0, 0 contents but no animated cell during the first play.
    place(5, 5, 1);
    cTile& beyond = place(45, 5, 1);
    beyond.setImage(anim);
    beyond.setAnimated(true);
    const auto play = [this] {
        for (int i = 0; i < 8; ++i) {
            advanceMs(16);
            grid().updateAll();
        }
    };
    play();
    EXPECT_TRUE(beyond.visible) << "beyond the level's size";

    // Cell 6, 6 shares that chunk. It is made animated only after the first play, and without
    // place.
    cTile& drawn = grid().cellAt(6, 6);
    drawn.setImage(anim);
    drawn.setAnimated(true);
    drawn.visible = true;
    // Widening the level to 50 columns brings column 45 inside it.
    grid().resize(50, 40);
    play();
    EXPECT_FALSE(drawn.visible) << "made animated in a chunk found still";
    EXPECT_FALSE(beyond.visible) << "brought into the level by the resize";
}

} // namespace
