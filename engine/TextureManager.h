#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ImageDecoder.h"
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
//
// A PNG is decoded on a worker thread: its id and size (from the file's header) are handed
// out at once, so a setup goes on placing what it loads while the pictures decode beside
// it. Its texture is made on this thread when something first asks for it, or when the
// setup is over (`finishLoads`), always in the order the files were asked for. Nothing
// outside ever sees a texture that is not there yet.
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
    // Makes the texture of every file still decoding: the end of a setup, before its frame.
    void finishLoads() const { finishUpTo(INT32_MAX); }
    size_t pendingCount() const { return pending.size(); }
    // Destroys the textures kept for reuse too: for when the renderer goes away.
    void dropKeptTextures();
    // Bytes that textures in use and kept together may hold before kept ones are let go,
    // and what the kept ones hold now.
    void setKeptBudget(size_t bytes);
    size_t keptBytes() const { return keptTotal; }

    // Starts decoding files a later screen will load, for a screen that idles (the intro,
    // the menus): `makePrefetched` makes them into textures kept as released ones are, so
    // that the later screen loads them as it would after an earlier visit. Files loaded,
    // kept or decoding already are left alone; nothing is reported here about a file that
    // will not load, the screen that loads it does that.
    void prefetch(const std::vector<std::string>& names);
    // Makes the first prefetched file that has decoded into a kept texture, without
    // waiting: false when none had. One a frame keeps each frame's share small.
    bool makePrefetched();
    size_t prefetchCount() const { return prefetching.size(); }

    size_t textureCount() const { return textures.size(); }
    size_t regionCount() const { return regions.size(); }
    const std::string& texturePath(int textureId) const;

    // The file's pixels as the game draws them: opaque magenta made fully transparent. Its
    // texture pads it with transparency up to powers of two, the picture unscaled at the
    // top left.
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
    // A PNG with a whole header goes to the decoder; 0 for anything else, which is then
    // decoded here as it always was.
    int loadInBackground(const std::string& path);
    int loadHere(const std::string& name, const std::string& path);
    // Makes the textures of the files decoding with ids up to `textureId`, in id order.
    // Const because lookups call it: a texture decoding is already loaded as far as the
    // callers can tell.
    void finishUpTo(int textureId) const;
    // Makes the textures of the first files that have decoded, without waiting.
    void finishReady() const;
    void finishOne() const;
    platform::Texture* makeTexture(const platform::Image& image) const;

    cGraphics* owner;
    std::map<std::string, Kept> kept;
    size_t keptTotal = 0;
    mutable size_t liveTotal = 0;
    size_t keptBudget = kDefaultKeptBudget;
    uint64_t keptOrder = 0;
    std::string basePath = "assets\\textures\\";
    mutable std::map<int, Entry> textures;
    std::map<int, cTextureRegion> regions;
    // Texture id to decoder ticket, for files whose pixels are not in a texture yet.
    mutable std::map<int, uint64_t> pending;
    mutable std::unique_ptr<cImageDecoder> decoder;
    struct Prefetch {
        std::string path;
        uint64_t ticket = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    // In the order asked for.
    std::vector<Prefetch> prefetching;
};
