// Win32Host: the window host on Windows: one top-level window, its messages turned into the game's
// input, borderless full screen on Alt+Enter and F11, CPU frames copied in with GDI when the renderer
// does not present by itself, the display kept awake on request, WinMM sound, the window's DPI, and the
// saves folder shown in File Explorer.
#pragma once

#include "OstrelWin/FrameHost.hpp"
#include "OstrelWin/VirtualKeys.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace om {

// A failing Win32 call: "<call> failed (GetLastError <code>)".
class Win32Error : public std::runtime_error {
  public:
    Win32Error(const std::string& call, std::uint32_t code)
        : std::runtime_error(call + " failed (GetLastError " + std::to_string(code) + ")"), call(call),
          code(code) {}
    std::string call;
    std::uint32_t code;
};

class Win32Host final : public FrameHost {
  public:
    // Creates and shows the window with a client area of width × height; throws Win32Error.
    Win32Host(const std::string& title, std::int64_t width, std::int64_t height, bool fullScreen);
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    const std::string& name() const override { return name_; }
    void* windowHandle() const override { return hwnd_; }
    // The client area (each side at least 1), or the requested size while it cannot be read.
    DrawableSize drawableSize() const override;
    bool pumpEvents() override;
    bool show(RenderBackend& backend) override;
    std::vector<InputEvent> drainInput() override;
    void drainInputInto(std::vector<InputEvent>& into) override;
    void keepAwake(bool on) override;

    // The default wave-out device through WinMM.
    std::shared_ptr<AudioSink> audioSink() override;
    std::uint32_t dpi() const override;
    std::optional<bool> fullScreen() const override { return fullScreen_; }
    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) override;
    // "Show in File Explorer": the folder opened through the shell, no command line built.
    std::optional<std::string> revealTitle() const override { return "Show in File Explorer"; }
    void reveal(const std::filesystem::path& folder) override;
    // The clipboard's Unicode text, as UTF-8.
    std::optional<std::string> clipboardText() override;
    // Escape closes the window instead of reaching the game (the bring-up scene).
    bool escapeCloses = true;

    // The window procedure: reaches the one live host.
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    bool translate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static InputModifiers keyModifiers();

    std::string name_ = "win32";
    HWND hwnd_ = nullptr;
    bool closed_ = false;
    std::vector<InputEvent> input_;
    VirtualKeys::CharacterUnits typed_;
    DrawableSize requested_;
    bool fullScreen_ = false;
    WINDOWPLACEMENT windowedPlacement_{};
};

} // namespace om
