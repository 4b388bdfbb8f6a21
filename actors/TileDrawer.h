#pragma once

class cTile;

inline constexpr int CRAYON_CELL = 95;
inline constexpr int CRAYON_REFUSED = 96;
inline constexpr int TILE_TYPE_BREAKABLE = 78;
// Given to reset, refills the meter and keeps its size.
inline constexpr int KEEP_CAPACITY = 751;
inline constexpr int DEFAULT_CRAYON_CAPACITY = 50;

// The crayon: a meter of blocks and the drawing of single grid cells under the mouse.
class cTileDrawer {
public:
    explicit cTileDrawer(int startCapacity = DEFAULT_CRAYON_CAPACITY);

    void reset(int newCapacity);
    void recharge();
    // One attempt at the cell under the mouse while the left button is held.
    bool tryDraw();
    void drawCell(cTile& cell);

    bool isEmpty() const { return capacity - used == 0; }

    int used = 0;
    int capacity;
};
