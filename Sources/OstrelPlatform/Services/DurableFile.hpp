// Files that must survive a crash or a power cut: forcing written bytes onto the disk and moving a
// finished file over an old one so that the move itself is kept. The save writer takes these as its
// disk steps.
#pragma once

#include <filesystem>

namespace om::DurableFile {

// Forces the bytes written to `file` so far onto the disk (fsync; FlushFileBuffers on Windows).
// Throws std::system_error when the file cannot be opened or flushed.
void flushToDisk(const std::filesystem::path& file);

// Moves `from` over `to` in one step (the old `to` stays whole until then) and forces the move onto the
// disk: the folder is flushed after rename() on POSIX; MoveFileEx writes through on Windows.
// Throws std::system_error on failure, leaving both files as they were.
void replace(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace om::DurableFile
