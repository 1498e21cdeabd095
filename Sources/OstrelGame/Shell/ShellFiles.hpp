// The shell's own files (settings and slot summaries) on disk: bounded reads of regular files only, and
// writes forced onto the disk through the platform's durable-file steps.
#pragma once

#include "OstrelCore/SaveGame/SaveFile.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace om::ShellFiles {

// A path from UTF-8 text, and a path's text as UTF-8, the same on every platform (a narrow path on
// Windows would be read in the system's code page).
std::filesystem::path utf8Path(std::string_view text);
std::string utf8Text(const std::filesystem::path& path);

// The platform's steps that force a written file and its rename onto the disk.
const SaveFile::DiskSteps& durableSteps();

struct Read {
    std::optional<std::string> bytes; // none when the file was refused or could not be read
    bool exists = false;              // something is at the path
    std::string problem;              // why the file was refused, when it exists
};
// The whole file, when it is a regular file of at most `maxBytes` (checked before reading).
Read readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Creates the folder of `path` with its parents, then writes the bytes atomically and durably. The error's
// text when anything failed; the old file then stays as it was.
std::optional<std::string> writeAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace om::ShellFiles
