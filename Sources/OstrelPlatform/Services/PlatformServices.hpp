// What a platform host offers the application shell besides a window and a renderer: the platform's
// identity, touch, the per-user data folder, full screen, showing a folder and quitting; a recording
// implementation for headless runs; and the rule for the default per-user data folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// GNU dialects predefine `linux` as a macro; the case of that name needs it gone.
#ifdef linux
#undef linux
#endif

namespace om {

enum class PlatformKind : std::uint8_t { macOS, iPadOS, windows, linux, headless };

inline constexpr std::array<PlatformKind, 5> allPlatformKinds{PlatformKind::macOS, PlatformKind::iPadOS,
                                                              PlatformKind::windows, PlatformKind::linux,
                                                              PlatformKind::headless};
// "macOS", "iPadOS", "windows", "linux", "headless".
std::string_view rawValue(PlatformKind kind);
// Exactly the raw values, capitals included; none for any other text.
std::optional<PlatformKind> platformKindFromRaw(std::string_view raw);
// The platform of this build: windows on Windows, linux on Linux.
PlatformKind currentPlatformKind();

class PlatformServices {
  public:
    virtual ~PlatformServices() = default;
    virtual PlatformKind kind() const = 0;
    virtual bool isTouchPrimary() const = 0;
    virtual std::filesystem::path userDataDirectory() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void toggleFullScreen() = 0;
    // Shows a folder in the platform's file browser.
    virtual void reveal(const std::filesystem::path& folder) = 0;
    // Asks the application to end.
    virtual void quit() = 0;
};

// Touches no window or file browser; records what was asked of it.
class HeadlessPlatformServices final : public PlatformServices {
  public:
    explicit HeadlessPlatformServices(std::filesystem::path userDataDirectory)
        : userDataDirectory_(std::move(userDataDirectory)) {}

    PlatformKind kind() const override { return PlatformKind::headless; }
    bool isTouchPrimary() const override { return false; }
    std::filesystem::path userDataDirectory() const override { return userDataDirectory_; }
    bool isFullScreen() const override { return fullScreen_; }
    void toggleFullScreen() override { fullScreen_ = !fullScreen_; }
    void reveal(const std::filesystem::path& folder) override { revealed_.push_back(folder); }
    void quit() override { quitRequested_ = true; }

    const std::vector<std::filesystem::path>& revealed() const { return revealed_; }
    bool quitRequested() const { return quitRequested_; }

  private:
    std::filesystem::path userDataDirectory_;
    bool fullScreen_ = false;
    std::vector<std::filesystem::path> revealed_;
    bool quitRequested_ = false;
};

namespace PlatformPaths {

// The default per-user data folder of this platform, a folder "Ostrelmoor" inside: on Windows the folder
// of APPDATA, else the user's documents folder, else the fallback; on Linux the XDG data folder.
std::filesystem::path defaultUserData();

// The Windows rule, from what the environment and the system report.
std::filesystem::path windowsUserData(const std::optional<std::filesystem::path>& appData,
                                      const std::optional<std::filesystem::path>& documents,
                                      const std::filesystem::path& fallback);
// The XDG rule: XDG_DATA_HOME when it is an absolute path, else HOME/.local/share, else the fallback.
std::filesystem::path xdgUserData(const std::optional<std::filesystem::path>& xdgDataHome,
                                  const std::optional<std::filesystem::path>& home,
                                  const std::filesystem::path& fallback);

// The per-user folder of the player's settings, "Ostrelmoor" inside: on Windows the default user-data
// folder; on Linux the XDG configuration folder.
std::filesystem::path settingsFolder();
// The user's documents folder: the known Documents folder on Windows; on Linux the XDG documents folder
// named in user-dirs.dirs, else HOME/Documents; the temporary folder when neither is known.
std::filesystem::path documentsFolder();

// The XDG configuration rule: XDG_CONFIG_HOME when it is an absolute path, else HOME/.config, else the
// fallback, with "Ostrelmoor" inside.
std::filesystem::path xdgSettings(const std::optional<std::filesystem::path>& xdgConfigHome,
                                  const std::optional<std::filesystem::path>& home,
                                  const std::filesystem::path& fallback);
// The documents folder named by XDG_DOCUMENTS_DIR in the text of a user-dirs.dirs file ("$HOME/…" or an
// absolute path in double quotes); none when the text names none that is usable.
std::optional<std::filesystem::path>
xdgDocumentsFromUserDirs(std::string_view userDirs, const std::optional<std::filesystem::path>& home);

} // namespace PlatformPaths
} // namespace om
