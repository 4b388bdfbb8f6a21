#include "engine/Tile.h"

#include "engine/AnimationManager.h"
#include "engine/TextureManager.h"
#include "engine/TileGrid.h"

cTileGrid* cTile::sharedGrid = nullptr;

void cTile::connectGrid(cTileGrid* grid)
{
    sharedGrid = grid;
}

cTile::cTile(int newTag, int type)
    : cDrawable(newTag, 0)
    , tileType(type)
{
    cameraRelative = true;
    imageId = sharedGrid ? sharedGrid->regionForType(type) : 0;
    measure();
}

void cTile::measure()
{
    // Without a real image (a missing tile sheet) a tile keeps a whole cell's size, so a
    // missing picture changes how a level looks, never how it plays.
    if (!sharedTextures || sharedTextures->findRegion(imageId).textureId == 0) {
        width = height = TILE_SIZE;
        return;
    }
    width = int(sharedTextures->regionWidth(imageId));
    height = int(sharedTextures->regionHeight(imageId));
}

void cTile::update()
{
    cDrawable::update();
    // A tile whose finite animation has played out vanishes and stops blocking.
    if (animated && animState.paused && sharedAnimations
        && animState.loopsDone == sharedAnimations->findAnimation(imageId).loopCount) {
        visible = false;
        solid = false;
    }
}

void cTile::setImage(int id)
{
    imageId = id;
    measure();
}

void cTile::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    pixelX = int(newX);
    pixelY = int(newY);
}

void cTile::placeAt(float newX, float newY)
{
    setPosition(newX, newY);
}

void cTile::setX(float newX)
{
    x = newX;
    pixelX = int(newX);
}

void cTile::setY(float newY)
{
    y = newY;
    pixelY = int(newY);
}

void cTile::draw()
{
    if (!visible || tileType == EMPTY_TILE)
        return;
    int sx = 0, sy = 0;
    screenPosition(sx, sy);
    if (animated) {
        if (sharedAnimations)
            sharedAnimations->draw(animState, imageId, sx, sy, colour, 0.0f, 1.0f, 1.0f, false);
    } else if (sharedTextures) {
        sharedTextures->drawRegion(imageId, sx, sy, colour, 0.0f, 1.0f, 1.0f, false);
    }
}

void cTile::setTileType(int type)
{
    tileType = type;
    imageId = sharedGrid ? sharedGrid->regionForType(type) : 0;
    measure();
}
