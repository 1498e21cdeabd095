// The per-user folders on Linux by the XDG rules: data (XDG_DATA_HOME, else HOME/.local/share), settings
// (XDG_CONFIG_HOME, else HOME/.config) and documents (user-dirs.dirs, else HOME/Documents).
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

namespace om::PlatformPaths {

namespace {
std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path temporaryFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path(".") : folder;
}

// The XDG configuration folder itself (no "Ostrelmoor" inside), or none without a home.
std::optional<std::filesystem::path> xdgConfigHome() {
    if (auto config = environmentPath("XDG_CONFIG_HOME"); config && config->is_absolute()) return config;
    if (auto home = environmentPath("HOME")) return *home / ".config";
    return std::nullopt;
}
} // namespace

std::filesystem::path defaultUserData() {
    return xdgUserData(environmentPath("XDG_DATA_HOME"), environmentPath("HOME"), temporaryFolder());
}

std::filesystem::path settingsFolder() {
    return xdgSettings(environmentPath("XDG_CONFIG_HOME"), environmentPath("HOME"), temporaryFolder());
}

std::filesystem::path documentsFolder() {
    const std::optional<std::filesystem::path> home = environmentPath("HOME");
    if (const auto config = xdgConfigHome()) {
        // The file is a few lines; a larger one is not read.
        constexpr std::size_t maxBytes = 64 * 1024;
        std::ifstream in(*config / "user-dirs.dirs", std::ios::binary);
        std::string text(maxBytes, '\0');
        in.read(text.data(), static_cast<std::streamsize>(maxBytes));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (auto documents = xdgDocumentsFromUserDirs(text, home)) return *documents;
    }
    if (home) return *home / "Documents";
    return temporaryFolder();
}

} // namespace om::PlatformPaths
