// Reads the #include lines of the source tree itself: the folders form layers, and a
// folder may include only its own layer or those below it. SDL stays inside the platform
// layer, which its private include path alone does not enforce (<SDL2/SDL.h> resolves
// from the system include path anywhere).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    int rank;
};

// Longest prefix first, so engine/platform/ is not taken for engine/. base/ and the
// platform sit side by side at the bottom: the timers read the platform's clock.
constexpr Layer kLayers[] = {
    { "engine/platform/", 0 },
    { "base/", 0 },
    { "engine/", 1 },
    { "actors/", 2 },
    { "level/", 3 },
    { "game/", 4 },
    { "app/", 5 },
};

// Upward includes still waiting for an interface of their own: the level's and the actors'
// reach into the state manager (players, score, lives, state id) and the level's use of
// the button manager for its pause menu. Each is a debt, and the test fails once one is
// paid so that the list only shrinks.
struct Exception {
    const char* file;
    const char* header;
};
constexpr Exception kKnownUpward[] = {
    { "actors/CollisionWorld.cpp", "game/GameStateManager.h" },
    { "actors/Controls.cpp", "game/GameStateManager.h" },
    { "actors/Entity.cpp", "game/GameStateManager.h" },
    { "actors/Pens.cpp", "game/GameStateManager.h" },
    { "actors/Player.cpp", "game/GameStateManager.h" },
    { "actors/TileDrawer.cpp", "game/GameStateManager.h" },
    { "level/Collectible.cpp", "game/GameStateManager.h" },
    { "level/LevelEntry.cpp", "game/GameStateManager.h" },
    { "level/LevelFrame.cpp", "game/ButtonManager.h" },
    { "level/LevelFrame.cpp", "game/GameStateManager.h" },
    { "level/LevelLoader.cpp", "game/GameStateManager.h" },
    { "level/LevelSetups.cpp", "game/ButtonManager.h" },
    { "level/LevelSetups.cpp", "game/GameStateManager.h" },
    { "level/Overworld.cpp", "game/ButtonManager.h" },
    { "level/Overworld.cpp", "game/GameStateManager.h" },
    { "level/PowerUp.cpp", "game/GameStateManager.h" },
    { "level/Trigger.cpp", "game/GameStateManager.h" },
};

const Layer* layerOf(const std::string& path)
{
    for (const Layer& layer : kLayers)
        if (path.rfind(layer.folder, 0) == 0)
            return &layer;
    return nullptr;
}

struct Include {
    std::string file;
    std::string header;
    int line;
};

bool isSource(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c";
}

std::vector<Include> includesUnder(const fs::path& root, const std::vector<std::string>& folders)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const std::string& folder : folders) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path()))
                continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch match;
                if (std::regex_search(text, match, includeLine))
                    found.push_back({ relative, match[1].str() + match[2].str(), number });
            }
        }
    }
    return found;
}

std::string headerPath(const std::string& spelled)
{
    return spelled.substr(1);
}

bool isKnownUpward(const Include& include)
{
    return std::any_of(std::begin(kKnownUpward), std::end(kKnownUpward), [&](const Exception& known) {
        return include.file == known.file && headerPath(include.header) == known.header;
    });
}

const std::vector<std::string> kGameFolders = { "app", "game", "level", "actors", "engine", "base" };

TEST(IncludeLayers, NoFolderIncludesAHigherOne)
{
    std::set<std::string> used;
    for (const Include& include : includesUnder(TOBRIN_SOURCE_DIR, kGameFolders)) {
        if (include.header[0] != '"')
            continue;
        const Layer* from = layerOf(include.file);
        const Layer* to = layerOf(headerPath(include.header));
        if (!from || !to || to->rank <= from->rank)
            continue;
        if (isKnownUpward(include)) {
            used.insert(include.file + " -> " + headerPath(include.header));
            continue;
        }
        ADD_FAILURE() << include.file << ":" << include.line << " includes " << headerPath(include.header)
                      << ", a higher layer (" << to->folder << " over " << from->folder
                      << "); declare an interface in the lower folder instead";
    }
    for (const Exception& known : kKnownUpward) {
        EXPECT_TRUE(used.count(std::string(known.file) + " -> " + known.header))
            << known.file << " no longer includes " << known.header << ": strike it from the known list";
    }
}

TEST(IncludeLayers, SdlIsIncludedOnlyByThePlatformLayer)
{
    std::vector<std::string> folders = kGameFolders;
    folders.insert(folders.end(), { "tools", "tests" });
    // The loop checker is a stand-alone C program built apart from the game to test
    // SDL_mixer's own decoding; it never links the game's library.
    const std::string standAlone = "tools/audio/loopcheck.c";
    for (const Include& include : includesUnder(TOBRIN_SOURCE_DIR, folders)) {
        const std::string header = headerPath(include.header);
        const bool sdl = header.rfind("SDL", 0) == 0 || header.find("/SDL") != std::string::npos;
        if (!sdl || include.file == standAlone || include.file.rfind("engine/platform/", 0) == 0)
            continue;
        ADD_FAILURE() << include.file << ":" << include.line << " includes " << header
                      << "; only engine/platform/ may see SDL";
    }
}

} // namespace
