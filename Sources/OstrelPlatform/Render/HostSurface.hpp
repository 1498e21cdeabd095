// HostSurface: the CPU image, width × height pixels 0xAARRGGBB (BGRA bytes in memory), row after row
// from the top. Copies share the pixel storage until one of them writes.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace om {

class HostSurface {
  public:
    // Negative sizes count as 0; every pixel starts transparent black.
    HostSurface(std::int64_t width = 0, std::int64_t height = 0);

    std::int64_t width() const { return width_; }
    std::int64_t height() const { return height_; }
    // The pixels, read-only: entry y × width + x is pixel (x, y).
    std::span<const std::uint32_t> pixels() const;
    // None outside the surface.
    std::optional<std::uint32_t> pixel(std::int64_t x, std::int64_t y) const;

    // Every pixel becomes pack(color), at the given size (negative counts as 0). Storage of an unchanged
    // size is overwritten in place when this surface alone holds it; shared storage is left to its other
    // holders and never copied.
    void clear(Float4 color, std::int64_t width, std::int64_t height);
    // Gives this surface private storage of the given size (negative counts as 0) whose contents the
    // caller then overwrites: storage of an unchanged size held by this surface alone is kept as it is.
    void reshapeForOverwrite(std::int64_t width, std::int64_t height);
    // Makes the storage private to this surface (copying it when shared), then hands the body the
    // width × height pixels to write; returns what the body returns.
    template <class Body>
    decltype(auto) withUnsafeMutablePixels(Body&& body) {
        return body(mutablePixels());
    }
    std::span<std::uint32_t> mutablePixels();
    // Whether another surface shares this one's storage (for tests of the sharing).
    bool sharesStorageWith(const HostSurface& other) const { return pixels_ && pixels_ == other.pixels_; }

    // (a << 24) | (r << 16) | (g << 8) | b, each lane 0 when negative or NaN, else round(min(c, 1) × 255)
    // with halves away from zero.
    static std::uint32_t pack(Float4 color);

  private:
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::shared_ptr<std::vector<std::uint32_t>> pixels_;
};

} // namespace om
