// Showing a folder in File Explorer.
#include "OstrelWin/RevealFolderWin32.hpp"

#include <system_error>

#include <windows.h>

#include <shellapi.h>

namespace om {

void revealInFileExplorer(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    ShellExecuteW(nullptr, L"explore", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace om
