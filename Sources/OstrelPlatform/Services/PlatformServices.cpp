// Platform identity and the per-user data folder rules.
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <algorithm>

namespace om {

namespace {
constexpr std::array<std::string_view, 5> platformNames{"macOS", "iPadOS", "windows", "linux", "headless"};
constexpr const char* folderName = "Ostrelmoor";
} // namespace

std::string_view rawValue(PlatformKind kind) { return platformNames[static_cast<std::size_t>(kind)]; }

std::optional<PlatformKind> platformKindFromRaw(std::string_view raw) {
    for (const PlatformKind kind : allPlatformKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

PlatformKind currentPlatformKind() {
#if defined(_WIN32)
    return PlatformKind::windows;
#else
    return PlatformKind::linux;
#endif
}

namespace PlatformPaths {

std::filesystem::path windowsUserData(const std::optional<std::filesystem::path>& appData,
                                      const std::optional<std::filesystem::path>& documents,
                                      const std::filesystem::path& fallback) {
    const std::filesystem::path base = appData ? *appData : documents ? *documents : fallback;
    return base / folderName;
}

std::filesystem::path xdgUserData(const std::optional<std::filesystem::path>& xdgDataHome,
                                  const std::optional<std::filesystem::path>& home,
                                  const std::filesystem::path& fallback) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome->is_absolute()) return *xdgDataHome / folderName;
    if (home && !home->empty()) return *home / ".local" / "share" / folderName;
    return fallback / folderName;
}

std::filesystem::path xdgSettings(const std::optional<std::filesystem::path>& xdgConfigHome,
                                  const std::optional<std::filesystem::path>& home,
                                  const std::filesystem::path& fallback) {
    if (xdgConfigHome && xdgConfigHome->is_absolute()) return *xdgConfigHome / folderName;
    if (home && !home->empty()) return *home / ".config" / folderName;
    return fallback / folderName;
}

std::optional<std::filesystem::path>
xdgDocumentsFromUserDirs(std::string_view userDirs, const std::optional<std::filesystem::path>& home) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    std::optional<std::filesystem::path> found;
    while (!userDirs.empty()) {
        const std::size_t end = std::min(userDirs.find('\n'), userDirs.size());
        std::string_view line = userDirs.substr(0, end);
        userDirs.remove_prefix(std::min(end + 1, userDirs.size()));
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        const std::size_t quote = line.find('"');
        if (quote == std::string_view::npos) continue;
        std::string_view value = line.substr(0, quote);
        // The last line that names the folder wins, as it does for the shell that reads the file.
        found.reset();
        if (value.starts_with("$HOME")) {
            value.remove_prefix(5);
            if (!home || home->empty() || (!value.empty() && value.front() != '/')) continue;
            while (!value.empty() && value.front() == '/')
                value.remove_prefix(1);
            found = value.empty() ? *home : *home / std::filesystem::path(value);
        } else if (!value.empty() && value.front() == '/') {
            found = std::filesystem::path(value);
        }
    }
    return found;
}

} // namespace PlatformPaths
} // namespace om
