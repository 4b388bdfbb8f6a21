#pragma once
#include <string>
#include <vector>

// Runs the real game binary from outside, as a player's machine or CI would.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<std::string> trace; // one JSON line per frame, when the run wrote a trace
};

// Limits the game process starts under, for the file-fault tests.
struct RunLimits {
    long long maxFileBytes = -1; // RLIMIT_FSIZE: a disk that fills up at this size
    bool obeyPermissions = false; // even as root, a read-only folder stays read-only
};

// Runs `tobrin` with the arguments (from the source tree, so assets resolve). When
// withTrace is set, adds --trace to a temporary file and returns its lines. XDG_DATA_HOME
// points into a temporary folder, so no run touches a player's saves.
GameRun runGame(const std::vector<std::string>& args, bool withTrace = true, const RunLimits& limits = {});

// The same from another working directory, with `environment` ("NAME=value" each) added to
// the game's environment.
GameRun runGameIn(const std::string& workingDir, const std::vector<std::string>& environment,
    const std::vector<std::string>& args, bool withTrace = true, const RunLimits& limits = {});

// The last frame an input script acts on (0 for a script of comments only).
int lastScriptFrame(const std::string& script);

// Writes text to a fresh temporary file and returns its path.
std::string writeTempFile(const std::string& name, const std::string& text);

// The raw JSON value of a top-level field in a trace line ("36", "[0,1]", "null", ...).
std::string traceField(const std::string& line, const std::string& field);
int traceInt(const std::string& line, const std::string& field);
