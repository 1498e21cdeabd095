// SaveGame: the save-game file: one realm's whole state with every rival realm nested in it and the
// camera the player looked through; writing it, reading it back and bringing older saves up to date.
#pragma once

#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Core/Json/TextReader.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace om {

class Simulation;

// The saved view of the game session's orbit camera.
struct CameraView {
    float yaw = 0;
    float pitch = 0;
    float zoom = 0;
    float targetX = 0; // the ground point looked at
    float targetZ = 0;

    friend bool operator==(const CameraView&, const CameraView&) = default;

    static constexpr auto jsonFields() {
        using C = CameraView;
        using json::field;
        return json::Fields{field("yaw", &C::yaw), field("pitch", &C::pitch), field("zoom", &C::zoom),
                            field("targetX", &C::targetX), field("targetZ", &C::targetZ)};
    }
};

struct SaveGame {
    static constexpr std::string_view magicText = "Ostrelmoor";
    // The oldest world record that can be read; older worlds lie on the square map.
    static constexpr std::int64_t hexFormat = 7;
    // The largest save file read: the largest six-realm huge save is about 60 MB.
    static constexpr std::size_t maxFileBytes = std::size_t{128} << 20;
    // The most JSON values a save may hold (a six-realm huge save holds about a tenth of this).
    static constexpr std::size_t maxValues = std::size_t{64} << 20;

    // A world older than `hexFormat`.
    class SquareGridSave : public json::DecodeError {
      public:
        SquareGridSave();
        static constexpr std::string_view text =
            "This save is from the old square map and can't be opened since the world moved to hexes.";
    };
    // A file that is not a save of this game (wrong magic).
    class Corrupt : public json::DecodeError {
      public:
        Corrupt();
        static constexpr std::string_view text =
            "The file couldn't be opened because it isn't in the correct format.";
    };

    std::string magic{magicText};
    std::int64_t formatVersion = 1; // the version of this wrapper, never checked
    double savedAt = 0;             // seconds since 2001-01-01 00:00:00 UTC
    WorldState state;               // the local realm with the other realms in `rivals`
    std::optional<CameraView> camera;

    SaveGame() = default;
    SaveGame(double savedAt, WorldState state, std::optional<CameraView> camera)
        : savedAt(savedAt), state(std::move(state)), camera(camera) {}

    // The bytes of a save of the running match, which is only read. A co-op world saves no camera.
    static std::string encode(const Simulation& sim, const std::optional<CameraView>& camera);
    // The save of the running match as it stands now, its records copied, to be encoded later or on
    // another thread while the match plays on.
    static SaveGame snapshot(const Simulation& sim, const std::optional<CameraView>& camera);
    // The same written over a save record kept from an earlier snapshot, reusing its records' storage.
    static void snapshot(SaveGame& into, const Simulation& sim, const std::optional<CameraView>& camera);
    // The bytes of a save record: for a snapshot, the bytes `encode` gives at the moment it was taken.
    static std::string encode(const SaveGame& save);
    // The same bytes handed to `write` a piece of about a megabyte at a time, never held whole.
    static void encodeTo(const Simulation& sim, const std::optional<CameraView>& camera,
                         const std::function<void(std::string_view)>& write);
    // The running match a save holds, with its camera (none for a co-op world), read straight from the
    // text into the records. Throws json::DecodeError: the reader's own errors, Corrupt, SquareGridSave,
    // or a loader check's refusal.
    static std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>>
    decodeWithCamera(std::string_view bytes);
    static std::unique_ptr<Simulation> decode(std::string_view bytes);
    // The two steps of decoding: the records of a save read straight from its text (only their shapes
    // checked), so that a caller may drop the bytes before the second: the running match built from them,
    // with every check and migration.
    static SaveGame read(std::string_view bytes);
    // The same read from a source a window at a time (a file, without holding it whole). Text that is not
    // JSON throws json::TextReader::Fault.
    static SaveGame read(const json::TextReader::Source& source);
    static std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> open(SaveGame save);
    // The bounds a save is parsed within.
    static json::ParseLimits limits() {
        return {.maxBytes = maxFileBytes, .maxDepth = 64, .maxValues = maxValues};
    }

    // Brings an older hex save up to date in place: survey ticks, then tethered donkeys, local realm first.
    static void migrate(WorldState& state);

    // The seconds since 2001-01-01 00:00:00 UTC now.
    static double now();

    // The quick-save file: the user's data folder, then "Ostrelmoor/Saves/quicksave.ostrel".
    static std::filesystem::path defaultURL();

    static constexpr auto jsonFields() {
        using json::field;
        return json::Fields{field("magic", &SaveGame::magic),
                            field("formatVersion", &SaveGame::formatVersion),
                            field("savedAt", &SaveGame::savedAt), field("state", &SaveGame::state),
                            field("camera", &SaveGame::camera)};
    }
};

} // namespace om
