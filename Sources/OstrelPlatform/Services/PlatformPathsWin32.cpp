// The per-user folders on Windows: the data and settings folder (APPDATA, else the user's documents
// folder as the shell reports it, else the temporary folder, with "Ostrelmoor" inside) and the documents
// folder.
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

std::optional<std::filesystem::path> knownDocumentsFolder() {
    PWSTR path = nullptr;
    std::optional<std::filesystem::path> result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)) && path && *path)
        result = std::filesystem::path(path);
    CoTaskMemFree(path);
    return result;
}

std::filesystem::path temporaryFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path(".") : folder;
}
} // namespace

std::filesystem::path defaultUserData() {
    return windowsUserData(appDataFolder(), knownDocumentsFolder(), temporaryFolder());
}

std::filesystem::path settingsFolder() { return defaultUserData(); }

std::filesystem::path documentsFolder() { return knownDocumentsFolder().value_or(temporaryFolder()); }

} // namespace om::PlatformPaths
