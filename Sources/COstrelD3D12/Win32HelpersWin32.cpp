// The five Win32 helpers of the host: DPI awareness and a window's DPI, its monitor's refresh rate, a
// high-resolution sleep and the parent process's console. Shcore.dll is loaded from System32 only.
#include "COstrelD3D12/FlatRenderer.hpp"

#include <cmath>
#include <cstdio>

#include <windows.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using SetDpiContextFn = BOOL(WINAPI*)(HANDLE);

GetDpiForWindowFn dpiForWindow = nullptr;
GetDpiForMonitorFn dpiForMonitor = nullptr;
bool dpiLookedUp = false;
bool timerRaised = false;

template <class Fn>
Fn procedure(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

extern "C" {

std::int32_t om_win32_enable_dpi_awareness(void) {
    // Looked up at run time: the calls exist from Windows 10 1703 on.
    const auto setContext =
        procedure<SetDpiContextFn>(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext");
    if (setContext && setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)))) return 2;
    return SetProcessDPIAware() ? 1 : 0;
}

std::uint32_t om_win32_refresh_hz(void* hwnd) {
    HMONITOR monitor = MonitorFromWindow(static_cast<HWND>(hwnd), MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    const bool named = monitor && GetMonitorInfoW(monitor, &info);
    if (!EnumDisplaySettingsW(named ? info.szDevice : nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
    return mode.dmDisplayFrequency >= 2 ? mode.dmDisplayFrequency : 0;
}

std::uint32_t om_win32_dpi(void* hwnd) {
    if (!hwnd) return 0;
    if (!dpiLookedUp) {
        dpiLookedUp = true;
        dpiForWindow = procedure<GetDpiForWindowFn>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
        const HMODULE shcore = LoadLibraryExW(L"Shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        dpiForMonitor = procedure<GetDpiForMonitorFn>(shcore, "GetDpiForMonitor");
    }
    if (dpiForWindow) {
        const UINT dpi = dpiForWindow(static_cast<HWND>(hwnd));
        if (dpi != 0) return dpi;
    }
    if (dpiForMonitor) {
        if (HMONITOR monitor = MonitorFromWindow(static_cast<HWND>(hwnd), MONITOR_DEFAULTTONEAREST)) {
            UINT x = 0, y = 0;
            if (SUCCEEDED(dpiForMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x != 0) return x;
        }
    }
    return 96;
}

void om_win32_sleep_seconds(double seconds) {
    if (!(seconds > 0)) return;
    if (!timerRaised) {
        timerRaised = true;
        timeBeginPeriod(1);
    }
    HANDLE timer =
        CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!timer) timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    const auto millisecondSleep = [seconds] { Sleep(static_cast<DWORD>(std::llround(seconds * 1000.0))); };
    if (!timer) {
        millisecondSleep();
        return;
    }
    LARGE_INTEGER due;
    const double units = std::ceil(seconds * 1e7);
    due.QuadPart = -static_cast<LONGLONG>(units < 1 ? 1 : units);
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
        WaitForSingleObject(timer, INFINITE);
    else
        millisecondSleep();
    CloseHandle(timer);
}

std::int32_t om_win32_attach_parent_console(void) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return 0;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return 0;
    std::FILE* ignored = nullptr;
    freopen_s(&ignored, "CONOUT$", "w", stdout);
    freopen_s(&ignored, "CONOUT$", "w", stderr);
    return 1;
}

} // extern "C"
