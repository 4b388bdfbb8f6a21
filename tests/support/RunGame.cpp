/*
 * Runs the game binary in a forked child and collects what it left behind. The child moves into
 * the working directory, points XDG_DATA_HOME into a per-process temporary folder, adds the
 * caller's variables, redirects stdout and stderr to files, applies the RunLimits and execs the
 * binary. The parent waits for it, reads the files back into a GameRun and deletes them. The
 * smaller helpers write input files into the same folder and pull raw values out of JSON trace
 * lines.
 */
#include "support/RunGame.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string tempDir()
{
    // Created once per test process; if mkdtemp fails, every file goes straight into /tmp.
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobrin-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int lastScriptFrame(const std::string& script)
{
    std::ifstream in(script);
    std::string line;
    int last = 0;
    // Every line that is neither empty nor starting with '#' is read through stoi, so the result
    // is the leading number of the last such line.
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            last = std::stoi(line);
    return last;
}

std::string writeTempFile(const std::string& name, const std::string& text)
{
    static int counter = 0;
    // The process id and the counter keep names unique across test processes and across calls.
    std::string path = tempDir() + "/" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

GameRun runGame(const std::vector<std::string>& args, bool withTrace, const RunLimits& limits)
{
    return runGameIn(TOBRIN_SOURCE_DIR, {}, args, withTrace, limits);
}

GameRun runGameIn(const std::string& workingDir, const std::vector<std::string>& environment,
    const std::vector<std::string>& args, bool withTrace, const RunLimits& limits)
{
    // A counter of its own, separate from writeTempFile's; the "run-" prefix keeps the two sets of
    // names apart.
    static int counter = 0;
    std::string stem = tempDir() + "/run-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    std::string outPath = stem + ".out", errPath = stem + ".err", tracePath = stem + ".trace";

    std::vector<std::string> argv { TOBRIN_BINARY };
    argv.insert(argv.end(), args.begin(), args.end());
    if (withTrace) {
        argv.push_back("--trace");
        argv.push_back(tracePath);
    }
    const std::string playerData = tempDir() + "/player-data";
    GameRun run;
    pid_t pid = fork();
    if (pid == 0) {
        // Exit code 126 marks a failed chdir and 127 a failed exec, so a test can tell these from
        // the game's own codes.
        if (chdir(workingDir.c_str()) != 0)
            _exit(126);
        // A windowed run saves in the player's data folder: point it into the test's own.
        setenv("XDG_DATA_HOME", playerData.c_str(), 1);
        // This runs after setenv, so an entry naming XDG_DATA_HOME overrides the test folder.
        for (const std::string& variable : environment)
            putenv(const_cast<char*>(variable.c_str()));
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // A negative size leaves the limit untouched; at or above zero it caps both the soft and
        // the hard limit.
        if (limits.maxFileBytes >= 0) {
            const rlimit size { rlim_t(limits.maxFileBytes), rlim_t(limits.maxFileBytes) };
            setrlimit(RLIMIT_FSIZE, &size);
        }
        // Root passes every permission check; without these capabilities after exec it
        // meets a read-only folder as a player would.
        if (limits.obeyPermissions && geteuid() == 0) {
            // Dropping these from the bounding set keeps the exec'd game from holding them even as
            // root.
            for (int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
                prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
        }
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A run killed by a signal reports 128 plus its number, as a shell would: SIGKILL (9) gives
    // 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    if (withTrace) {
        std::istringstream lines(readAll(tracePath));
        for (std::string line; std::getline(lines, line);)
            run.trace.push_back(line);
    }
    // The trace file is removed even when none was asked for; removing a missing file only fails
    // quietly.
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    std::remove(tracePath.c_str());
    return run;
}

std::string traceField(const std::string& line, const std::string& field)
{
    // Matches the first occurrence of "field": in the line, and returns an empty string if there
    // is none.
    std::string key = "\"" + field + "\":";
    size_t at = line.find(key);
    if (at == std::string::npos)
        return "";
    size_t start = at + key.size();
    int depth = 0;
    bool inString = false;
    size_t i = start;
    // Stops at a comma or a closing bracket at depth zero, skipping over strings and escaped
    // characters. For {"frame":36,"keys":[0,1]} and "keys", the '[' raises the depth, the inner
    // comma is passed over, ']' lowers the depth and '}' ends the scan, giving "[0,1]".
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}') {
            if (depth == 0)
                break;
            --depth;
        } else if (c == ',' && depth == 0)
            break;
    }
    return line.substr(start, i - start);
}

int traceInt(const std::string& line, const std::string& field)
{
    // A missing field or a non-numeric value such as "null" reads as 0.
    return std::atoi(traceField(line, field).c_str());
}
