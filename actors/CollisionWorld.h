#pragma once
#include "actors/Contact.h"
#include "base/Timer.h"

class cEntity;
class cPlayer;
class cTile;

inline constexpr float GRAVITY = 0.08f;
inline constexpr float MAX_FALL = 4.0f;
inline constexpr float JUMP_IMPULSE = 3.0f;
inline constexpr float HIGH_JUMP_IMPULSE = 5.5f;
inline constexpr float HIGH_RISE_GRAVITY = 0.25f;
inline constexpr float GLIDE_FALL = 0.4f;
inline constexpr float CONVEYOR_PUSH = 0.7f;
inline constexpr int CEILING_DROP = 3;
inline constexpr int WALL_CLEARANCE = 34;
inline constexpr float ARENA_STEP_SECONDS = 5.0f;

// The physical rules of play against the 32-pixel tile grid: gravity and jumping, tile
// collision, the queries the controls and enemy behaviours ask, the contact passes with
// enemies and collectibles, and the two-player arena. Runs once per level frame, after
// every entity's own movement step.
class cCollisionWorld {
public:
    cCollisionWorld();
    ~cCollisionWorld();

    cCollisionWorld(const cCollisionWorld&) = delete;
    cCollisionWorld& operator=(const cCollisionWorld&) = delete;

    bool isOnGround(const cEntity& e) const;
    bool isBlockedLeft(const cEntity& e) const;
    bool isBlockedRight(const cEntity& e) const;
    bool hitsCeiling(const cEntity& e) const;
    // No solid cell under the feet on the side the entity moves to.
    bool isGapAhead(const cEntity& e) const;
    // No solid cell on the grid line between two cells (cell units, truncated).
    bool isLineClear(float x0, float y0, float x1, float y1) const;
    // A solid cell; off the grid nothing is.
    bool isSolid(int column, int row) const;
    // Some live entity's box touches the rectangle.
    bool isEntityInRect(int x, int y, int w, int h) const;

    void jump(cEntity& e, float impulse);
    void update();
    // The two-player round: true (and the arena reset) once a player has fallen out.
    bool checkRoundOver();

    bool arenaStarted = false;
    cTimer arenaTimer;
    int arenaStep = 0;

private:
    void risingGravity(cEntity& e);
    void fallingGravity(cEntity& e);
    void resolveTiles(cEntity& e);
    void checkEnemies(cPlayer& player);
    void shrinkArena();
    void bumpPlayers(cPlayer& first, cPlayer& second);

    // The player controls run here, before gravity; they are not wired in yet.
    void singlePlayerControls(cPlayer& player);
    void twoPlayerControls();
};
