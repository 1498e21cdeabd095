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

// The last step of a write: moving the finished temporary file over the save. Tests replace it.
using Rename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Writes the bytes to a temporary file beside `path`, flushes and closes it, then renames it over
// `path`. On any failure the temporary file is removed, `path` is left as it was and Error is thrown.
void writeAtomically(const std::filesystem::path& path, std::string_view bytes, const Rename& rename = {});

// The whole file, refused with Error when it is larger than `maxBytes` (checked before reading).
std::string readBounded(const std::filesystem::path& path, std::size_t maxBytes = SaveGame::maxFileBytes);

// Saves the match to `path` (creating its folder).
void save(const std::filesystem::path& path, Simulation& sim, const std::optional<CameraView>& camera,
          const Rename& rename = {});
// Loads the match saved at `path`. A damaged file gives Error with one clear sentence; a square-map
// save gives Error with its own text.
std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> load(const std::filesystem::path& path);

} // namespace om::SaveFile
