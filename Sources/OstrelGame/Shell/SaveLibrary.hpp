// SaveLibrary: the player's saved games as slots in one folder: `<base>.ostrel` (the save game) beside
// `<base>.meta` (its summary), the naming rules of the slots, and writing, listing, loading and deleting.
// Every operation works from the folder's contents alone.
#pragma once

#include "OstrelCore/SaveGame/SaveGame.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

class Simulation;

// The summary of one slot, read by the load and save pages without opening the save game.
struct SaveSlotInfo {
    std::string file;            // base name of the slot's two files
    std::string name;            // display name
    double date = 0;             // seconds since 2001-01-01 00:00:00 UTC
    std::int64_t day = 0;        // the day the clock showed, turning at midnight
    std::int64_t population = 0; // workers plus the hall's idle settlers
    std::int64_t buildings = 0;
    std::uint64_t seed = 0;             // of the realm's terrain
    std::optional<std::int64_t> format; // the world format; absent in summaries from before it was kept
    // Why the slot's summary could not be read; such a slot is listed under its file's name alone.
    std::optional<std::string> damage;

    // A world from before the hexagonal map (or of an unknown format): listed but not opened.
    bool isSquareGrid() const { return !format || *format < SaveGame::hexFormat; }

    friend bool operator==(const SaveSlotInfo&, const SaveSlotInfo&) = default;
};

namespace SaveLibrary {

// The largest summary read; a real one is a few hundred bytes.
inline constexpr std::uintmax_t maxMetaBytes = 64 * 1024;
inline constexpr std::string_view quicksave = "quicksave";
inline constexpr std::string_view autosave = "autosave";
inline constexpr std::string_view sharedMatch = "shared-match";

// A base name that would leave the saves folder or is no plain file name.
class UnsafeSlotName : public std::runtime_error {
  public:
    explicit UnsafeSlotName(std::string file);
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// The display name lower-cased, each character that is no letter or number a dash, dash runs joined and
// trimmed, cut to 40 characters; "save" when nothing is left.
std::string slug(std::string_view displayName);
// The base name of a named save: its slug, with "-2" added when the slug is a fixed slot's name or (for
// a Windows folder) a device name such as "con" or "com1", so a named save never replaces either.
std::string namedBase(std::string_view displayName, bool windows);
// False for an empty text, "." and "..", and a text that holds "/", "\", ":" or U+0000 or begins with ".".
bool isSafeBasename(std::string_view text);
// The path of `<base>.<extension>` inside the folder; none when the base name is unsafe or the file
// would not lie directly in the folder.
std::optional<std::filesystem::path> slotURL(std::string_view base, std::string_view extension,
                                             const std::filesystem::path& folder);
// The summary of the simulation's own world, dated now.
SaveSlotInfo metadata(const Simulation& sim, std::string_view displayName, std::string_view base);
// The summary as the `.meta` file holds it (compact JSON), and read back (throws json::DecodeError).
std::string metaJson(const SaveSlotInfo& info);
SaveSlotInfo fromMetaJson(std::string_view text);

// Writes the save game, then its summary, each atomically and forced onto the disk, creating the folder.
// Without a base name the slot is named by `namedBase`. Throws UnsafeSlotName before touching anything,
// or SaveFile::Error; a failure after the save game is written leaves it beside the older summary.
SaveSlotInfo write(const Simulation& sim, std::string_view displayName, std::optional<std::string_view> base,
                   const std::filesystem::path& folder, const std::optional<CameraView>& camera);
// A slot made ready to write elsewhere: a snapshot of the world's records and the summary taken (on the
// thread that owns the world, which may play on), then encoded and written by `writePrepared` on any
// thread; the file holds the bytes of a save taken at the snapshot's tick.
struct PreparedSlot {
    std::filesystem::path savePath;
    std::filesystem::path metaPath;
    SaveGame save;
    SaveSlotInfo info;
};
// Throws UnsafeSlotName.
PreparedSlot prepare(const Simulation& sim, std::string_view displayName, std::string_view base,
                     const std::filesystem::path& folder, const std::optional<CameraView>& camera);
// The same written over a slot prepared before, whose records keep their storage (the autosave's, one
// snapshot after another). Throws UnsafeSlotName.
void prepare(PreparedSlot& into, const Simulation& sim, std::string_view displayName, std::string_view base,
             const std::filesystem::path& folder, const std::optional<CameraView>& camera);
// Encodes the save game and writes it, then its summary, each atomically and forced onto the disk,
// creating the folder. Throws the encoder's error or SaveFile::Error.
void writePrepared(const PreparedSlot& slot);
// A new save game and summary under the slot's own display name and base name.
SaveSlotInfo overwrite(const SaveSlotInfo& slot, const Simulation& sim, const std::filesystem::path& folder,
                       const std::optional<CameraView>& camera);
// The readable summaries of the folder, newest first (equal dates in the order of the listing); each is
// listed under the base name of its file. A folder that cannot be listed gives an empty list.
std::vector<SaveSlotInfo> list(const std::filesystem::path& folder);
// The slot's realm (and camera). Throws UnsafeSlotName or SaveFile::Error.
std::unique_ptr<Simulation> load(const SaveSlotInfo& slot, const std::filesystem::path& folder);
std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>>
loadWithCamera(const SaveSlotInfo& slot, const std::filesystem::path& folder);
// Removes both files; failures (a file already gone, or locked) are ignored.
void remove(const SaveSlotInfo& slot, const std::filesystem::path& folder);
// The documents folder, then "Ostrelmoor", then "Saves".
std::filesystem::path defaultDirectory();

} // namespace SaveLibrary
} // namespace om
