// The default per-user data folder on Windows: APPDATA, else the user's documents folder as the shell
// reports it, else the temporary folder, with "Ostrelmoor" inside.
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <cstdlib>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace om::PlatformPaths {

namespace {
std::optional<std::filesystem::path> appDataFolder() {
    const wchar_t* value = _wgetenv(L"APPDATA");
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> documentsFolder() {
    PWSTR path = nullptr;
    std::optional<std::filesystem::path> result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)) && path && *path)
        result = std::filesystem::path(path);
    CoTaskMemFree(path);
    return result;
}
} // namespace

std::filesystem::path defaultUserData() {
    std::error_code error;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(error);
    if (error) fallback = ".";
    return windowsUserData(appDataFolder(), documentsFolder(), fallback);
}

} // namespace om::PlatformPaths
