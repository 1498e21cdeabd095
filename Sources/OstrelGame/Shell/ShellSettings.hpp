// ShellSettings: the player's settings, 24 fields with fixed defaults, kept in one JSON file that is read
// whole at start-up (all or nothing) and written whole, sorted and atomically, after every change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace om {

struct ShellSettings {
    // The largest settings file read; a real one is under a kilobyte.
    static constexpr std::uintmax_t maxFileBytes = std::uintmax_t{1} << 20;
    static constexpr const char* fileName = "ostrelwin-settings.json";

    std::int64_t startSpeed = 1;
    std::int64_t autosaveMinutes = 5; // 0 or less: no autosave
    bool showHints = true;
    bool showKeyTips = true;
    bool invertZoom = false;
    double panSpeed = 1.0;
    bool dayNight = true;
    bool inkOutlines = true;
    bool weatherEffects = true;
    std::int64_t shadows = 2;
    std::int64_t groundDetail = 2;
    double renderScale = 1.0;
    std::int64_t frameCap = 60; // 0: uncapped
    std::string playerName;     // empty: none given
    bool buildingLabels = false;
    bool seenRotateTip = false;
    bool startFullScreen = true;
    double uiScale = 1.0;
    bool showStanding = false;
    double masterVolume = 0.8;
    double musicVolume = 0.45;
    double effectsVolume = 0.8;
    double ambienceVolume = 0.7;
    // "simple" or "full"; empty, until the player chooses: full where the GPU draws the scene, simple on
    // the CPU renderer.
    std::string modelDetail;

    friend bool operator==(const ShellSettings&, const ShellSettings&) = default;

    // The per-user settings folder of the platform, then "Ostrelmoor", then the file.
    static std::filesystem::path defaultURL();
    // The file's record; the defaults when it is missing, unreadable, too large, not a regular file, or
    // holds anything but an object whose known keys have values of their fields' types.
    static ShellSettings load(const std::filesystem::path& path);

    // What load found, for a caller that reports a damaged file.
    struct Loaded;
    // As load; a regular file that fails to load is first copied to `<file>.bad` (one copy, replaced each
    // time) so that the defaults written later do not lose what the player had.
    static Loaded loadKeepingDamaged(const std::filesystem::path& path);

    // Writes the whole record, sorted and pretty-printed, into a temporary file beside the path and moves
    // it over the path, creating missing folders. Returns the error that stopped it; the old file then
    // stays as it was.
    std::optional<std::string> save(const std::filesystem::path& path) const;

    // The record's JSON text as save writes it, and the record read from JSON text (throws
    // json::DecodeError for text that does not read).
    std::string json() const;
    static ShellSettings fromJson(std::string_view text);
};

struct ShellSettings::Loaded {
    ShellSettings settings;
    // Why the file was refused; none when it loaded or did not exist.
    std::optional<std::string> problem;
    // Where the refused file was copied; none when it was not copied.
    std::optional<std::filesystem::path> keptAs;
};

} // namespace om
