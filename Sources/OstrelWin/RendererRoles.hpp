// The roles a renderer may play for the frame loops besides the renderer contract, found by a dynamic
// cast: drawing the interface on the GPU from a draw list, rendering the scene at a scale, and
// presenting with a sync interval.
#pragma once

#include "OstrelGame/UI/UIDrawList.hpp"

#include <cstdint>
#include <functional>

namespace om {

class UIPassPresenting {
  public:
    // Paints the interface of a frame of the given size as a draw list.
    using UIOverlay = std::function<UIDrawList(std::int64_t width, std::int64_t height)>;

    virtual ~UIPassPresenting() = default;
    // Whether the scene and the interface are drawn on the GPU.
    virtual bool sceneMode() const = 0;
    virtual const UIOverlay& uiOverlay() const = 0;
    virtual void setUIOverlay(UIOverlay overlay) = 0;
};

class RenderScaling {
  public:
    virtual ~RenderScaling() = default;
    virtual double renderScale() const = 0;
    virtual void setRenderScale(double scale) = 0;
};

class VSyncPresenting {
  public:
    struct BlockedMs {
        double present = 0; // inside Present
        double gpu = 0;     // waiting for the GPU
    };

    virtual ~VSyncPresenting() = default;
    virtual bool vsync() const = 0;
    virtual void setVsync(bool on) = 0;
    virtual std::int64_t syncInterval() const = 0;
    virtual void setSyncInterval(std::int64_t interval) = 0;
    // The monitor's refresh rate in hertz, 0 when unknown.
    virtual std::int64_t refreshHz() const = 0;
    // Milliseconds spent blocked since the renderer was made.
    virtual BlockedMs blockedMs() const = 0;
};

} // namespace om
