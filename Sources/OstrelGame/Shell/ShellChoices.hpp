// ShellChoices: the player's settings and the options picked on the shell's pages: a new-game option, the
// settings tab or a player setting; `update`, the one road by which a setting changes (applied, then the
// whole file written); the settings held to their ranges and pushed into the game; and the preferences
// the player changed in the game kept in the settings. Main thread only.
#pragma once

#include "OstrelGame/Shell/ShellItems.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace om {

class GameShell;

class ShellChoices : public ShellNames {
  public:
    // The host's full-screen switch: whether it is on, and the switch.
    struct FullScreenHook {
        std::function<bool()> isOn;
        std::function<void()> toggle;
    };

    ShellChoices(GameShell& shell, ShellSettings settings) : shell_(shell), settings_(std::move(settings)) {}

    // Where `update` writes the settings; none keeps them in memory only.
    const std::optional<std::filesystem::path>& settingsURL() const { return settingsURL_; }
    void setSettingsURL(std::optional<std::filesystem::path> url) { settingsURL_ = std::move(url); }
    // The host's full-screen switch, offered on the settings page when there is one.
    const std::optional<FullScreenHook>& fullScreen() const { return fullScreen_; }
    void setFullScreen(FullScreenHook hook) { fullScreen_ = std::move(hook); }

    const ShellSettings& settings() const { return settings_; }
    std::int64_t settingsTab() const { return settingsTab_; }
    void choose(const Choice& choice, std::int64_t index);
    void update(const std::function<void(ShellSettings&)>& change);
    // Holds the time of day where the scene shows it (a picture taken at a fixed hour), or lets it run.
    void setPinnedDaytime(std::optional<double> daytime);

  private:
    friend class GameShell;
    friend class ShellCoop;

    void chooseNewGame(const Choice& choice, std::int64_t index);
    void applySettings();
    // Takes the preferences the player changed in the game into the settings, which are saved.
    void keepPreferences();

    GameShell& shell_;
    ShellSettings settings_;
    std::int64_t settingsTab_ = 0;
    std::optional<double> pinnedDaytime_;
    std::optional<std::filesystem::path> settingsURL_;
    std::optional<FullScreenHook> fullScreen_;
};

} // namespace om
