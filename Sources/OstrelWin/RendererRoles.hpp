// The roles a renderer may play for the frame loops besides the renderer contract, found by a dynamic
// cast: drawing the interface on the GPU from a draw list, rendering the scene at a scale, and
// presenting with a sync interval.
#pragma once

#include "OstrelGame/UI/Kit/UIDrawList.hpp"

#include <cstdint>

namespace om {

class UIPassPresenting {
  public:
    virtual ~UIPassPresenting() = default;
    // Whether the scene and the interface are drawn on the GPU.
    virtual bool sceneMode() const = 0;
    // The interface's finished draw list, drawn over each frame (none: no interface pass); the caller
    // builds it before the render call and keeps it alive while it is set.
    virtual const UIDrawList* uiList() const = 0;
    virtual void setUIList(const UIDrawList* list) = 0;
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
