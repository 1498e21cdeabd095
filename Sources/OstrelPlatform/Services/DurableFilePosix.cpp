// Forcing files and renames onto the disk on POSIX systems: fsync on the file, rename(), fsync on the
// folder that holds it.
#include "OstrelPlatform/Services/DurableFile.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace om::DurableFile {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

void flushOpened(const std::filesystem::path& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail("cannot open", path);
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        errno = error;
        fail("cannot flush", path);
    }
}

} // namespace

void flushToDisk(const std::filesystem::path& file) { flushOpened(file, O_RDONLY); }

void replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) fail("cannot move the file over", to);
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    flushOpened(folder, O_RDONLY | O_DIRECTORY);
}

} // namespace om::DurableFile
