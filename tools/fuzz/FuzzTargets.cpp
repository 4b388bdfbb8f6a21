/*
 * Each entry hands arbitrary bytes to one reader of outside input and aborts through require when
 * the reader's result breaks a promise: grid sizes and cell counts for levels, flag ranges and a
 * write-and-reread round trip for saves, frame order and a record-and-replay round trip for
 * scripts, offsets inside the file for MP3 layouts, usable values and a silent round trip for
 * settings, and option values and one-line errors for command lines. Every entry returns 0, so a
 * broken promise shows only as an abort. targets() lists the entries by name for the corpus
 * runner.
 */
#include "tools/fuzz/FuzzTargets.h"

#include "app/CommandLine.h"
#include "engine/platform/Script.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SoundMp3.h"
#include "game/SaveFile.h"
#include "level/LevelFile.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace fuzz {
namespace {

// The view points into the caller's bytes without copying them, so it must not outlive data.
std::string_view textOf(const uint8_t* data, size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// Unlike assert, this is not compiled out under NDEBUG, so the checks also hold in optimised fuzz
// builds.
void require(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

int levelFile(const uint8_t* data, size_t size)
{
    LevelFileData level;
    std::string error;
    if (parseLevelFile(textOf(data, size), level, error)) {
        // A successful parse must give 1 to 500 columns and rows and exactly columns × rows cells;
        // the casts make the product a size_t before it is compared.
        require(level.columns >= 1 && level.columns <= 500 && level.rows >= 1 && level.rows <= 500);
        require(level.cells.size() == size_t(level.columns) * size_t(level.rows));
    } else {
        // A refusal must always say why.
        require(!error.empty());
    }
    return 0;
}

int saveFile(const uint8_t* data, size_t size)
{
    SaveData save;
    // The count of values read runs from 0 to SAVE_VALUE_COUNT, so a partly read save is accepted.
    const int read = parseSave(textOf(data, size), save);
    require(read >= 0 && read <= SAVE_VALUE_COUNT);
    for (uint8_t flag : save.beatenFlags)
        require(flag <= 1);
    require(save.firstTimeThrough <= 1);
    // Whatever was read must survive a write and a second read unchanged, or a save would
    // drift each time the game wrote it back.
    SaveData again;
    // Even when the first read filled only some values, the written text must yield every one of
    // them.
    require(parseSave(formatSave(save), again) == SAVE_VALUE_COUNT);
    require(again == save);
    return 0;
}

int inputScript(const uint8_t* data, size_t size)
{
    const std::string text(textOf(data, size));
    const platform::ScriptParse parse = platform::parseScriptText(text, "fuzz.script");
    // Input the parser refuses needs no further check.
    if (!parse.error.empty())
        return 0;
    long long frame = 0;
    std::string again;
    for (const platform::ScriptEvent& event : parse.events) {
        // Frames may repeat but never go back, so events 5, 5, 7 pass and 5, 3 aborts.
        require(event.frame >= frame);
        frame = event.frame;
        again += platform::formatScriptEvent(event);
        again += '\n';
    }
    // --record writes what --script must read back: the round trip may not change a thing.
    const platform::ScriptParse reread = platform::parseScriptText(again, "fuzz.record");
    require(reread.error.empty());
    require(reread.events.size() == parse.events.size());
    for (size_t i = 0; i < parse.events.size(); ++i)
        require(platform::formatScriptEvent(reread.events[i]) == platform::formatScriptEvent(parse.events[i]));
    return 0;
}

int mp3Header(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file(data, data + size);
    const platform::Mp3Layout layout = platform::readMp3Layout(file);
    if (!layout.valid)
        return 0;
    // A valid layout has a positive sample rate and 1152 or 576 samples per frame.
    require(layout.sampleRate > 0 && (layout.samplesPerFrame == 1152 || layout.samplesPerFrame == 576));
    require(layout.audioEnd <= size && layout.tagFrameOffset <= size);
    require(layout.tagFrameOffset + layout.tagFrameSize <= size);
    // A field offset of 0 means that field is absent; any other offset needs all four of its bytes
    // inside the file.
    require(layout.tagFramesField + 4 <= size || layout.tagFramesField == 0);
    require(layout.tagBytesField + 4 <= size || layout.tagBytesField == 0);
    require(layout.gaplessSamples() >= 0 && layout.gaplessSamples() <= layout.allSamples());
    // Appending three silent frames may never shrink the file.
    const std::vector<uint8_t> longer = platform::withSilentFramesAppended(file, layout, 3);
    require(longer.size() >= file.size());
    return 0;
}

int settingsFile(const uint8_t* data, size_t size)
{
    std::vector<std::string> problems;
    const platform::Settings read = platform::parseSettings(std::string(textOf(data, size)), problems);
    // Whatever a hand-edited file holds, the game starts with values it can use.
    require(read.musicVolume >= 0.0f && read.musicVolume <= 1.0f);
    // Passes only when the volume times ten is a whole number: 0.3 passes, 0.35 aborts.
    require(std::lround(read.musicVolume * 10.0f) == read.musicVolume * 10.0f);
    require(read.effectsVolume == 0.0f || read.effectsVolume == 1.0f);
    require(read.windowWidth >= 200 && read.windowWidth <= 16384);
    require(read.windowHeight >= 200 && read.windowHeight <= 16384);
    for (const std::string& problem : problems)
        require(!problem.empty() && problem.find('\n') == std::string::npos);
    // The game writes back what it read: the file it writes must read back the same, silently.
    std::vector<std::string> again;
    require(platform::parseSettings(platform::formatSettings(read), again) == read);
    // Reading back the written file must raise no problems at all.
    require(again.empty());
    return 0;
}

int commandLine(const uint8_t* data, size_t size)
{
    // Split at NULs; a last argument without its NUL still counts.
    std::vector<std::string> args { "tobrin" };
    std::string current;
    // For example, the bytes "a", NUL, NUL, "b" give tobrin, "a", "", "b".
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    // A trailing NUL adds no empty argument, and empty input leaves only the program name.
    if (!current.empty())
        args.push_back(current);
    // Inputs with more than 63 arguments after the name are skipped.
    if (args.size() > 64)
        return 0;
    // These pointers point into the strings in args, which must not change from here on; the last
    // entry is a null pointer, as in main's argv.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    platform::HarnessOptions options;
    const CommandLineResult result = parseCommandLine(int(args.size()), argv.data(), options);
    if (result.action == CommandLineAction::Fail) {
        // One line, as the harness promises for a bad option.
        const std::string& why = result.output;
        require(!why.empty());
        const size_t newline = why.find('\n');
        require(newline == std::string::npos || newline == why.size() - 1);
    } else if (result.action == CommandLineAction::Run) {
        // Frames, when given, are not negative, the start request is at least 1, and every
        // screenshot has a frame of at least 0 and a path.
        require(!options.frames || *options.frames >= 0);
        require(options.startRequest >= 1);
        for (const auto& shot : options.screenshots)
            require(shot.first >= 0 && !shot.second.empty());
    }
    return 0;
}

const std::vector<Target>& targets()
{
    // This list is built on the first call and shared by every later one.
    static const std::vector<Target> all {
        { "level", levelFile },
        { "save", saveFile },
        { "script", inputScript },
        { "mp3", mp3Header },
        { "settings", settingsFile },
        { "cmdline", commandLine },
    };
    return all;
}

} // namespace fuzz
