// The default per-user data folder on Linux: XDG_DATA_HOME, else HOME/.local/share, else the temporary
// folder, with "Ostrelmoor" inside.
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <cstdlib>

namespace om::PlatformPaths {

namespace {
std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}
} // namespace

std::filesystem::path defaultUserData() {
    std::error_code error;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(error);
    if (error) fallback = ".";
    return xdgUserData(environmentPath("XDG_DATA_HOME"), environmentPath("HOME"), fallback);
}

} // namespace om::PlatformPaths
