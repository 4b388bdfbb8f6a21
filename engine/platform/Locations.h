#pragma once
#include <string>
#include <vector>

// Where an installed game finds its data and keeps a player's saves, the way Linux games
// do: data in the install tree (or the source tree a build came from), saves in the
// player's data folder, never mixed.
namespace platform {

struct HarnessOptions;

// The places the data tree may be, in the order they are tried.
struct DataSearch {
    std::string given; // --data-dir, empty when not given (then nothing else is tried)
    std::string installed; // the install layout beside the executable
    std::string sourceTree; // the tree this build was made from, empty for a packaged build
    std::string workingDir;
};

// The first place of `search` that holds an "assets" folder; empty with `error` naming
// every place looked at when none does.
std::string findDataDirectory(const DataSearch& search, std::string& error);

// The search a started game makes: --data-dir alone when given, else the install layout
// next to this executable, the source tree, the working directory.
DataSearch dataSearchFor(const std::string& givenDataDir);

// $XDG_DATA_HOME/tobrin/saves, or ~/.local/share/tobrin/saves when that is unset or not
// absolute (as the XDG base directory rules ask). Either argument may be null.
std::string defaultSaveDirectory(const char* xdgDataHome, const char* home);

// The save files in `folder` ("file1.sav" to "file3.sav", any letter case).
std::vector<std::string> saveFilesIn(const std::string& folder);

// Older versions kept the saves in the data tree. When `saveDir` has no save file and
// `oldDir` has some, copies them over; the old ones stay where they are. False with a
// reason when a copy failed (what was copied before stays).
bool carryOverOldSaves(const std::string& oldDir, const std::string& saveDir, std::string& error);

// A folder of this process's own under the temporary folder, removed with everything in
// it when the object goes.
class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool create(const std::string& prefix, std::string& error);
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

// Fills in the data and save folders of a run that did not name them: the data tree by
// dataSearchFor; the saves in `privateSaves` for a headless run (so no test touches a
// player's saves), else in the player's save folder, created when missing and given the
// old saves once. False with a message when there is no data tree; a save folder that
// cannot be made is reported on standard error and play goes on.
bool settleLocations(HarnessOptions& options, PrivateFolder& privateSaves, std::string& error);

// For a start-up failure before any window exists: standard error, and a message box too
// unless the run is headless (a game started from a desktop menu has no terminal).
void reportStartupFailure(const std::string& text);

} // namespace platform
