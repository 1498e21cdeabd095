// Forcing files and renames onto the disk on Windows: FlushFileBuffers on the file, MoveFileEx writing
// through.
#include "OstrelPlatform/Services/DurableFile.hpp"

#include <string>
#include <system_error>

#include <windows.h>

namespace om::DurableFile {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            std::string(what) + " " + path.string());
}

} // namespace

void flushToDisk(const std::filesystem::path& file) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) fail("cannot open", file);
    const BOOL flushed = FlushFileBuffers(handle);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!flushed) {
        SetLastError(error);
        fail("cannot flush", file);
    }
}

void replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("cannot move the file over", to);
}

} // namespace om::DurableFile
