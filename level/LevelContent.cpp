#include "level/LevelContent.h"

#include "level/Collectible.h"
#include "level/Hint.h"

void drawLevelContent()
{
    for (cHint* hint = cAutoList<cHint>::first(); hint; hint = cAutoList<cHint>::next())
        hint->renderHint();
    for (cCollectible* k = cAutoList<cCollectible>::first(); k; k = cAutoList<cCollectible>::next())
        k->draw();
}

void updateCollectibles()
{
    for (cCollectible* k = cAutoList<cCollectible>::first(); k; k = cAutoList<cCollectible>::next())
        k->update();
}
