/*
 * Loads images into renderer textures and hands out ids for textures and for regions (rectangles
 * of a texture), with entry 0 of each map built in. loadTexture tries live textures, then kept
 * ones (released but retained), then files being prefetched, then a background decode, and last a
 * decode on the calling thread. Background loads hand out an id at once, with a null texture and a
 * ticket in pending; getTexture and unloadTexture finish pending decodes up to that id first.
 * liveTotal and keptTotal count bytes, and makeRoom drops the least recently kept textures while
 * their sum would pass keptBudget.
 */
#include "engine/TextureManager.h"

#include "engine/Colours.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/StoreIds.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Renderer.h"

#include <algorithm>

namespace {

// Smallest power of two not below value: 100 gives 128, 128 stays 128, and 0 or 1 give 1.
uint32_t nextPowerOfTwo(uint32_t value)
{
    uint32_t size = 1;
    while (size < value)
        size <<= 1;
    return size;
}

std::string lowercased(std::string text)
{
    // Only ASCII capitals change, so paths compare case-insensitively for plain names.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

} // namespace

cTextureManager::cTextureManager(cGraphics* graphics)
    : owner(graphics)
{
    // Texture 0 has no texture, path "empty" and a 32 by 32 size; texturePath gives this path for
    // an absent id.
    textures[0] = Entry { nullptr, "empty", 32, 32 };
    regions[0] = cTextureRegion {};
}

cTextureManager::~cTextureManager()
{
    // The renderer may be gone by now: files still decoding are dropped, not made.
    for (const auto& [id, ticket] : pending)
        textures.at(id).texture = nullptr;
    // Clearing pending before releaseAll means no decode still in flight gets made; those entries
    // keep null textures, which keep() skips.
    pending.clear();
    prefetching.clear();
    decoder.reset();
    releaseAll();
    dropKeptTextures();
}

void cTextureManager::prepareImage(platform::Image& image)
{
    // Every pixel equal to COLOUR_MAGENTA becomes 0, fully transparent, both on the calling thread
    // and in the decoder's workers.
    std::replace(image.pixels.begin(), image.pixels.end(), COLOUR_MAGENTA, 0x00000000u);
}

platform::Texture* cTextureManager::makeTexture(const platform::Image& image) const
{
    // The texture is asked for at power-of-two dimensions, so a 100 by 60 image asks for 128 by
    // 64.
    return platform::createTexture(owner->getRenderer(), image, int(nextPowerOfTwo(uint32_t(image.width))),
        int(nextPowerOfTwo(uint32_t(image.height))));
}

int cTextureManager::loadTexture(const std::string& name)
{
    const std::string path = lowercased(basePath + name);
    // A repeated load of the same path returns the same id; no count of loads is kept.
    for (const auto& [id, entry] : textures)
        if (entry.path == path)
            return id;
    if (auto found = kept.find(path); found != kept.end()) {
        const int id = nextStoreId(textures);
        // A kept texture gets a new id, and its bytes move from the kept total to the live total.
        textures[id] = found->second.entry;
        keptTotal -= bytesOf(found->second.entry);
        liveTotal += bytesOf(found->second.entry);
        kept.erase(found);
        return id;
    }

    if (auto found = std::find_if(
            prefetching.begin(), prefetching.end(), [&path](const Prefetch& file) { return file.path == path; });
        found != prefetching.end()) {
        // Still decoding: it becomes this screen's own, made in its turn like any other.
        const Entry entry { nullptr, path, found->width, found->height };
        // Room is made before the entry counts as live, so older kept textures are trimmed first.
        makeRoom(bytesOf(entry));
        const int id = nextStoreId(textures);
        textures[id] = entry;
        liveTotal += bytesOf(entry);
        pending[id] = found->ticket;
        prefetching.erase(found);
        return id;
    }

    // loadInBackground returns 0 when it cannot start, since a new entry never gets id 0 while
    // entry 0 exists.
    if (const int id = loadInBackground(path))
        return id;
    return loadHere(name, path);
}

void cTextureManager::prefetch(const std::vector<std::string>& names)
{
    // Without a renderer or decoder workers there is nothing to prefetch into.
    if (!owner || !owner->getRenderer() || cImageDecoder::defaultWorkers() == 0)
        return;
    for (const std::string& name : names) {
        const std::string path = lowercased(basePath + name);
        const bool known = kept.count(path) != 0
            || std::any_of(
                textures.begin(), textures.end(), [&path](const auto& item) { return item.second.path == path; })
            || std::any_of(
                prefetching.begin(), prefetching.end(), [&path](const Prefetch& file) { return file.path == path; });
        std::string bytes;
        int width = 0, height = 0;
        // Names already live, kept or prefetching are skipped, as are files that cannot be read or
        // whose PNG size cannot be read.
        if (known || !platform::readWholeFile(platform::resolveAssetPath(path), bytes)
            || !platform::readPngSize(bytes, width, height))
            continue;
        if (!decoder)
            decoder = std::make_unique<cImageDecoder>(&cTextureManager::prepareImage, cImageDecoder::defaultWorkers());
        prefetching.push_back(Prefetch { path, decoder->submit(std::move(bytes)), nextPowerOfTwo(uint32_t(width)),
            nextPowerOfTwo(uint32_t(height)) });
    }
}

bool cTextureManager::makePrefetched()
{
    auto found = std::find_if(
        prefetching.begin(), prefetching.end(), [this](const Prefetch& file) { return decoder->ready(file.ticket); });
    // False only when no decode is ready; a ready one that is dropped still returns true, so a
    // caller can loop until false.
    if (found == prefetching.end())
        return false;
    const Prefetch file = *found;
    prefetching.erase(found);
    platform::Image image;
    // The decoded size, rounded up, must match the rounded size read from the file header.
    if (!decoder->take(file.ticket, image) || nextPowerOfTwo(uint32_t(image.width)) != file.width
        || nextPowerOfTwo(uint32_t(image.height)) != file.height)
        return true;
    // Never at the cost of what is kept already: that was kept for a reason too.
    Entry entry { nullptr, file.path, file.width, file.height };
    // A prefetched texture is made only if it fits under keptBudget as things stand; unlike loads,
    // it trims nothing to fit.
    if (kept.count(file.path) || keptTotal + liveTotal + bytesOf(entry) > keptBudget)
        return true;
    entry.texture = makeTexture(image);
    if (!entry.texture)
        return true;
    // The rising keptOrder stamps recency; trimKept drops the lowest first.
    kept[file.path] = Kept { entry, ++keptOrder };
    keptTotal += bytesOf(entry);
    return true;
}

int cTextureManager::loadHere(const std::string& name, const std::string& path)
{
    platform::Image image;
    if (!platform::loadImage(platform::resolveAssetPath(path), image)) {
        // Screens ask for "" where they have no picture; that is not a broken file.
        if (!name.empty())
            reportUnreadableFile("image", path);
        // 0 is texture 0, so the caller still holds a valid id.
        return 0;
    }
    prepareImage(image);
    // max with 1 gives a zero-size image a 1 by 1 entry.
    const Entry made { nullptr, path, nextPowerOfTwo(uint32_t(std::max(image.width, 1))),
        nextPowerOfTwo(uint32_t(std::max(image.height, 1))) };
    makeRoom(bytesOf(made));
    platform::Texture* texture = owner ? makeTexture(image) : nullptr;
    // 0 only when a renderer exists and creation failed; otherwise the id is handed out even with
    // a null texture.
    if (owner && owner->getRenderer() && !texture)
        return 0;
    const int id = nextStoreId(textures);
    textures[id] = made;
    textures[id].texture = texture;
    // liveTotal counts only entries that have a texture.
    if (texture)
        liveTotal += bytesOf(textures[id]);
    return id;
}

int cTextureManager::loadInBackground(const std::string& path)
{
    // Static, so the worker count is read once per process.
    static const unsigned workers = cImageDecoder::defaultWorkers();
    if (!owner || !owner->getRenderer() || workers == 0)
        return 0;
    std::string bytes;
    int width = 0, height = 0;
    if (!platform::readWholeFile(platform::resolveAssetPath(path), bytes)
        || !platform::readPngSize(bytes, width, height))
        return 0;
    // What has decoded meanwhile becomes a texture now, so that decoded pixels do not pile
    // up while the setup runs ahead.
    finishReady();
    if (!decoder)
        decoder = std::make_unique<cImageDecoder>(&cTextureManager::prepareImage, workers);
    // The entry counts as live at once, before its pixels exist, so the budget already allows for
    // it.
    const Entry entry { nullptr, path, nextPowerOfTwo(uint32_t(width)), nextPowerOfTwo(uint32_t(height)) };
    makeRoom(bytesOf(entry));
    const int id = nextStoreId(textures);
    textures[id] = entry;
    liveTotal += bytesOf(entry);
    pending[id] = decoder->submit(std::move(bytes));
    return id;
}

void cTextureManager::finishOne() const
{
    // Expects pending to be non-empty; the lowest pending id is finished first.
    auto first = pending.begin();
    const int id = first->first;
    const uint64_t ticket = first->second;
    pending.erase(first);
    Entry& entry = textures.at(id);
    platform::Image image;
    const bool decoded = decoder->take(ticket, image);
    // The size must still match what was handed out when the id was given.
    if (decoded && nextPowerOfTwo(uint32_t(image.width)) == entry.width
        && nextPowerOfTwo(uint32_t(image.height)) == entry.height)
        entry.texture = makeTexture(image);
    if (entry.texture)
        return;
    // A file whose chunks were whole but whose pixels were not: its id and size were
    // handed out already, so it stays as a plain rectangle of that size.
    liveTotal -= bytesOf(entry);
    if (!decoded)
        reportUnreadableFile("image", entry.path);
}

void cTextureManager::finishUpTo(int textureId) const
{
    // pending is ordered by id, so pending 3, 5 and 7 with textureId 5 finishes 3 and 5 and leaves
    // 7.
    while (!pending.empty() && pending.begin()->first <= textureId)
        finishOne();
}

void cTextureManager::finishReady() const
{
    // Stops at the first id not ready even if later ones are, keeping ids made in ascending order.
    while (!pending.empty() && decoder->ready(pending.begin()->second))
        finishOne();
}

int cTextureManager::createRegion(int textureId, const cTexRect& rect)
{
    auto found = textures.find(textureId);
    // A region of an unknown texture is region 0.
    if (found == textures.end())
        return 0;
    // Pixel size is the rounded texture size times the fraction: a 256-wide texture with u 0.25 to
    // 0.75 gives 128.
    cTextureRegion region { textureId, rect.uLeft, rect.uRight, rect.vTop, rect.vBottom,
        float(found->second.width) * (rect.uRight - rect.uLeft),
        float(found->second.height) * (rect.vBottom - rect.vTop) };
    // An identical region returns its existing id, so repeated loadRegion calls do not grow the
    // map; the comparison is exact float equality.
    for (const auto& [id, existing] : regions)
        if (existing.textureId == region.textureId && existing.uLeft == region.uLeft && existing.uRight == region.uRight
            && existing.vTop == region.vTop && existing.vBottom == region.vBottom
            && existing.pixelWidth == region.pixelWidth && existing.pixelHeight == region.pixelHeight)
            return id;
    const int id = nextStoreId(regions);
    regions[id] = region;
    return id;
}

int cTextureManager::loadRegion(const std::string& name, const cTexRect& rect)
{
    return createRegion(loadTexture(name), rect);
}

platform::Texture* cTextureManager::getTexture(int textureId) const
{
    // A background-loaded id thus returns its made texture, or null if making it failed.
    finishUpTo(textureId);
    auto found = textures.find(textureId);
    return found == textures.end() ? nullptr : found->second.texture;
}

platform::Texture* cTextureManager::regionTexture(int regionId) const
{
    auto found = regions.find(regionId);
    return found == regions.end() ? nullptr : getTexture(found->second.textureId);
}

const cTextureRegion& cTextureManager::findRegion(int regionId) const
{
    auto found = regions.find(regionId);
    // An absent region falls back to region 0.
    return found == regions.end() ? regions.at(0) : found->second;
}

uint32_t cTextureManager::textureWidth(int textureId) const
{
    auto found = textures.find(textureId);
    // An absent texture measures 1, so sizes derived from it stay non-zero.
    return found == textures.end() ? 1 : found->second.width;
}

uint32_t cTextureManager::textureHeight(int textureId) const
{
    auto found = textures.find(textureId);
    return found == textures.end() ? 1 : found->second.height;
}

float cTextureManager::regionWidth(int regionId) const
{
    auto found = regions.find(regionId);
    return found == regions.end() ? 1.0f : found->second.pixelWidth;
}

float cTextureManager::regionHeight(int regionId) const
{
    auto found = regions.find(regionId);
    return found == regions.end() ? 1.0f : found->second.pixelHeight;
}

const std::string& cTextureManager::texturePath(int textureId) const
{
    auto found = textures.find(textureId);
    return found == textures.end() ? textures.at(0).path : found->second.path;
}

bool cTextureManager::regionPlacement(int regionId, int x, int y, float scaleX, float scaleY, cScreenRect& destination,
    cTexRect& source, platform::Texture*& texture) const
{
    auto found = regions.find(regionId);
    if (found == regions.end())
        return false;
    const cTextureRegion& r = found->second;
    // Sizes are truncated: pixelWidth 128 at scale 0.3 gives 38, not 38.4.
    destination = cScreenRect { x, y, x + int(r.pixelWidth * scaleX), y + int(r.pixelHeight * scaleY) };
    source = cTexRect { r.uLeft, r.uRight, r.vTop, r.vBottom };
    // Region 0 still gets a placement but no texture.
    texture = regionId == 0 ? nullptr : getTexture(r.textureId);
    return true;
}

void cTextureManager::drawRegion(
    int regionId, int x, int y, uint32_t colour, float rotation, float scaleX, float scaleY, bool flipped)
{
    const uint32_t colours[4] = { colour, colour, colour, colour };
    drawRegionGradient(regionId, x, y, colours, rotation, scaleX, scaleY, flipped);
}

void cTextureManager::drawRegionGradient(
    int regionId, int x, int y, const uint32_t (&colours)[4], float rotation, float scaleX, float scaleY, bool flipped)
{
    cScreenRect destination;
    cTexRect source;
    platform::Texture* texture = nullptr;
    // Nothing is drawn without an owner or for an unknown region.
    if (!owner || !regionPlacement(regionId, x, y, scaleX, scaleY, destination, source, texture))
        return;
    owner->drawQuadGradient(texture, source, destination, colours, rotation, flipped);
}

void cTextureManager::unloadTexture(int textureId)
{
    finishUpTo(textureId);
    auto found = textures.find(textureId);
    // Texture 0 is never unloaded, nor is an unknown id.
    if (found == textures.end() || textureId == 0)
        return;
    // Regions of this texture go with it; region 0 stays.
    std::erase_if(
        regions, [textureId](const auto& item) { return item.first != 0 && item.second.textureId == textureId; });
    if (owner)
        owner->forgetTexture(found->second.texture);
    // The texture moves into the kept set rather than being destroyed, so a later load of the same
    // path reuses it.
    keep(found->second);
    textures.erase(found);
}

void cTextureManager::releaseAll()
{
    finishLoads();
    // Every live texture but 0 is forgotten by the graphics owner and then moved into the kept
    // set.
    for (auto& [id, entry] : textures) {
        if (id == 0)
            continue;
        if (owner)
            owner->forgetTexture(entry.texture);
        keep(entry);
    }
    std::erase_if(textures, [](const auto& item) { return item.first != 0; });
    std::erase_if(regions, [](const auto& item) { return item.first != 0; });
}

void cTextureManager::keep(Entry& entry)
{
    // Null-texture entries are not kept; their bytes were never counted or were already taken out
    // of liveTotal.
    if (!entry.texture)
        return;
    liveTotal -= bytesOf(entry);
    Kept& place = kept[entry.path];
    // Keeping a path twice destroys the older, different texture; the same texture is not
    // destroyed by being kept again.
    if (place.entry.texture && place.entry.texture != entry.texture) {
        keptTotal -= bytesOf(place.entry);
        platform::destroyTexture(place.entry.texture);
    }
    place = Kept { entry, ++keptOrder };
    keptTotal += bytesOf(entry);
    entry.texture = nullptr;
    // Trims kept textures so live and kept together stay within keptBudget.
    makeRoom(0);
}

void cTextureManager::makeRoom(size_t incoming)
{
    const size_t wanted = liveTotal + incoming;
    // With budget 100, live 70 and incoming 20, kept is trimmed to 10; when live plus incoming
    // reaches the budget, kept is emptied.
    trimKept(keptBudget > wanted ? keptBudget - wanted : 0);
}

void cTextureManager::trimKept(size_t budget)
{
    // Each drop scans the whole kept map for the lowest order.
    while (keptTotal > budget && !kept.empty()) {
        auto oldest = kept.begin();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->second.order < oldest->second.order)
                oldest = it;
        keptTotal -= bytesOf(oldest->second.entry);
        platform::destroyTexture(oldest->second.entry.texture);
        kept.erase(oldest);
    }
}

void cTextureManager::dropKeptTextures()
{
    // A budget of 0 destroys every kept texture.
    trimKept(0);
}

void cTextureManager::setKeptBudget(size_t bytes)
{
    keptBudget = bytes;
    // Lowering the budget trims kept textures at once.
    makeRoom(0);
}
