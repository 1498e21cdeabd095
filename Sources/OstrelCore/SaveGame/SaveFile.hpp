// Save files on disk: written aside and renamed into place, so that a crash or a full disk never
// damages the previous save, and read with a size cap before anything is parsed.
#pragma once

#include "OstrelCore/SaveGame/SaveGame.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace om::SaveFile {

// A save that cannot be written or read; `what()` is the text shown to the player.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Moving the finished temporary file over the save.
using Rename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;
// Forcing a written file's bytes onto the disk.
using FlushToDisk = std::function<void(const std::filesystem::path& file)>;

// The steps of a write that need the operating system beyond the standard library. The platform layer
// supplies the real ones (OstrelPlatform/Services/DurableFile: `{DurableFile::flushToDisk,
// DurableFile::replace}`); tests supply failing ones. Left empty, the bytes are handed to the operating
// system without being forced onto the disk and the rename is std::filesystem::rename.
struct DiskSteps {
    FlushToDisk flush;
    Rename rename;
};

// Writes the bytes to a temporary file beside `path`, closes it, forces it onto the disk, then renames it
// over `path`. On any failure the temporary file is removed, `path` is left as it was and Error is thrown,
// saying what failed (the caller says what was being saved). The temporary file's name is `path` with
// ".saving" added, so it never ends in the target's own extension.
void writeAtomically(const std::filesystem::path& path, std::string_view bytes, const DiskSteps& disk = {});
// The same with bytes that `produce` hands, in pieces, to the sink it is given. When `produce` throws, the
// temporary file is removed and its exception goes on.
using ByteSink = std::function<void(std::string_view piece)>;
void writeAtomically(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce,
                     const DiskSteps& disk = {});

// The whole file, refused with Error when it is larger than `maxBytes` (checked before reading).
std::string readBounded(const std::filesystem::path& path, std::size_t maxBytes = SaveGame::maxFileBytes);

// Saves the match to `path` (creating its folder), writing it a piece at a time as it is encoded.
void save(const std::filesystem::path& path, const Simulation& sim, const std::optional<CameraView>& camera,
          const DiskSteps& disk = {});
// Loads the match saved at `path`. A damaged file gives Error with one clear sentence; a square-map
// save gives Error with its own text.
std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> load(const std::filesystem::path& path);

} // namespace om::SaveFile
