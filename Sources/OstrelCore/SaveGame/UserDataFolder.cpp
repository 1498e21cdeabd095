// The user's data folder from the environment variables each platform sets.
#include "OstrelCore/SaveGame/UserDataFolder.hpp"

#include <cstdlib>

namespace om {

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> userDataFolder(bool windows, const EnvironmentLookup& env) {
    if (windows) {
        if (auto profile = env("USERPROFILE")) return std::filesystem::path(*profile) / "Documents";
        return std::nullopt;
    }
    if (auto data = env("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute())
        return std::filesystem::path(*data);
    if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

std::optional<std::filesystem::path> userDataFolder() {
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    return userDataFolder(windows, processEnvironment);
}

} // namespace om
