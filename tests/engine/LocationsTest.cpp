/*
 * Checks how the game finds its data tree, picks a save folder, copies saves from the old
 * location, and settles both paths when it starts. `LocationsTest` makes a scratch `PrivateFolder`
 * for each test and builds candidate folders under it with `place`. `SettleTest` also points
 * `XDG_DATA_HOME` into that scratch tree and puts the old value back in `TearDown`, so
 * `settleLocations` never writes into the real home folder. The base `SetUp` must run before the
 * derived one, because the derived one builds paths from `root`.
 */
#include "engine/platform/Locations.h"
#include "engine/platform/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary so saved text, newlines included, can be compared byte for byte with what the
// test wrote.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    // Parent folders are created first, so a test can write `old/file1.sav` into a folder that
    // does not exist yet.
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any later line reads it.
    std::ofstream(path, std::ios::binary) << text;
}

class LocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // If the scratch folder can't be made, the ASSERT ends the test here, before `root` is
        // used by anything.
        ASSERT_TRUE(scratch.create("tobrin-locations-", error)) << error;
        root = scratch.path();
    }

    // A folder that holds a data tree when `withAssets` is set, and nothing otherwise.
    std::string place(const std::string& name, bool withAssets)
    {
        fs::path dir = root / name;
        // Either way the folder exists. Only the presence of `assets` changes, because asking for
        // `assets/levels` also creates `assets`.
        fs::create_directories(withAssets ? dir / "assets" / "levels" : dir);
        return dir.string();
    }

    // Owns the scratch tree. The headless settle test shows that a `PrivateFolder`'s directory is
    // gone once the object is destroyed.
    platform::PrivateFolder scratch;
    fs::path root;
};

struct LookupCase {
    const char* what;
    // Each flag decides whether `place` gives that candidate an assets folder. The folder itself
    // is always created.
    bool given, installed, source, working; // which places hold an assets folder
    // When this is false, `given` stays empty, which stands for a run with no `--data-dir`.
    bool giveDataDir;
    const char* expected; // the place found, or "" for none
};

TEST_F(LocationsTest, TheDataTreeIsTheFirstPlaceHoldingAssetsAndNamesEveryPlaceWhenNone)
{
    // Rows run from highest priority down. The row with `--data-dir` but no assets has assets
    // everywhere else, so it shows the lookup does not fall through to them.
    const LookupCase cases[] = {
        { "the install layout before the source tree", false, true, true, true, false, "installed" },
        { "the source tree before the working directory", false, false, true, true, false, "source" },
        { "the working directory last", false, false, false, true, false, "working" },
        { "--data-dir before everything", true, true, true, true, true, "given" },
        { "a --data-dir without assets is not passed over", false, true, true, true, true, "" },
        { "nothing anywhere", false, false, false, false, false, "" },
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's folders. `place` recreates `root` and every candidate for this
        // row.
        fs::remove_all(root);
        platform::DataSearch search;
        search.given = c.giveDataDir ? place("given", c.given) : "";
        search.installed = place("installed", c.installed);
        search.sourceTree = place("source", c.source);
        search.workingDir = place("working", c.working);
        std::string error;
        std::string found = platform::findDataDirectory(search, error);
        // A non-empty `expected` names the folder that must be found. An empty one means the
        // lookup must fail with a message.
        if (*c.expected) {
            EXPECT_EQ(found, (root / c.expected).string());
            continue;
        }
        EXPECT_EQ(found, "");
        if (c.giveDataDir) {
            EXPECT_NE(error.find(search.given + " (given by --data-dir)"), std::string::npos) << error;
            // With `--data-dir` set, the message must not mention the install layout. That proves
            // the other places were never tried.
            EXPECT_EQ(error.find(search.installed), std::string::npos) << "only --data-dir is looked at: " << error;
        } else {
            // One message, every place in the order tried.
            size_t installed = error.find(search.installed + " (the install layout)");
            // `find` returns npos, the largest `size_t`, for a missing part. So a missing
            // installed or source entry fails the `EXPECT_LT` checks, and the last entry gets its
            // own npos check.
            size_t source = error.find(search.sourceTree + " (the source tree of this build)");
            size_t working = error.find(search.workingDir + " (the working directory)");
            EXPECT_LT(installed, source) << error;
            EXPECT_LT(source, working) << error;
            EXPECT_NE(working, std::string::npos) << error;
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << "says what to do: " << error;
        }
    }
}

// Only an absolute `XDG_DATA_HOME` is used. Empty, unset or relative values fall back to
// `home/.local/share`, and with neither variable the result is empty.
TEST(SaveLocationTest, SavesGoUnderXdgDataHomeOrTheHomeFoldersLocalShare)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        { "/data", "/home/p", "/data/tobrin/saves" },
        { nullptr, "/home/p", "/home/p/.local/share/tobrin/saves" },
        { "", "/home/p", "/home/p/.local/share/tobrin/saves" }, // set but empty counts as unset
        { "relative/data", "/home/p", "/home/p/.local/share/tobrin/saves" }, // the XDG rules ignore it
        { nullptr, nullptr, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        EXPECT_EQ(platform::defaultSaveDirectory(c.xdg, c.home), c.expected);
    }
}

TEST_F(LocationsTest, OldSavesAreCopiedOnceIntoAnEmptySaveFolderAndStayWhereTheyWere)
{
    // The old saves live inside the data tree's `assets/saves`. The new folder is separate.
    const fs::path old = root / "data" / "assets" / "saves";
    const fs::path saves = root / "saves";
    writeFile(old / "file1.sav", "Score:\n500\n");
    // The upper-case name is copied too, so the extension match ignores case. `notes.txt` shows
    // that files without `.sav` are left out.
    writeFile(old / "FILE3.SAV", "Score:\n7\n");
    writeFile(old / "notes.txt", "not a save");
    // The save folder exists but is empty, which is the state in which old saves are carried over.
    fs::create_directories(saves);

    std::string error;
    ASSERT_TRUE(platform::carryOverOldSaves(old.string(), saves.string(), error)) << error;
    EXPECT_EQ(readFile(saves / "file1.sav"), "Score:\n500\n");
    EXPECT_EQ(readFile(saves / "FILE3.SAV"), "Score:\n7\n");
    EXPECT_FALSE(fs::exists(saves / "notes.txt"));
    EXPECT_TRUE(fs::exists(old / "file1.sav")) << "copied, never moved";
    EXPECT_TRUE(fs::exists(old / "FILE3.SAV"));

    // Once the player's folder has saves, the old tree is never read again.
    writeFile(old / "file1.sav", "Score:\n999\n");
    // A changed save and a new save in the old tree must have no effect now. The second call has
    // to leave `file1.sav` at 500 and bring no `file2.sav`.
    writeFile(old / "file2.sav", "Score:\n1\n");
    ASSERT_TRUE(platform::carryOverOldSaves(old.string(), saves.string(), error)) << error;
    EXPECT_EQ(readFile(saves / "file1.sav"), "Score:\n500\n");
    EXPECT_FALSE(fs::exists(saves / "file2.sav"));
}

TEST_F(LocationsTest, AFolderWithOneSaveGetsNoneOfTheOldOnes)
{
    const fs::path old = root / "old";
    const fs::path saves = root / "saves";
    // One existing save is enough to block the copy, even though it has a different name from the
    // old one.
    writeFile(old / "file1.sav", "Score:\n500\n");
    writeFile(saves / "file2.sav", "Score:\n3\n");
    std::string error;
    ASSERT_TRUE(platform::carryOverOldSaves(old.string(), saves.string(), error)) << error;
    EXPECT_FALSE(fs::exists(saves / "file1.sav"));
}

// settleLocations as a started game runs it, with the player's folders in the scratch tree.
class SettleTest : public LocationsTest {
protected:
    void SetUp() override
    {
        LocationsTest::SetUp();
        // Keeps any value the process already had, so `TearDown` can put it back and other tests
        // see an unchanged environment.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        // Overwrite is on, so the default save folder lands under `root/xdg/tobrin/saves`.
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
        // A data folder that holds assets, so the lookup succeeds without trying other places.
        options.dataDir = place("data", true);
    }
    void TearDown() override
    {
        if (savedXdg)
            setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    std::optional<std::string> savedXdg;
    platform::HarnessOptions options;
};

TEST_F(SettleTest, AWindowedRunMakesThePlayersSaveFolderAndCarriesTheOldSavesOver)
{
    // An old save inside the data tree, for the windowed and headless runs to carry over or
    // ignore.
    writeFile(fs::path(options.dataDir) / "assets" / "saves" / "file2.sav", "Score:\n42\n");
    platform::PrivateFolder privateSaves;
    std::string error;
    ASSERT_TRUE(platform::settleLocations(options, privateSaves, error)) << error;
    EXPECT_EQ(options.saveDir, (root / "xdg" / "tobrin" / "saves").string());
    EXPECT_EQ(readFile(fs::path(options.saveDir) / "file2.sav"), "Score:\n42\n");
    // A windowed run with no save folder given leaves the private folder unused, with an empty
    // path.
    EXPECT_EQ(privateSaves.path(), "");
}

TEST_F(SettleTest, AHeadlessRunSavesInAPrivateFolderThatGoesWithIt)
{
    writeFile(fs::path(options.dataDir) / "assets" / "saves" / "file2.sav", "Score:\n42\n");
    options.headless = true;
    std::string folder;
    {
        platform::PrivateFolder privateSaves;
        std::string error;
        ASSERT_TRUE(platform::settleLocations(options, privateSaves, error)) << error;
        folder = options.saveDir;
        EXPECT_EQ(folder, privateSaves.path());
        EXPECT_TRUE(fs::is_directory(folder));
        // The old `file2.sav` in the data tree is not copied into the private folder.
        EXPECT_TRUE(platform::saveFilesIn(folder).empty()) << "a headless run starts from no saves";
        writeFile(fs::path(folder) / "file1.sav", "Score:\n1\n");
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(root / "xdg")) << "the player's folder is not touched";
}

TEST_F(SettleTest, AGivenSaveFolderIsKeptAsItIs)
{
    options.saveDir = (root / "mine").string();
    platform::PrivateFolder privateSaves;
    std::string error;
    ASSERT_TRUE(platform::settleLocations(options, privateSaves, error)) << error;
    // A save folder given in the options is kept as it is, and no default folder under
    // `XDG_DATA_HOME` is created.
    EXPECT_EQ(options.saveDir, (root / "mine").string());
    EXPECT_FALSE(fs::exists(root / "xdg"));
}

} // namespace
