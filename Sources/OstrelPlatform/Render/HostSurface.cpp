// The CPU image: packing colours, clearing in place, and sharing storage between copies.
#include "OstrelPlatform/Render/HostSurface.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {
std::uint32_t channel(float c) {
    if (!(c >= 0)) return 0; // negative or NaN
    return static_cast<std::uint32_t>(std::round(std::fmin(c, 1.0f) * 255.0f));
}
std::size_t area(std::int64_t w, std::int64_t h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}
} // namespace

HostSurface::HostSurface(std::int64_t width, std::int64_t height)
    : width_(std::max<std::int64_t>(width, 0)), height_(std::max<std::int64_t>(height, 0)),
      pixels_(std::make_shared<std::vector<std::uint32_t>>(area(width_, height_), 0u)) {}

std::span<const std::uint32_t> HostSurface::pixels() const {
    if (!pixels_) return {};
    return {pixels_->data(), pixels_->size()};
}

std::optional<std::uint32_t> HostSurface::pixel(std::int64_t x, std::int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    return (*pixels_)[static_cast<std::size_t>(y * width_ + x)];
}

std::uint32_t HostSurface::pack(Float4 color) {
    return (channel(color.w) << 24) | (channel(color.x) << 16) | (channel(color.y) << 8) | channel(color.z);
}

void HostSurface::clear(Float4 color, std::int64_t width, std::int64_t height) {
    width = std::max<std::int64_t>(width, 0);
    height = std::max<std::int64_t>(height, 0);
    const std::uint32_t packed = pack(color);
    if (width == width_ && height == height_ && pixels_ && pixels_.use_count() == 1) {
        std::fill(pixels_->begin(), pixels_->end(), packed);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::make_shared<std::vector<std::uint32_t>>(area(width, height), packed);
}

void HostSurface::reshapeForOverwrite(std::int64_t width, std::int64_t height) {
    width = std::max<std::int64_t>(width, 0);
    height = std::max<std::int64_t>(height, 0);
    if (width == width_ && height == height_ && pixels_ && pixels_.use_count() == 1) return;
    width_ = width;
    height_ = height;
    pixels_ = std::make_shared<std::vector<std::uint32_t>>(area(width, height));
}

std::span<std::uint32_t> HostSurface::mutablePixels() {
    if (!pixels_) pixels_ = std::make_shared<std::vector<std::uint32_t>>();
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<std::vector<std::uint32_t>>(*pixels_);
    return {pixels_->data(), pixels_->size()};
}

} // namespace om
