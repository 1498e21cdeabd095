// SdlHost: the window host on Linux: an SDL2 window whose CPU frames are copied into a streaming texture
// and presented, its events turned into the game's input, full screen on Alt+Enter and F11, and the
// screen saver held off on request.
#pragma once

#include "OstrelWin/FrameHost.hpp"

#include <optional>
#include <stdexcept>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace om {

// A failing SDL call: its name and SDL's own text.
class SdlError : public std::runtime_error {
  public:
    SdlError(const std::string& call, const std::string& reason)
        : std::runtime_error(call + " failed: " + reason) {}
};

class SdlHost final : public FrameHost {
  public:
    // Creates and shows the window with a client area of width × height; throws SdlError.
    SdlHost(const std::string& title, std::int64_t width, std::int64_t height, bool fullScreen);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    const std::string& name() const override { return name_; }
    void* windowHandle() const override { return window_; }
    // The window's size in pixels (at least 1 × 1).
    DrawableSize drawableSize() const override;
    bool pumpEvents() override;
    bool show(RenderBackend& backend) override;
    std::vector<InputEvent> drainInput() override;
    void drainInputInto(std::vector<InputEvent>& into) override;
    void keepAwake(bool on) override;

    // SDL2's default audio device.
    std::shared_ptr<AudioSink> audioSink() override;
    std::uint32_t dpi() const override;
    std::optional<bool> fullScreen() const override { return fullScreen_; }
    void setFullScreen(bool on) override;
    // "Show in file manager": xdg-open with the folder, started without a shell and not waited for.
    std::optional<std::string> revealTitle() const override { return "Show in file manager"; }
    void reveal(const std::filesystem::path& folder) override;
    // Starts SDL's text input while a text field has the focus and stops it otherwise.
    void setTextInput(bool on) override;
    // SDL's clipboard (the X11 or Wayland selection).
    std::optional<std::string> clipboardText() override;
    // Escape closes the window instead of reaching the game (the bring-up scene).
    bool escapeCloses = false;

    // One SDL event as the host takes it: input appended, the window toggled or closed. Public so that
    // synthetic events can be handed in by a test.
    void handle(const SDL_Event& event);

    // The game's key for an SDL key code, with Shift held or not; none for a key the game does not use.
    static std::optional<GameKey> gameKey(std::int32_t keycode, bool shift);

  private:
    Float2 pixelPoint(float x, float y) const;

    std::string name_ = "sdl2";
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::int64_t textureWidth_ = 0;
    std::int64_t textureHeight_ = 0;
    bool closed_ = false;
    bool fullScreen_ = false;
    bool textInput_ = false;
    std::vector<InputEvent> input_;
};

} // namespace om
