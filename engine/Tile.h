#pragma once
#include "engine/Drawable.h"

class cTileGrid;

inline constexpr int TILE_SIZE = 32;
// The tile type of a cell that is never drawn.
inline constexpr int EMPTY_TILE = 64;

// One 32 × 32 cell of the level's scenery (and the screens' plain pictures). Its type picks
// one of the 64 tiles of the level's tile sheet; its image follows the type.
class cTile : public cDrawable {
public:
    explicit cTile(int tag = 0, int tileType = 0);

    void update() override;
    void setImage(int id) override;
    void setPosition(float newX, float newY) override;
    void placeAt(float newX, float newY) override;
    void setX(float newX) override;
    void setY(float newY) override;
    void draw() override;

    void setTileType(int type);

    // The grid whose type table gives new tiles their images; set once it exists.
    static void connectGrid(cTileGrid* grid);

    int tileType;
    bool foreground = false;
    bool solid = false;
    int pixelX = 0;
    int pixelY = 0;
    int width = TILE_SIZE;
    int height = TILE_SIZE;

private:
    void measure();

    static cTileGrid* sharedGrid;
};
