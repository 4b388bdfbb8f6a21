/*
 * A caged Bebo pickup. Each cCollectible makes its own six sheet animations, a cage tile and a
 * Bebo sprite, and joins its type's auto list; construction also raises the level session's
 * collectible total. update runs the idle-and-look cycle on a timer and loops the open cage once
 * the opening has played. checkCollectibles walks the list each frame, frees touched cages and
 * credits the session.
 */
#include "level/Collectible.h"

#include "actors/Player.h"
#include "engine/AnimationManager.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/TextureManager.h"
#include "engine/Tile.h"
#include "level/LevelSession.h"

namespace {

constexpr float LOOK_EVERY_SECONDS = 3.0f;
constexpr float BEBO_INSET = 20.0f;
constexpr float CAGE_HALF = 36.0f;
constexpr int8_t REPEAT = -1;
constexpr int8_t PLAY_ONCE = 0;

enum LookState { LOOK_IDLE = 0, LOOK_AROUND = 1, LOOK_FREED = 2 };

// Returns 0 when there is no graphics or no animation store, so a collectible made that way gets
// id 0 for every animation. Frames are read across the sheet from x 0 along row y.
int sheetAnimation(int texture, uint32_t frames, uint32_t ms, uint32_t w, uint32_t h, int16_t y, int8_t loops)
{
    cAnimationManager* store = gGraphics ? gGraphics->getAnimationManager() : nullptr;
    if (!store)
        return 0;
    const int id = store->createFromSheet(texture, frames, ms, w, h, 0, y);
    store->findAnimation(id).loopCount = loops;
    return id;
}

// Used here to mean that a play-once animation has reached its end.
bool stopped(const cDrawable& drawable)
{
    return drawable.getAnimationState().paused;
}

} // namespace

cCollectible::cCollectible(float x, float y, uint32_t tint)
{
    // The total is later compared with collectedCount to play the exit cue.
    if (cLevelSession* session = levelSession())
        session->collectibleTotal += 1;

    const int sheet = gGraphics ? gGraphics->getTextureManager()->loadTexture("collectible_sprite_sheet.png") : 0;
    // The cage rows are 72 wide at y 0, 72 and 144; the Bebo rows are 36 wide at y 216, 288 and
    // 360.
    animCageClosed = sheetAnimation(sheet, 1, 10, 72, 72, 0, REPEAT);
    animCageOpening = sheetAnimation(sheet, 5, 25, 72, 72, 72, PLAY_ONCE);
    animCageOpen = sheetAnimation(sheet, 1, 10, 72, 72, 144, REPEAT);
    animBeboIdle = sheetAnimation(sheet, 1, 10, 36, 72, 216, REPEAT);
    animBeboLook = sheetAnimation(sheet, 3, 10, 36, 72, 288, PLAY_ONCE);
    animBeboCheer = sheetAnimation(sheet, 5, 20, 36, 72, 360, REPEAT);

    // Both objects are deleted in the destructor, and copying is deleted so that two collectibles
    // never own the same pointers.
    cageTile = new cTile();
    cageTile->setImage(animCageClosed);
    cageTile->setAnimated(true);
    cageTile->setPosition(x, y);

    freed = false;
    beboSprite = new cSprite(0, animBeboIdle);
    beboSprite->setAnimated(true);
    beboSprite->setCameraRelative(true);
    beboSprite->setPosition(x + BEBO_INSET, y);
    beboSprite->setColour(tint);

    lookTimer.reset();
    lookState = LOOK_IDLE;
    collected = false;
    // The pickup circle is centred on the 72 × 72 cage, 36 pixels in from its top-left corner.
    circle = cCircle { x + CAGE_HALF, y + CAGE_HALF, COLLECTIBLE_RADIUS };
}

cCollectible::~cCollectible()
{
    delete cageTile;
    delete beboSprite;
}

void cCollectible::update()
{
    // After freeing, this check runs every frame until the opening animation stops, and then it
    // switches the cage to the looping open image.
    if (freed && stopped(*cageTile))
        cageTile->setImage(animCageOpen);

    // LOOK_FREED falls to the default case, so the cheer keeps repeating and the look timer is no
    // longer used.
    switch (lookState) {
    case LOOK_IDLE:
        if (lookTimer.elapsed() >= LOOK_EVERY_SECONDS) {
            beboSprite->setImage(animBeboLook);
            beboSprite->restartAnimation();
            lookTimer.reset();
            lookState = LOOK_AROUND;
        }
        break;
    case LOOK_AROUND:
        if (stopped(*beboSprite)) {
            beboSprite->setImage(animBeboIdle);
            beboSprite->restartAnimation();
            lookTimer.reset();
            lookState = LOOK_IDLE;
            // Every look ends facing the other way.
            beboSprite->flipped = !beboSprite->flipped;
        }
        break;
    default:
        break;
    }

    cageTile->update();
    beboSprite->update();
}

void cCollectible::draw()
{
    // The Bebo is drawn first, so the cage is drawn over it.
    beboSprite->draw();
    cageTile->draw();
}

// collect(false) only clears `collected`. Freeing happens once, on the first true; later calls
// with true only set `collected` again.
void cCollectible::collect(bool flag)
{
    collected = flag;
    if (freed || !flag)
        return;
    cageTile->setImage(animCageOpening);
    cageTile->restartAnimation();
    beboSprite->setImage(animBeboCheer);
    freed = true;
    beboSprite->restartAnimation();
    lookState = LOOK_FREED;
}

void checkCollectibles(cPlayer& player)
{
    // Stops once the player is dead, so nothing more is picked up that frame.
    for (cCollectible* k = cAutoList<cCollectible>::first(); k; k = cAutoList<cCollectible>::next()) {
        if (player.isDead())
            break;
        // Cages that are already collected are skipped, so each one scores only once.
        if (!circlesOverlap(player.circle(), k->circle) || k->collected)
            continue;
        k->collect(true);
        if (cLevelSession* session = levelSession()) {
            // Both the level score and the running score rise, which matches finishLevelScoring
            // taking levelScore back out of score.
            session->levelScore += POINTS_PER_BEBO;
            session->score += POINTS_PER_BEBO;
            session->collectedCount += 1;
            session->awardExtraLives();
            if (gAudio) {
                gAudio->playCue("bebo_freed.wav");
                // An equality test, so the exit cue plays only when the last Bebo is freed.
                if (session->collectedCount == session->collectibleTotal)
                    gAudio->playCue("exit_open.wav");
            }
        }
    }
}
