// The Win32 window host.
#include "OstrelWin/HostWin32.hpp"

#include "COstrelD3D12/FlatRenderer.hpp"
#include "OstrelWin/AudioSinkWin32.hpp"
#include "OstrelWin/RevealFolderWin32.hpp"
#include "OstrelWin/VirtualKeys.hpp"

#include <limits>

namespace om {

namespace {

constexpr wchar_t className[] = L"OstrelmoorBringUpWindow";
constexpr DWORD windowedStyle = WS_OVERLAPPEDWINDOW;

Win32Host* activeHost = nullptr;

std::wstring wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

Float2 messagePoint(LPARAM lParam) {
    const auto x = static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
    const auto y = static_cast<std::int16_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

} // namespace

Win32Host::Win32Host(const std::string& title, std::int64_t width, std::int64_t height, bool fullScreen)
    : requested_{width, height} {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Host::windowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = className;
    // One class for every window of the process: a second host re-uses it.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Win32Error("RegisterClassExW", GetLastError());

    constexpr std::int64_t largest = std::numeric_limits<LONG>::max();
    RECT outer{0, 0, static_cast<LONG>(width < largest ? width : largest),
               static_cast<LONG>(height < largest ? height : largest)};
    AdjustWindowRect(&outer, windowedStyle, FALSE);
    const std::wstring wideTitle = wide(title);
    hwnd_ = CreateWindowExW(0, className, wideTitle.c_str(), windowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, module,
                            nullptr);
    if (!hwnd_) throw Win32Error("CreateWindowExW", GetLastError());
    activeHost = this;
    if (fullScreen) setFullScreen(true);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    UpdateWindow(hwnd_);
}

Win32Host::~Win32Host() {
    if (hwnd_ && !closed_) DestroyWindow(hwnd_);
    if (activeHost == this) activeHost = nullptr;
}

LRESULT CALLBACK Win32Host::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Host* host = activeHost;
    // Alt+Enter and F11 switch full screen; a held key's repeats do nothing.
    const auto toggle = [host, lParam] {
        if ((lParam & (1 << 30)) == 0 && host) host->setFullScreen(!host->fullScreen_);
    };
    switch (message) {
    case WM_DESTROY:
        if (host) host->closed_ = true;
        PostQuitMessage(0);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_RETURN && (lParam & (1 << 29)) != 0) {
            toggle();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_F11) {
            toggle();
            return 0;
        }
        if (wParam == VK_ESCAPE && (!host || host->escapeCloses)) {
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    default:
        break;
    }
    if (host && host->translate(hwnd, message, wParam, lParam)) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

InputModifiers Win32Host::keyModifiers() {
    InputModifiers m;
    if (held(VK_SHIFT)) m.insert(InputModifiers::shift);
    if (held(VK_CONTROL)) m.insert(InputModifiers::control);
    if (held(VK_MENU)) m.insert(InputModifiers::alt);
    return m;
}

bool Win32Host::translate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InputModifiers mouse;
    if (wParam & MK_SHIFT) mouse.insert(InputModifiers::shift);
    if (wParam & MK_CONTROL) mouse.insert(InputModifiers::control);
    if (held(VK_MENU)) mouse.insert(InputModifiers::alt);
    const auto press = [&](MouseButton button) {
        SetCapture(hwnd);
        input_.push_back(MouseDownEvent{button, messagePoint(lParam), mouse});
        return true;
    };
    const auto release = [&](MouseButton button) {
        ReleaseCapture();
        input_.push_back(MouseUpEvent{button, messagePoint(lParam), mouse});
        return true;
    };
    switch (message) {
    case WM_MOUSEMOVE:
        input_.push_back(MouseMoveEvent{messagePoint(lParam), mouse});
        return true;
    case WM_LBUTTONDOWN:
        return press(MouseButton::left);
    case WM_LBUTTONUP:
        return release(MouseButton::left);
    case WM_RBUTTONDOWN:
        return press(MouseButton::right);
    case WM_RBUTTONUP:
        return release(MouseButton::right);
    case WM_MBUTTONDOWN:
        return press(MouseButton::middle);
    case WM_MBUTTONUP:
        return release(MouseButton::middle);
    case WM_MOUSEWHEEL: {
        const auto step = static_cast<std::int16_t>((static_cast<std::uint64_t>(wParam) >> 16) & 0xFFFF);
        const Float2 screen = messagePoint(lParam);
        POINT point{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
        ScreenToClient(hwnd, &point);
        input_.push_back(
            WheelEvent{wheelNotches(step), {static_cast<float>(point.x), static_cast<float>(point.y)}});
        return true;
    }
    case WM_KILLFOCUS:
        input_.push_back(FocusLostEvent{});
        return false;
    case WM_KEYDOWN: {
        const auto key = VirtualKeys::gameKey(static_cast<std::uint32_t>(wParam), held(VK_SHIFT));
        if (!key) return false;
        // A held key's repeats (bit 30: the key was down before) come marked, so that only a text field's
        // editing keys act on them.
        input_.push_back(KeyDownEvent{*key, keyModifiers(), (lParam & (1 << 30)) != 0});
        return true;
    }
    case WM_CHAR: {
        // Typed text, the layout and dead keys applied; a character beyond the first plane comes as two
        // messages. Ctrl or Alt alone makes a shortcut, which never types (Ctrl with Alt is AltGr).
        const InputModifiers heldNow = keyModifiers();
        const std::optional<char32_t> c = typed_.take(static_cast<std::uint32_t>(wParam));
        if (c && isTypedCharacter(*c) && !isShortcut(heldNow)) input_.push_back(TextInputEvent{*c, heldNow});
        return true;
    }
    case WM_KEYUP: {
        const auto key = VirtualKeys::gameKey(static_cast<std::uint32_t>(wParam), held(VK_SHIFT));
        if (!key) return false;
        input_.push_back(KeyUpEvent{*key});
        return true;
    }
    default:
        return false;
    }
}

void Win32Host::setFullScreen(bool on) {
    if (!hwnd_ || on == fullScreen_) return;
    if (on) {
        const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
        windowedPlacement_.length = sizeof windowedPlacement_;
        GetWindowPlacement(hwnd_, &windowedPlacement_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
        SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(style) & ~windowedStyle));
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullScreen_ = true;
    } else {
        const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
        SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(style) | windowedStyle));
        SetWindowPlacement(hwnd_, &windowedPlacement_);
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullScreen_ = false;
    }
}

bool Win32Host::pumpEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            closed_ = true;
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return !closed_;
}

DrawableSize Win32Host::drawableSize() const {
    RECT client;
    if (!hwnd_ || closed_ || !GetClientRect(hwnd_, &client)) return requested_;
    const std::int64_t w = client.right - client.left;
    const std::int64_t h = client.bottom - client.top;
    return {w > 1 ? w : 1, h > 1 ? h : 1};
}

bool Win32Host::show(RenderBackend& backend) {
    if (backend.info().presents) return !closed_;
    if (closed_ || !hwnd_) return false;
    const auto* inspectable = dynamic_cast<const HostClearInspectable*>(&backend);
    if (!inspectable) return false;
    const std::optional<HostSurface> surface = inspectable->hostSurface();
    if (!surface || surface->width() <= 0 || surface->height() <= 0) return false;
    HDC dc = GetDC(hwnd_);
    if (!dc) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(surface->width());
    info.bmiHeader.biHeight = -static_cast<LONG>(surface->height());
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const DrawableSize size = drawableSize();
    const int copied =
        StretchDIBits(dc, 0, 0, static_cast<int>(size.width), static_cast<int>(size.height), 0, 0,
                      static_cast<int>(surface->width()), static_cast<int>(surface->height()),
                      surface->pixels().data(), &info, DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(hwnd_, dc);
    return copied != 0;
}

std::vector<InputEvent> Win32Host::drainInput() {
    // A copy, so that the host's own list keeps its storage for the next frame.
    std::vector<InputEvent> out(input_.begin(), input_.end());
    input_.clear();
    return out;
}

void Win32Host::drainInputInto(std::vector<InputEvent>& into) {
    // The two lists trade places, each keeping its storage.
    into.clear();
    into.swap(input_);
}

void Win32Host::keepAwake(bool on) {
    SetThreadExecutionState(on ? (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED) : ES_CONTINUOUS);
}

std::shared_ptr<AudioSink> Win32Host::audioSink() { return std::make_shared<WinMMAudioSink>(); }

std::uint32_t Win32Host::dpi() const { return closed_ ? 0 : om_win32_dpi(hwnd_); }

void Win32Host::reveal(const std::filesystem::path& folder) { revealInFileExplorer(folder); }

std::optional<std::string> Win32Host::clipboardText() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(hwnd_)) return std::nullopt;
    std::optional<std::string> out;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text ends at its first null unit, within the block's size.
            const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < limit && units[length] != L'\0')
                ++length;
            const int n = WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(length), nullptr, 0,
                                              nullptr, nullptr);
            std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
            if (n > 0)
                WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(length), text.data(), n, nullptr,
                                    nullptr);
            out = std::move(text);
            GlobalUnlock(data);
        }
    CloseClipboard();
    return out;
}

} // namespace om
