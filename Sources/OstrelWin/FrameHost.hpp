// FrameHost: what the frame loops need of whatever shows the frames and supplies input (a window host or
// the headless host); and HeadlessHost, the host without a window.
#pragma once

#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelPlatform/Audio/AudioSink.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace om {

struct DrawableSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    friend bool operator==(DrawableSize, DrawableSize) = default;
};

// Held as one shared object by the loops; called on the main thread only.
class FrameHost {
  public:
    virtual ~FrameHost() = default;
    // "sdl2", "win32" or "headless".
    virtual const std::string& name() const = 0;
    // The native window, or null without one.
    virtual void* windowHandle() const = 0;
    // The size the next frame is rendered at.
    virtual DrawableSize drawableSize() const = 0;
    // Handles every pending platform event; false when the window is gone and the run must end.
    virtual bool pumpEvents() = 0;
    // Shows the frame the backend has just rendered; true when it reached the screen.
    virtual bool show(RenderBackend& backend) = 0;
    // The input gathered since the last call, oldest first.
    virtual std::vector<InputEvent> drainInput() { return {}; }
    // The same into a list the caller keeps from frame to frame (emptied first), so that a host can hand
    // its input over without allocating.
    virtual void drainInputInto(std::vector<InputEvent>& into) {
        into.clear();
        for (InputEvent& event : drainInput())
            into.push_back(std::move(event));
    }
    // Keeps the display and the system awake (true) or lets them sleep (false).
    virtual void keepAwake(bool) {}
    // The platform's audio output for this window; none for a host without sound.
    virtual std::shared_ptr<AudioSink> audioSink() { return nullptr; }
    // The DPI of the window's display; 0 without a window.
    virtual std::uint32_t dpi() const { return 0; }
    // Whether the window fills the screen; none for a host that cannot switch.
    virtual std::optional<bool> fullScreen() const { return std::nullopt; }
    virtual void setFullScreen(bool) {}
    // The label of the action that shows a folder in the system's file manager, and the action; none for
    // a host without one. Failures of the action are ignored.
    virtual std::optional<std::string> revealTitle() const { return std::nullopt; }
    virtual void reveal(const std::filesystem::path&) {}
    // Whether a text field has the focus, so that the system's text input (with its input methods)
    // should run; called every frame.
    virtual void setTextInput(bool) {}
    // The text on the system's clipboard in UTF-8; none when it holds no text or for a host without one.
    virtual std::optional<std::string> clipboardText() { return std::nullopt; }
};

class HeadlessHost final : public FrameHost {
  public:
    HeadlessHost(std::int64_t width, std::int64_t height) : drawableSize_{width, height} {}

    const std::string& name() const override { return name_; }
    void* windowHandle() const override { return nullptr; }
    DrawableSize drawableSize() const override { return drawableSize_; }
    // Nothing can close: a headless run ends by its frame count or by the player's quit.
    bool pumpEvents() override { return true; }
    // No frame is ever shown.
    bool show(RenderBackend&) override { return false; }

  private:
    std::string name_ = "headless";
    DrawableSize drawableSize_;
};

} // namespace om
