/*
 * Turns the program's arguments into platform::HarnessOptions, reading them left to right and
 * stopping at the first --help, --version or bad option. An option that takes a value reads the
 * next argument whatever it looks like, so --script --headless makes --headless the script file
 * name. Repeating an option overwrites the earlier value, except --screenshot, which adds another
 * entry. The returned CommandLineResult says whether to run, to print output and exit, or to
 * report a one-line reason. The --no-render check runs after the loop, so the order of --headless
 * and --no-render does not matter.
 */
#include "app/CommandLine.h"

#include "level/StateIds.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// clang-format off
constexpr const char* kHelp =
    "Usage: tobrin [options]\n"
    "\n"
    "  --windowed             an 800 x 600 window instead of full screen\n"
    "  --fullscreen           desktop full screen, whatever the settings file says\n"
    "  --headless             no window and no audio device; frames drawn off-screen,\n"
    "                         virtual clock (one frame per loop turn)\n"
    "  --frames N             stop after N frames\n"
    "  --seed N               seed the game's random generators with N\n"
    "  --script FILE          take keyboard and mouse input from FILE\n"
    "  --record FILE          write this run's input to FILE in the script format\n"
    "  --trace FILE           write one JSON object per frame to FILE ('-' = stdout)\n"
    "  --screenshot N:FILE    save the frame presented in frame N as a PNG (repeatable)\n"
    "  --data-dir DIR         root of the asset tree (default: found next to the\n"
    "                         installed program, in the source tree, or here)\n"
    "  --save-dir DIR         folder that holds the save files (default:\n"
    "                         $XDG_DATA_HOME/tobrin/saves; headless: a temporary one)\n"
    "  --config-dir DIR       folder of settings.ini (default: ~/.config/tobrin)\n"
    "  --start N              the first state request instead of 1 (the intro)\n"
    "  --no-render            headless only: skip drawing\n"
    "  --help, --version      print and exit\n";
// clang-format on

template <typename T> bool parseNumber(std::string_view text, T& out)
{
    // Succeeds only when the whole text is a number of type T: from_chars takes no leading spaces
    // or plus sign, a value outside T's range comes back as an error code, and '12x' stops at 'x',
    // so ptr != end rejects it.
    const char* end = text.data() + text.size();
    // For an unsigned T such as uint32_t a minus sign is not accepted, so --seed -1 fails instead
    // of wrapping around.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// An argument shown back to the player: control bytes are written as \xNN, so the reason
// stays one line and cannot drive the terminal.
std::string shown(std::string_view arg)
{
    std::string out;
    for (unsigned char c : arg) {
        // Only C0 controls and DEL are escaped; bytes 0x80 and above pass through unchanged, so
        // UTF-8 names still read normally.
        if (c < 0x20 || c == 0x7f) {
            // Four characters, such as \x1b, plus the terminating NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out;
}

CommandLineResult fail(std::string reason)
{
    return { CommandLineAction::Fail, std::move(reason) };
}

} // namespace

CommandLineResult parseCommandLine(int argc, char** argv, platform::HarnessOptions& options)
{
    // Index 0 is the program name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Consumes the next argument as this option's value by advancing i, so the loop does not
        // see it again; returns false when the option is the last argument.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help") {
            return { CommandLineAction::Exit, kHelp };
        } else if (arg == "--version") {
            return { CommandLineAction::Exit, std::string("Tobrin ") + TOBRIN_VERSION + "\n" };
        } else if (arg == "--windowed") {
            // --windowed and --fullscreen clear each other, so the later one on the line wins.
            options.windowed = true;
            options.fullscreen = false;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
            options.windowed = false;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--no-render") {
            options.noRender = true;
        } else if (arg == "--frames") {
            long long n = 0;
            // Rejects a missing value, text that is not all digits, and negative counts; 0 is
            // accepted.
            if (!value(v) || !parseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
            options.frames = n;
        } else if (arg == "--seed") {
            uint32_t n = 0;
            if (!value(v) || !parseNumber(v, n))
                return fail("--seed needs a whole number from 0 to 4294967295");
            options.seed = n;
        } else if (arg == "--script" || arg == "--record" || arg == "--trace" || arg == "--data-dir"
            || arg == "--save-dir" || arg == "--config-dir") {
            // An empty argument is refused as well as a missing one.
            if (!value(v) || v.empty())
                return fail(shown(arg) + " needs a file or folder name");
            // Picks the field to write; the final branch is --config-dir because the enclosing
            // test admits only these six names.
            std::string& target = arg == "--script" ? options.scriptFile
                : arg == "--record"                 ? options.recordFile
                : arg == "--trace"                  ? options.traceFile
                : arg == "--data-dir"               ? options.dataDir
                : arg == "--save-dir"               ? options.saveDir
                                                    : options.configDir;
            target = v;
        } else if (arg == "--screenshot") {
            long long frame = 0;
            size_t colon = 0;
            // Splits at the first colon, so '120:shots/a.png' gives frame 120 and file
            // 'shots/a.png', while '120:' (no file) and ':a.png' (empty number) are refused; any
            // later colons stay in the file name.
            if (!value(v) || (colon = v.find(':')) == std::string_view::npos || !parseNumber(v.substr(0, colon), frame)
                || frame < 0 || colon + 1 >= v.size())
                return fail("--screenshot needs N:FILE, a frame number and a file name");
            // Each --screenshot appends a pair, so several frames can be captured in one run.
            options.screenshots.emplace_back(frame, std::string(v.substr(colon + 1)));
        } else if (arg == "--start") {
            int request = 0;
            // Whether the number is a valid request is left to isRequest.
            if (!value(v) || !parseNumber(v, request) || !isRequest(request))
                return fail("--start needs a state request: an odd number from 1 to 39");
            options.startRequest = request;
        } else {
            // Any other argument, including a value with no option before it, ends parsing with an
            // error.
            return fail("unknown option '" + shown(arg) + "' (see --help)");
        }
    }
    if (options.noRender && !options.headless)
        return fail("--no-render works only with --headless");
    // A default result: Run with empty output.
    return {};
}
