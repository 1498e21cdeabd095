// Platform identity and the per-user data folder rules.
#include "OstrelPlatform/Services/PlatformServices.hpp"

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

} // namespace PlatformPaths
} // namespace om
