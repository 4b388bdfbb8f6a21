#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/Rects.h"

class cGraphics;
namespace platform {
struct Texture;
struct Image;
} // namespace platform

// A rectangle of one texture: what every drawable's image id names.
struct cTextureRegion {
    int textureId = 0;
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vTop = 0.0f;
    float vBottom = 1.0f;
    float pixelWidth = 32.0f;
    float pixelHeight = 32.0f;
};

// Loads images from the textures folder once per path and hands out small ids for whole
// textures and for regions of them. Id 0 of each kind is built in: a 32 × 32 rectangle
// with no texture, drawn as a plain rectangle of the drawable's colour.
//
// What a screen releases is kept for the next screen that loads the same file: most
// screens share the HUD, the loading and wipe pictures and the enemies' sheets, and
// decoding them again was most of a level's load. The ids are handed out as before. The
// textures in use and the kept ones together stay within a budget, the kept ones giving
// way (the least recently released first), so keeping never raises the peak a heavy
// level needs by itself.
class cTextureManager {
public:
    struct Entry {
        platform::Texture* texture = nullptr;
        std::string path;
        uint32_t width = 32;
        uint32_t height = 32;
    };

    explicit cTextureManager(cGraphics* owner);
    ~cTextureManager();

    cTextureManager(const cTextureManager&) = delete;
    cTextureManager& operator=(const cTextureManager&) = delete;

    // Id of the loaded texture; 0 when the file cannot be loaded (nothing is reported).
    int loadTexture(const std::string& name);
    // 0 when the texture id does not exist; an existing identical region's id if there is one.
    int createRegion(int textureId, const cTexRect& rect);
    int loadRegion(const std::string& name, const cTexRect& rect);

    platform::Texture* getTexture(int textureId) const;
    platform::Texture* regionTexture(int regionId) const;
    const cTextureRegion& findRegion(int regionId) const;
    bool hasRegion(int regionId) const { return regions.count(regionId) != 0; }
    uint32_t textureWidth(int textureId) const;
    uint32_t textureHeight(int textureId) const;
    float regionWidth(int regionId) const;
    float regionHeight(int regionId) const;

    void drawRegion(
        int regionId, int x, int y, uint32_t colour, float rotation, float scaleX, float scaleY, bool flipped);
    void drawRegionGradient(int regionId, int x, int y, const uint32_t (&colours)[4], float rotation, float scaleX,
        float scaleY, bool flipped);
    // The destination rectangle and texture drawRegion uses; false for an absent region,
    // which draws nothing.
    bool regionPlacement(int regionId, int x, int y, float scaleX, float scaleY, cScreenRect& destination,
        cTexRect& source, platform::Texture*& texture) const;

    void unloadTexture(int textureId);
    void releaseAll();
    // Destroys the textures kept for reuse too: for when the renderer goes away.
    void dropKeptTextures();
    // Bytes that textures in use and kept together may hold before kept ones are let go,
    // and what the kept ones hold now.
    void setKeptBudget(size_t bytes);
    size_t keptBytes() const { return keptTotal; }

    size_t textureCount() const { return textures.size(); }
    size_t regionCount() const { return regions.size(); }
    const std::string& texturePath(int textureId) const;

    // The file's pixels as the game draws them: padded with transparency up to powers of
    // two, unscaled at the top-left, with opaque magenta made fully transparent.
    static void prepareImage(platform::Image& image);

private:
    struct Kept {
        Entry entry;
        uint64_t order = 0;
    };
    static constexpr size_t kDefaultKeptBudget = size_t(64) << 20;

    void keep(Entry& entry);
    // Lets kept textures go until they hold at most `budget` bytes.
    void trimKept(size_t budget);
    // Makes room for `incoming` more bytes in use within the budget.
    void makeRoom(size_t incoming);
    static size_t bytesOf(const Entry& entry) { return size_t(entry.width) * entry.height * 4; }

    cGraphics* owner;
    std::map<std::string, Kept> kept;
    size_t keptTotal = 0;
    size_t liveTotal = 0;
    size_t keptBudget = kDefaultKeptBudget;
    uint64_t keptOrder = 0;
    std::string basePath = "assets\\textures\\";
    std::map<int, Entry> textures;
    std::map<int, cTextureRegion> regions;
};
