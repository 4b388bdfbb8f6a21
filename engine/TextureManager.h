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

    size_t textureCount() const { return textures.size(); }
    size_t regionCount() const { return regions.size(); }
    const std::string& texturePath(int textureId) const;

    // The file's pixels as the game draws them: padded with transparency up to powers of
    // two, unscaled at the top-left, with opaque magenta made fully transparent.
    static void prepareImage(platform::Image& image);

private:
    cGraphics* owner;
    std::string basePath = "assets\\textures\\";
    std::map<int, Entry> textures;
    std::map<int, cTextureRegion> regions;
};
