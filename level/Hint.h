#pragma once
#include "base/AutoList.h"
#include "base/PoolAllocator.h"
#include "engine/Tile.h"

class cFontManager;
class cTextureManager;

// Level signs show the level's number; themes colour the text and pick the thumbnail.
inline constexpr int HINT_LEVEL_SIGN = 12;
inline constexpr int HINT_LEVEL_SIGN_BEATEN = 13;
inline constexpr int HINT_QUESTION = 14;
inline constexpr int HINT_BONUS_SIGN_BEATEN = 15;
inline constexpr int HINT_EXIT = 17;
inline constexpr int HINT_DESERT_SIGN = 18;
inline constexpr int HINT_KINDS = 19;

inline constexpr int SIGN_THEME_NONE = 0;
inline constexpr int SIGN_THEME_GRASSY = 1;
inline constexpr int SIGN_THEME_DESERT = 2;
inline constexpr int SIGN_THEME_SNOWY = 3;

// A picture sign in a level, or a level sign on the overworld. Made and deleted only
// through the hint pool (plain new and delete go through it).
class cHint : public cAutoList<cHint>, public cManaged<cHint> {
public:
    cHint(int kind, float x, float y, int signWorld = 0, int signLevel = 0, int signTheme = 0);
    ~cHint() override;

    cHint(const cHint&) = delete;
    cHint& operator=(const cHint&) = delete;

    void renderHint();
    bool isLevelSign() const;

    struct TextRect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    TextRect textRect;
    int hintKind;
    cTile signTile;
    cTile thumbnail;
    cFontManager* fonts = nullptr;
    cTextureManager* textures = nullptr;
    int signLevel = 0;
    int signWorld = 0;
    float x = 0.0f;
    float y = 0.0f;
    int signTheme = 0;
};
