#include "engine/platform/Files.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform {
namespace {

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace {

// In one read, with no stream copying it on the way: a level's music track is about 2 MB,
// and taking it a character at a time was most of the music's share of a level's load.
template <typename Bytes> bool readInto(const std::string& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Anything but a plain file (a folder claims the largest size there is) the slow way,
    // through a stream that turns a read error (a folder's) into no bytes, not a throw.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        out.assign(bytes.begin(), bytes.end());
        return true;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    out.resize(size_t(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size));
    return in.gcount() == std::streamsize(size);
}

} // namespace

bool readWholeFile(const std::string& path, std::string& out)
{
    return readInto(path, out);
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    return readInto(path, bytes);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    namespace fs = std::filesystem;
    // A file that meets the process's size limit (a full quota) would otherwise end the
    // game by signal in the middle of a save; ignored, the write fails and is reported.
    static const bool sizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)sizeSignalIgnored;
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create the folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    // One fixed name per file: a write killed halfway leaves at most this one stray file,
    // which the next save truncates and reuses.
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : savedErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace platform
