// Showing the saves folder in File Explorer: the action behind the shell's "Show in File Explorer".
#pragma once

#include <filesystem>

namespace om {

// Creates the folder with its parents, then opens it in File Explorer through the shell; does not wait,
// and ignores every failure. No program path or command line is taken from the environment or built.
void revealInFileExplorer(const std::filesystem::path& folder);

} // namespace om
