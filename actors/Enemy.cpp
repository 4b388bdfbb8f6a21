/*
 * Builds enemies and the animations they play. spawnEnemy maps a type number to a new behaviour
 * object and has the entity manager make a cEnemy with that behaviour's starting animation. It
 * links the two both ways, places the enemy at its kind's offset from the spawn point and sets its
 * walk and speed. The behaviour constructors read enemyAnimations, so loadEnemyAnimations must run
 * first. cEnemy resyncs its tracked position after every move, lets its behaviour act once per
 * update, and deletes that behaviour when it is destroyed.
 */
#include "actors/Enemy.h"

#include "actors/Behaviors.h"
#include "actors/EntityManager.h"
#include "actors/Pens.h"
#include "engine/AnimationManager.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"

namespace {

// Black pens start walking at velocity.x 1. Both speeds are the entity's multiplier on velocity,
// so a black pen covers 1.5 pixels per sixtieth of a second.
constexpr float BLACK_PEN_WALK = 1.0f;
constexpr float BLACK_PEN_SPEED = 1.5f;
constexpr float RED_PEN_SPEED = 4.0f;

// Where each kind's sprite goes relative to its spawn point.
constexpr float SPIDER_SHIFT_X = 40.0f;
constexpr float SPIDER_SHIFT_Y = 350.0f;
constexpr float CHALK_SHIFT = 50.0f;
constexpr float PLANE_SHIFT_X = 50.0f;
constexpr float PLANE_SHIFT_Y = 30.0f;

constexpr uint32_t PEN_FRAME_W = 48;
constexpr uint32_t PEN_FRAME_H = 96;

// A play-once animation stops on its last frame after loopCount + 1 runs.
constexpr int8_t PLAY_ONCE = 0;

// Creates the animation through the store, then overwrites its loopCount with loops. The callers
// pass -1 for the looping animations and PLAY_ONCE or a count for the rest.
int makeAnimation(cAnimationManager& store, int texture, uint32_t frames, uint32_t ms, uint32_t w, uint32_t h,
    int16_t x, int16_t y, int8_t loops)
{
    const int id = store.createFromSheet(texture, frames, ms, w, h, x, y);
    store.findAnimation(id).loopCount = loops;
    return id;
}

void loadPenAnimations(cAnimationManager& store, int texture, cPenAnimations& pen)
{
    // Every pen sheet shares one layout, with each animation on its own 96-pixel row. The y values
    // below are the row index times 96, so PEN_RECOVER at 1056 is row 11 counted from zero.
    auto row = [&](uint32_t frames, uint32_t ms, int16_t y, int8_t loops) {
        return makeAnimation(store, texture, frames, ms, PEN_FRAME_W, PEN_FRAME_H, 0, y, loops);
    };
    pen.PEN_STAND = row(1, 1000, 0, -1);
    pen.PEN_RUN = row(4, 80, 96, -1);
    pen.PEN_TURN = row(3, 80, 192, PLAY_ONCE);
    pen.PEN_ALERT = row(7, 30, 288, PLAY_ONCE);
    pen.PEN_STOP = row(6, 30, 384, PLAY_ONCE);
    pen.PEN_LOOK = row(1, 1000, 480, -1);
    pen.PEN_SEARCH_TURN = row(3, 30, 576, PLAY_ONCE);
    pen.PEN_CRASH = row(6, 30, 672, PLAY_ONCE);
    // With loopCount 5 the shake runs six times, at 4 frames of 50 ms each. That is about 1.2
    // seconds before the crash chain can move on to the fall.
    pen.PEN_CRASH_SHAKE = row(4, 50, 768, 5);
    pen.PEN_CRASH_FALL = row(5, 50, 864, PLAY_ONCE);
    // The pen teeters on the first frame of its fall before it goes over.
    store.findAnimation(pen.PEN_CRASH_FALL).setFrameDuration(0, 1000);
    pen.PEN_DAZED = row(12, 80, 960, -1);
    pen.PEN_RECOVER = row(10, 30, 1056, PLAY_ONCE);
}

} // namespace

cEnemy::cEnemy(int newId, int animId)
    : cEntity(newId, animId)
{
    harmful = true;
}

cEnemy::~cEnemy()
{
    delete behaviour;
}

void cEnemy::track()
{
    trackX = truncToInt(getX());
    trackY = truncToInt(getY());
    lastCentreX = centreX;
    lastCentreY = centreY;
}

// The base update moves through the overridden placeAt, which already calls track(), so trackX
// ends one unscaled step ahead. A black pen at x 100 with velocity 1 and speed 1.5 is placed at
// 101.5 and tracked at 101, then pushed to 102.
void cEnemy::update()
{
    cEntity::update();
    trackX += truncToInt(velocity.x * speed);
    trackY += truncToInt(velocity.y * speed);
    lastCentreX = centreX;
    lastCentreY = centreY;
    // The behaviour acts after the move, so it judges walls and sight from this frame's position.
    if (behaviour)
        behaviour->update();
}

void cEnemy::setPosition(float x, float y)
{
    cEntity::setPosition(x, y);
    track();
}

void cEnemy::placeAt(float x, float y)
{
    cEntity::placeAt(x, y);
    track();
}

void cEnemy::setX(float x)
{
    cEntity::setX(x);
    track();
}

void cEnemy::setY(float y)
{
    cEntity::setY(y);
    track();
}

cEnemy* spawnEnemy(int type, cEntityManager& manager, float x, float y)
{
    cBehaviors* behaviour = nullptr;
    float placeX = x;
    float placeY = y;
    float walk = 0.0f;
    float speed = 0.0f;
    switch (type) {
    case ENEMY_BLACK_PEN:
    case ENEMY_BLACK_PEN_2:
        behaviour = new cBlackPen();
        walk = BLACK_PEN_WALK;
        speed = BLACK_PEN_SPEED;
        break;
    case ENEMY_RED_PEN:
    case ENEMY_RED_PEN_2:
        behaviour = new cRedPen();
        speed = RED_PEN_SPEED;
        break;
    case ENEMY_TAPE_SPIDER:
        behaviour = new cGreyTapeSpider();
        placeX = x - SPIDER_SHIFT_X;
        placeY = y - SPIDER_SHIFT_Y;
        break;
    case ENEMY_CHALK:
        behaviour = new cGreyChalk();
        placeX = x - CHALK_SHIFT;
        placeY = y - CHALK_SHIFT;
        break;
    case ENEMY_PAPER_PLANE:
        behaviour = new cGreyPlane();
        placeX = x - PLANE_SHIFT_X;
        placeY = y - PLANE_SHIFT_Y;
        break;
    // An unknown type returns before anything is allocated or created.
    default:
        return nullptr;
    }

    cEnemy* enemy = manager.createEnemy(behaviour->animId);
    enemy->behaviour = behaviour;
    if (type == ENEMY_TAPE_SPIDER) {
        // The spider's pivot is read from the position, so it must be placed first.
        enemy->setPosition(placeX, placeY);
        behaviour->setOwner(enemy);
    } else {
        // The red pen's onSpawn runs before setPosition. setPosition's box recompute sets left
        // again from the position, so only onSpawn's width cut carries over.
        behaviour->setOwner(enemy);
        if (type == ENEMY_RED_PEN || type == ENEMY_RED_PEN_2)
            behaviour->onSpawn();
        enemy->setPosition(placeX, placeY);
    }
    enemy->velocity.x = walk;
    enemy->speed = speed;
    enemy->type = type;
    return enemy;
}

void loadEnemyAnimations()
{
    cTextureManager* textures = cBehaviors::textureStore();
    cAnimationManager* store = cBehaviors::animationStore();
    if (!textures || !store)
        return;
    cEnemyAnimations& anims = enemyAnimations;
    loadPenAnimations(*store, textures->loadTexture("pen_sprite_sheet.png"), anims.blackPen);
    loadPenAnimations(*store, textures->loadTexture("red_pen_sprite_sheet.png"), anims.redPen);

    const int chalk = textures->loadTexture("chalk_sprite_sheet.png");
    anims.CHALK_STILL = makeAnimation(*store, chalk, 1, 10, 100, 100, 0, 0, -1);

    const int plane = textures->loadTexture("plane_sprite_sheet.png");
    anims.PLANE_FLY = makeAnimation(*store, plane, 8, 100, 100, 60, 0, 0, -1);
    anims.PLANE_TURN = makeAnimation(*store, plane, 3, 80, 100, 60, 0, 60, PLAY_ONCE);

    const int spider = textures->loadTexture("tape_spider_sprite_sheet.png");
    anims.SPIDER_A = makeAnimation(*store, spider, 1, 200, 80, 700, 0, 0, -1);
    anims.SPIDER_TURN_A = makeAnimation(*store, spider, 3, 80, 80, 700, 80, 0, PLAY_ONCE);
    anims.SPIDER_B = makeAnimation(*store, spider, 1, 200, 80, 700, 0, 700, -1);
    anims.SPIDER_TURN_B = makeAnimation(*store, spider, 3, 80, 80, 700, 80, 700, PLAY_ONCE);
}
