// A finished overlay for renderer tests: the layer a test paints itself, composited by running its body.
#pragma once

#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <functional>
#include <utility>

namespace om::test {

class PaintedOverlay final : public SurfaceOverlay {
  public:
    explicit PaintedOverlay(std::function<void(HostSurface&)> body) : body_(std::move(body)) {}
    void composite(HostSurface& surface) override { body_(surface); }

  private:
    std::function<void(HostSurface&)> body_;
};

} // namespace om::test
