/*
 * Settles at start-up where the game's data tree is and where saves go. settleLocations drives it
 * all. dataSearchFor lists the candidate data folders, and findDataDirectory takes the first that
 * holds an assets folder. The save folder then comes from the XDG rules, or from a PrivateFolder
 * for headless runs and for players without a home folder. A new save folder is created and seeded
 * once with saves from the data tree's assets/saves. Filesystem calls use error_code overloads, so
 * a failing disk check reads as "not found" instead of throwing.
 */
#include "engine/platform/Locations.h"

#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

// Both come from the build: where the data lies relative to the installed binary, and the
// source tree a developer's build reads from (left out of packaged builds, whose binary
// must not depend on the machine it was built on).
#ifndef TOBRIN_DATA_FROM_BIN
#define TOBRIN_DATA_FROM_BIN "../share/tobrin"
#endif

namespace fs = std::filesystem;

namespace platform {
namespace {

// The empty check matters: an empty path joined with "assets" would be the relative "assets" and
// silently test the working directory.
bool holdsAssets(const std::string& dir)
{
    std::error_code ec;
    return !dir.empty() && fs::is_directory(fs::path(dir) / "assets", ec);
}

std::string lowerCase(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads the /proc/self/exe link, which is specific to Linux. On failure it returns empty, and the
// install layout is then left out of the search.
std::string executableFolder()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// $HOME when it is set and non-empty, otherwise the password database entry of the current user.
// Empty when neither gives a folder.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

} // namespace

// A --data-dir folder is the only candidate when given: if it lacks assets, the others are not
// tried.
std::string findDataDirectory(const DataSearch& search, std::string& error)
{
    if (!search.given.empty()) {
        if (holdsAssets(search.given))
            return search.given;
        error = "cannot find the game's data: " + search.given + " (given by --data-dir) has no assets folder";
        return {};
    }
    // This array's order is the search order. Empty candidates are skipped and left out of the
    // "Looked in" list.
    const std::pair<const std::string*, const char*> places[] = {
        { &search.installed, "the install layout" },
        { &search.sourceTree, "the source tree of this build" },
        { &search.workingDir, "the working directory" },
    };
    std::string looked;
    for (const auto& [dir, what] : places) {
        if (holdsAssets(*dir))
            return *dir;
        if (!dir->empty())
            looked += "\n  " + *dir + " (" + what + ")";
    }
    error = "cannot find the game's data (a folder holding assets/). Looked in:" + looked
        + "\nName the folder with --data-dir.";
    return {};
}

// Example: a binary in /usr/games gives /usr/games/../share/tobrin, which lexically_normal turns
// into /usr/share/tobrin. If current_path fails, the working directory stays empty and is skipped.
DataSearch dataSearchFor(const std::string& givenDataDir)
{
    DataSearch search;
    search.given = givenDataDir;
    if (std::string bin = executableFolder(); !bin.empty())
        search.installed = (fs::path(bin) / TOBRIN_DATA_FROM_BIN).lexically_normal().string();
#ifdef TOBRIN_SOURCE_TREE
    search.sourceTree = TOBRIN_SOURCE_TREE;
#endif
    std::error_code ec;
    search.workingDir = fs::current_path(ec).string();
    return search;
}

// Examples: xdgDataHome "/x" gives "/x/tobrin/saves". xdgDataHome "rel" with home "/h" gives
// "/h/.local/share/tobrin/saves". Null xdgDataHome with an empty home gives "", which
// settleLocations treats as having no home.
std::string defaultSaveDirectory(const char* xdgDataHome, const char* home)
{
    fs::path base;
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return (base / "tobrin" / "saves").string();
}

// Names are compared lower-cased, so "FILE1.SAV" counts, but the returned paths keep their own
// spelling. A missing or unreadable folder yields an empty list. The result is sorted, so copies
// happen in a fixed order.
std::vector<std::string> saveFilesIn(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = lowerCase(it->path().filename().string());
        if ((name == "file1.sav" || name == "file2.sav" || name == "file3.sav") && it->is_regular_file(ec))
            found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool carryOverOldSaves(const std::string& oldDir, const std::string& saveDir, std::string& error)
{
    // Any save already in the save folder stops the copy, so a player's own progress is never
    // overwritten and the carry-over happens only while the folder has no saves.
    if (!saveFilesIn(saveDir).empty())
        return true;
    for (const std::string& old : saveFilesIn(oldDir)) {
        std::string bytes;
        if (!readWholeFile(old, bytes)) {
            error = "cannot read the old save " + old;
            return false;
        }
        // Through the crash-safe write: a copy cut short must not leave a half save that
        // would then stop the next start from trying again.
        if (!writeFileAtomically((fs::path(saveDir) / fs::path(old).filename()).string(), bytes, error))
            return false;
    }
    return true;
}

// Removes the folder only when create succeeded. Removal errors are ignored.
PrivateFolder::~PrivateFolder()
{
    if (!folder.empty()) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}

// mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a writable
// std::string. On failure `folder` stays empty.
bool PrivateFolder::create(const std::string& prefix, std::string& error)
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary folder in " + base.string();
        return false;
    }
    folder = pattern;
    return true;
}

// A --save-dir given by the caller is used as is: not created and not seeded. `privateSaves` must
// outlive the run, because options.saveDir then points into it.
bool settleLocations(HarnessOptions& options, PrivateFolder& privateSaves, std::string& error)
{
    std::string data = findDataDirectory(dataSearchFor(options.dataDir), error);
    if (data.empty())
        return false;
    options.dataDir = data;
    if (!options.saveDir.empty())
        return true;

    std::string home = homeFolder();
    options.saveDir = defaultSaveDirectory(std::getenv("XDG_DATA_HOME"), home.c_str());
    // Headless runs use a private folder even when a home exists.
    if (options.headless || options.saveDir.empty()) {
        if (!options.headless)
            std::fprintf(stderr, "tobrin: no home folder: saves last only until the game ends\n");
        if (!privateSaves.create("tobrin-saves-", error))
            return false;
        options.saveDir = privateSaves.path();
        return true;
    }

    std::error_code ec;
    fs::create_directories(options.saveDir, ec);
    if (ec) {
        // Play goes on: the first save then says it could not be written.
        std::fprintf(
            stderr, "tobrin: cannot create the save folder %s: %s\n", options.saveDir.c_str(), ec.message().c_str());
        return true;
    }
    std::string copyError;
    // A failed carry-over is only reported; the run goes on with what was copied.
    if (!carryOverOldSaves((fs::path(data) / "assets" / "saves").string(), options.saveDir, copyError))
        std::fprintf(stderr, "tobrin: %s\n", copyError.c_str());
    return true;
}

// The message box has no parent window, since none exists yet.
void reportStartupFailure(const std::string& text)
{
    std::fprintf(stderr, "tobrin: %s\n", text.c_str());
    if (!harness().headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tobrin", text.c_str(), nullptr);
}

} // namespace platform
