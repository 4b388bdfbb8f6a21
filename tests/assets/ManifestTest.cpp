/*
 * Checks the game's image assets against a tab-separated manifest, and checks that every asset
 * file name written as a string literal in the game's source resolves to a file. The fixture
 * points the platform harness's data directory at the source tree before each test, so
 * `platform::resolveAssetPath` looks there. The first test reads each manifest row's exact and
 * minimum sizes and compares them with the width and height read from the PNG header alone. The
 * second test scans the .cpp and .h files of five source folders with a regex. It prefixes the
 * folder implied by each extension and gathers the names that do not exist.
 */
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A default-built value has `ok` false and zero sizes, and `pngSize` returns that on every
// failure.
struct PngSize {
    bool ok = false;
    int width = 0, height = 0;
};

// Width and height from a PNG's header, without decoding it.
PngSize pngSize(const std::string& path)
{
    // Only the first 24 bytes are needed: the 8-byte signature, the 4-byte chunk length, the
    // 4-byte chunk type at 12..15, then the width at 16..19 and the height at 20..23.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // A file shorter than 24 bytes, or one that cannot be opened, fails this read and counts as
    // unreadable.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return {};
    const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR")
        return {};
    // Reads a big-endian 32-bit value; the bytes 00 00 03 20 give 0x320, which is 800.
    auto be32
        = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return { true, be32(16), be32(20) };
}

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting to default options first stops settings from an earlier test carrying over;
        // only the data directory is then changed.
        platform::harness() = platform::HarnessOptions {};
        platform::harness().dataDir = TOBRIN_SOURCE_DIR;
    }
};

TEST_F(AssetTest, EveryImageOfTheManifestIsThereAndLargeEnoughForItsLayout)
{
    std::ifstream manifest(std::string(TOBRIN_SOURCE_DIR) + "/tools/assets/manifest.tsv");
    ASSERT_TRUE(manifest) << "tools/assets/manifest.tsv is missing";
    int rows = 0;
    for (std::string line; std::getline(manifest, line);) {
        // Blank lines and lines starting with '#' are skipped and do not count as rows.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, width, height, minWidth, minHeight;
        // The columns are, in order: file name, exact width, exact height, minimum width, minimum
        // height.
        std::getline(fields, name, '\t');
        std::getline(fields, width, '\t');
        std::getline(fields, height, '\t');
        std::getline(fields, minWidth, '\t');
        std::getline(fields, minHeight, '\t');
        std::string path = platform::resolveAssetPath("assets\\textures\\" + name);
        PngSize size = pngSize(path);
        // ASSERT ends the test at the first unreadable image, because the size checks below would
        // mean nothing for it.
        ASSERT_TRUE(size.ok) << name << " is not a readable PNG at " << path;
        EXPECT_EQ(size.width, std::stoi(width)) << name;
        EXPECT_EQ(size.height, std::stoi(height)) << name;
        EXPECT_GE(size.width, std::stoi(minWidth)) << name;
        EXPECT_GE(size.height, std::stoi(minHeight)) << name;
        ++rows;
    }
    // More than 60 rows are required, so a truncated or mostly commented-out manifest fails
    // instead of passing with nothing checked.
    EXPECT_GT(rows, 60);
}

// Every image, font and sound named by a string literal in the game's code resolves to a
// file, whatever letter case or slashes the code uses.
TEST_F(AssetTest, EveryAssetNamedInTheCodeResolves)
{
    // One line at most: a pattern free to run across lines recurses once per character and
    // overflows the stack on long files.
    const std::regex literal(R"re("([^"\\\n]|\\.)*\.(png|ttf|wav|mp3|tbnl)")re", std::regex::icase);
    // The folder is chosen by extension; .wav and .mp3 both map to the audio folder.
    const std::pair<std::string, std::string> folders[]
        = { { ".png", "assets\\textures\\" }, { ".ttf", "assets\\fonts\\" }, { ".wav", "assets\\audio\\" },
              { ".mp3", "assets\\audio\\" }, { ".tbnl", "assets\\levels\\" } };
    std::set<std::string> missing;
    int checked = 0;
    for (const char* folder : { "app", "game", "level", "actors", "engine" }) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOBRIN_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
                // Drops the surrounding quotes from the match: the literal "hero.png" gives
                // hero.png.
                std::string name = it->str().substr(1, it->str().size() - 2);
                if (name.find('%') != std::string::npos || name.find('/') != std::string::npos
                    || name.rfind('.', 0) == 0)
                    continue; // formats and paths built at run time are checked where they are used
                // Lower-casing is used only to match the extension, so "Hero.PNG" still gets the
                // textures folder; the lookup below uses the name as written.
                std::string lower = name;
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string folderFor;
                // The length check keeps a bare extension from matching. Names that start with '.'
                // were already skipped above.
                for (const auto& [extension, where] : folders)
                    if (lower.size() > extension.size() && lower.ends_with(extension))
                        folderFor = where;
                if (name.find('\\') != std::string::npos)
                    folderFor.clear(); // already a full game path
                ++checked;
                // A std::set keeps a name that is missing several times in the same file to one
                // report line.
                if (!fs::exists(platform::resolveAssetPath(folderFor + name)))
                    missing.insert(name + " (" + entry.path().filename().string() + ")");
            }
        }
    }
    // The lambda builds the failure message with one missing name per line, each tagged with the
    // source file it came from.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string list;
        for (const std::string& m : missing)
            list += "\n  " + m;
        return "missing assets:" + list;
    }();
    // At least one literal must have been checked, so a regex or folder list that finds nothing
    // cannot pass silently.
    EXPECT_GT(checked, 0);
}

} // namespace
