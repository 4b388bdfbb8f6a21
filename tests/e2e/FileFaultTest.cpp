#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Fault { Missing, Empty, Truncated, Garbage };

const char* faultName(Fault f)
{
    switch (f) {
    case Fault::Missing:
        return "missing";
    case Fault::Empty:
        return "empty";
    case Fault::Truncated:
        return "truncated";
    case Fault::Garbage:
        return "random bytes";
    }
    return "?";
}

fs::path freshFolder(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("tobrin-fault-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A data tree that links every shipped file but one, which is left out or spoiled.
fs::path spoiledDataTree(const std::string& assetFile, Fault fault)
{
    const fs::path source = fs::path(TOBRIN_SOURCE_DIR);
    const fs::path root = freshFolder("data");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / "assets")) {
        const fs::path relative = fs::relative(entry.path(), source);
        if (entry.is_directory())
            fs::create_directories(root / relative);
        else if (relative != fs::path("assets") / assetFile)
            fs::create_symlink(entry.path(), root / relative);
    }
    const fs::path target = root / "assets" / assetFile;
    std::ifstream in(source / "assets" / assetFile, std::ios::binary);
    const std::string original { std::istreambuf_iterator<char>(in), {} };
    std::ofstream out;
    if (fault != Fault::Missing)
        out.open(target, std::ios::binary);
    if (fault == Fault::Truncated)
        out << original.substr(0, original.size() / 3);
    if (fault == Fault::Garbage) {
        std::mt19937 random(5);
        for (size_t i = 0; i < 4096; ++i)
            out.put(char(random()));
    }
    return root;
}

struct AssetCase {
    const char* file; // below assets/
    int start; // a request whose setup reads it
    const char* message; // what the player is told
    bool cutShortStillReads = false; // a font or a sound cut short opens and plays what it has
};

// Every kind of file the game reads, spoiled every way: the player is told, the game goes
// on where it can and never crashes.
TEST(FileFaultTest, EverySpoiledAssetIsReportedAndSurvived)
{
    const AssetCase cases[] = {
        { "levels/newtutorial.tbnl", 37, "Unable to open level file." },
        { "textures/grassy_tiles.png", 37, "Unable to load image" },
        { "textures/grey_sprite_sheet.png", 37, "Unable to load image" },
        { "fonts/Gadzoox.ttf", 3, "Unable to load font", true },
        { "audio/grassy.mp3", 37, "FMOD error!", true },
        { "audio/jump.mp3", 37, "FMOD error!", true },
    };
    const std::string script = writeTempFile("jump.script", "20 key SPACE down\n30 key SPACE up\n");
    for (const AssetCase& c : cases) {
        for (Fault fault : { Fault::Missing, Fault::Empty, Fault::Truncated, Fault::Garbage }) {
            SCOPED_TRACE(std::string(c.file) + " " + faultName(fault));
            const fs::path data = spoiledDataTree(c.file, fault);
            const fs::path saves = freshFolder("saves");
            const GameRun run
                = runGame({ "--headless", "--no-render", "--frames", "90", "--start", std::to_string(c.start),
                    "--data-dir", data.string(), "--save-dir", saves.string(), "--script", script });
            fs::remove_all(data);
            fs::remove_all(saves);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            ASSERT_EQ(run.trace.size(), 90u) << run.err;
            if (!(fault == Fault::Truncated && c.cutShortStillReads)) {
                EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            }
        }
    }
}

enum class SaveFault { ReadOnlyFolder, FileInPlaceOfFolder, DiskFull };

// Each way the save folder can refuse a write: the player is told, the game goes on into
// the overworld, and the save that was there before is still there, whole.
TEST(FileFaultTest, ASaveThatCannotBeWrittenIsReportedAndTheLastGoodOneKept)
{
    // From the intro: Play!, New Game in file 2, GO! on the tutorial prompt; the overworld
    // writes file 2 on its first frame (883).
    std::string lines;
    {
        std::ifstream in(fs::path(TOBRIN_SOURCE_DIR) / "tests/e2e/replays/newgame11.script");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#' && std::stoi(line) <= 882)
                lines += line + "\n";
    }
    const std::string script = writeTempFile("to-overworld.script", lines);
    const std::string good = "Score:\n720\nLevel 1-1 Beaten:\n1\nLevel 1-2 Beaten:\n0\nLevel 2-1 Beaten:\n0\n"
                             "Level 2-2 Beaten:\n0\nLevel 3-1 Beaten:\n0\nLevel 3-2 Beaten:\n0\n"
                             "Overworld Position:\n0\nOverworld Background:\n1\nFirst Time Through:\n1\n"
                             "Levels Beaten:\n1\nExtra Lives:\n0\nLives:\n3\nHighScore:\n720\n";

    for (SaveFault fault : { SaveFault::ReadOnlyFolder, SaveFault::FileInPlaceOfFolder, SaveFault::DiskFull }) {
        SCOPED_TRACE(int(fault));
        const fs::path folder = freshFolder("savefault");
        fs::path saves = folder / "saves";
        fs::create_directories(saves);
        std::ofstream(saves / "file2.sav", std::ios::binary) << good;
        RunLimits limits;
        if (fault == SaveFault::ReadOnlyFolder) {
            fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec);
            limits.obeyPermissions = true;
        } else if (fault == SaveFault::FileInPlaceOfFolder) {
            saves = saves / "file2.sav";
        } else {
            // Smaller than a save file: the write runs out of room part way.
            limits.maxFileBytes = 200;
        }
        // A full disk would also stop the trace, so that run is judged by what it says.
        const bool traced = fault != SaveFault::DiskFull;
        const GameRun run = runGame(
            { "--headless", "--no-render", "--frames", "900", "--save-dir", saves.string(), "--script", script },
            traced, limits);
        fs::permissions(folder / "saves", fs::perms::owner_all);
        std::ifstream in(folder / "saves" / "file2.sav", std::ios::binary);
        const std::string after { std::istreambuf_iterator<char>(in), {} };
        const bool strays = fs::exists(folder / "saves" / "file2.sav.tmp");
        fs::remove_all(folder);

        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
        EXPECT_EQ(after, good);
        EXPECT_FALSE(strays) << "a half-written temporary file was left behind";
        if (traced) {
            ASSERT_EQ(run.trace.size(), 900u);
            EXPECT_EQ(traceInt(run.trace.back(), "state"), 38) << "the game goes on into the overworld";
        }
    }
}

enum class SettingsFault { Folder, NoPermission, Garbage };

// A settings file the game cannot use: it says so once, starts with the defaults, and
// leaves the file as it found it.
TEST(FileFaultTest, AnUnusableSettingsFileIsReportedAndLeftAlone)
{
    for (SettingsFault fault : { SettingsFault::Folder, SettingsFault::NoPermission, SettingsFault::Garbage }) {
        SCOPED_TRACE(int(fault));
        const fs::path config = freshFolder("settings");
        const fs::path file = config / "settings.ini";
        std::string bytes;
        RunLimits limits;
        if (fault == SettingsFault::Folder) {
            fs::create_directories(file);
        } else {
            std::mt19937 random(9);
            for (size_t i = 0; i < 512; ++i)
                bytes += char(random());
            std::ofstream(file, std::ios::binary) << bytes;
            if (fault == SettingsFault::NoPermission) {
                fs::permissions(file, fs::perms::none);
                limits.obeyPermissions = true;
            }
        }
        const GameRun run = runGame(
            { "--headless", "--no-render", "--frames", "30", "--start", "3", "--config-dir", config.string() }, true,
            limits);
        fs::permissions(config, fs::perms::owner_all);
        const bool stillAFolder = fs::is_directory(file);
        std::string after;
        if (!stillAFolder) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            std::ifstream in(file, std::ios::binary);
            after.assign(std::istreambuf_iterator<char>(in), {});
        }
        fs::remove_all(config);

        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.trace.size(), 30u) << run.err;
        EXPECT_NE(run.err.find("settings.ini"), std::string::npos) << run.err;
        EXPECT_NE(
            run.err.find(fault == SettingsFault::Garbage ? "using the default" : "cannot be read"), std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "said once: " << run.err;
        EXPECT_NE(run.trace.back().find("\"music\":1"), std::string::npos) << run.trace.back();
        if (fault == SettingsFault::Folder)
            EXPECT_TRUE(stillAFolder);
        else
            EXPECT_EQ(after, bytes);
    }
}

} // namespace
