// The console on Windows: DLLs loaded only from the system folder, the parent's console when standard
// output has no handle, UTF-8 output, and the arguments read as UTF-16 and turned into UTF-8.
#include "COstrelD3D12/FlatRenderer.hpp"
#include "OstrelWin/Console.hpp"

#include <cstdio>

#include <windows.h>

#include <shellapi.h>

namespace om::Console {

namespace {

std::string utf8(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}

} // namespace

void setUp() {
    // First of all: a DLL loaded by name comes from System32, never from the program's or the current
    // folder, so a planted d3dcompiler_47.dll or Shcore.dll is never run.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    om_win32_attach_parent_console();
    SetConsoleOutputCP(CP_UTF8);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

std::vector<std::string> arguments(int, char**) {
    std::vector<std::string> out;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return out;
    for (int i = 1; i < count; ++i)
        out.push_back(utf8(words[i]));
    LocalFree(words);
    return out;
}

} // namespace om::Console
