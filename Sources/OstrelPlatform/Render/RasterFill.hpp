// The rasterizer's second stage for one band of rows: the band's pixels and depths are held in four-row
// strips stored column by column (the four rows of one column side by side, as one SSE register holds
// them), every triangle reaching the band is filled into them in frame order, and the band is then
// written back to the surface and the depth buffer row by row.
#pragma once

#include "OstrelPlatform/Render/RasterFrame.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace om {

class BandCanvas {
  public:
    // Makes room for a band of rasterBandRows rows of a surface `width` pixels wide, so that a thread's
    // first band of a frame allocates nothing.
    void reserve(std::int32_t width);
    // Takes rows y0 … y1 − 1 (y0 a multiple of four) of a surface `width` pixels wide: every pixel
    // `clearPixel`, or the surface's own pixel without one; every depth 1.
    void begin(std::int32_t y0, std::int32_t y1, std::int32_t width, const std::uint32_t* surface,
               std::optional<std::uint32_t> clearPixel);
    // Fills the triangles of a bin (places in `triangles`) in its order, each in its rows that lie in
    // the band; returns the pixels written.
    std::int64_t fill(const ScreenTriangle* triangles, std::span<const std::uint32_t> bin);
    // Writes the band's rows to the surface and the depth buffer (both width × height, row after row).
    void end(std::uint32_t* surface, float* depth) const;

  private:
    std::int32_t y0_ = 0, y1_ = 0, width_ = 0;
    std::vector<std::uint32_t> pixels_; // strip after strip, column after column, four rows per column
    std::vector<float> depth_;          // the same layout
};

} // namespace om
