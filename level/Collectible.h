#pragma once
#include <cstdint>

#include "actors/Contact.h"
#include "base/AutoList.h"
#include "base/Timer.h"

class cTile;
class cSprite;
class cPlayer;

inline constexpr float COLLECTIBLE_RADIUS = 36.0f;
inline constexpr int POINTS_PER_BEBO = 100;

// A Bebo locked in a 72 × 72 cage. It idles, looks around every three seconds, and cheers
// once the player's touch opens its cage.
class cCollectible : public cAutoList<cCollectible> {
public:
    cCollectible(float x, float y, uint32_t tint);
    ~cCollectible() override;

    cCollectible(const cCollectible&) = delete;
    cCollectible& operator=(const cCollectible&) = delete;

    void update();
    void draw();
    void collect(bool flag);

    cTile* cageTile = nullptr; // owned
    cSprite* beboSprite = nullptr; // owned
    cCircle circle { 0.0f, 0.0f, 1.0f };
    int animCageClosed = 0;
    int animCageOpening = 0;
    int animCageOpen = 0;
    bool freed = false;
    cTimer lookTimer;
    int animBeboIdle = 0;
    int animBeboLook = 0;
    int animBeboCheer = 0;
    bool collected = false;
    int lookState = 0;
};

// The pickup pass for the single player, run by the collision world each level frame.
void checkCollectibles(cPlayer& player);
