// Reads the #include lines of the source tree itself: the folders form layers, and a
// folder may include only its own layer or those below it. SDL stays inside the platform
// layer, which its private include path alone does not enforce (<SDL2/SDL.h> resolves
// from the system include path anywhere).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

const std::vector<std::string> kGameFolders = { "app", "game", "level", "actors", "engine", "base" };

TEST(IncludeLayers, NoFolderIncludesAHigherOne)
{
    const std::vector<Include> includes = includesUnder(TOBRIN_SOURCE_DIR, kGameFolders);
    // Reading nothing would pass for a clean tree.
    ASSERT_GT(includes.size(), 100u) << "no source found under " << TOBRIN_SOURCE_DIR;
    for (const Include& include : includes) {
        if (include.header[0] != '"')
            continue;
        const Layer* from = layerOf(include.file);
        const Layer* to = layerOf(headerPath(include.header));
        if (!from || !to || to->rank <= from->rank)
            continue;
        ADD_FAILURE() << include.file << ":" << include.line << " includes " << headerPath(include.header)
                      << ", a higher layer (" << to->folder << " over " << from->folder
                      << "); declare an interface in the lower folder instead";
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
