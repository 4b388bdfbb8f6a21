/*
 * Turns a game path into a real one. It splits on either slash, picks a base (the root, the save
 * folder for assets\saves\..., or the data folder, "." when unset), then appends each component,
 * matching it case-insensitively when the exact name is missing.
 */
#include "engine/platform/Paths.h"

#include "engine/platform/Harness.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Empty components are dropped, so doubled or trailing separators vanish. Example:
// "assets\\Fonts\\a.ttf" gives {assets, Fonts, a.ttf}.
std::vector<std::string> splitComponents(std::string_view path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

// The exact name is tried first, so exact case wins when it exists. Otherwise the first
// case-insensitive match the directory listing yields is taken. With no match, or an unreadable
// directory, the name is kept as written.
fs::path appendComponent(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    fs::path exact = dir / name;
    if (name == "." || name == ".." || fs::exists(exact, ec))
        return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (equalsIgnoringCase(candidate, name))
            return dir / candidate;
    }
    return exact;
}

fs::path resolveBelow(fs::path base, const std::vector<std::string>& parts, size_t from)
{
    for (size_t i = from; i < parts.size(); ++i)
        base = appendComponent(base, parts[i]);
    return base;
}

} // namespace

std::string resolveAssetPath(std::string_view gamePath)
{
    std::vector<std::string> parts = splitComponents(gamePath);
    const HarnessOptions& options = harness();
    bool absolute = !gamePath.empty() && (gamePath.front() == '/' || gamePath.front() == '\\');
    if (absolute)
        return resolveBelow("/", parts, 0).string();
    // Both leading components are matched without case and replaced by the save folder. Example:
    // "ASSETS\\Saves\\file1.sav" gives saveDir/file1.sav.
    if (!options.saveDir.empty() && parts.size() >= 2 && equalsIgnoringCase(parts[0], "assets")
        && equalsIgnoringCase(parts[1], "saves"))
        return resolveBelow(options.saveDir, parts, 2).string();
    return resolveBelow(options.dataDir.empty() ? "." : options.dataDir, parts, 0).string();
}

// With no save folder set, this resolves "assets\\saves" below the data folder.
std::string saveDirectory()
{
    const HarnessOptions& options = harness();
    if (!options.saveDir.empty())
        return options.saveDir;
    return resolveAssetPath("assets\\saves");
}

} // namespace platform
