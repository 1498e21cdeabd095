// The working memory of one coast build: per fine point of the coast grid its height, signed bank value
// and the indices of its coast and water vertices. The lattice corners (which the open water's quads use
// too) are kept densely; the other points in blocks of 7 × 7, one block per cell of the map that a coastal
// cell's points (or their neighbours, for the normals) fall in, so that each point is worked out once,
// neighbouring points lie close together, and nothing dense over the fine grid exists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace om {

class FinePointCache {
  public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    struct Entry {
        float height = 0;
        float bank = 0;
        bool hasHeight = false;
        std::uint32_t coast = none;
        std::uint32_t water = none;
    };

    // For a map of width × height cells, six fine points per cell side; `cells` is the number of blocks to
    // make room for at once.
    FinePointCache(std::int64_t width, std::int64_t height, std::size_t cells)
        : width_(width), height_(height),
          block_(static_cast<std::size_t>(width * height), std::numeric_limits<std::int32_t>::max()),
          corners_(static_cast<std::size_t>((width + 1) * (height + 1))) {
        entries_.reserve(cells * blockSize);
    }

    // The entry of fine point (fx, fy), 0 ≤ fx ≤ 6 × width and 0 ≤ fy ≤ 6 × height, made empty on first use.
    // A reference stays good only until the next call.
    Entry& at(std::int64_t fx, std::int64_t fy) {
        if (fx % 6 == 0 && fy % 6 == 0)
            return corners_[static_cast<std::size_t>((fy / 6) * (width_ + 1) + fx / 6)];
        const std::int64_t cx = std::min(fx / 6, width_ - 1), cy = std::min(fy / 6, height_ - 1);
        const std::int32_t block = make(cx, cy);
        const std::int64_t lx = fx - 6 * cx, ly = fy - 6 * cy;
        return entries_[static_cast<std::size_t>(block) * blockSize + static_cast<std::size_t>(ly * 7 + lx)];
    }

    // Makes the block of cell (cx, cy) when it has none and returns its place. Once every block a build
    // reaches is made, threads may work out points of different blocks (or corners) at the same time.
    std::int32_t make(std::int64_t cx, std::int64_t cy) {
        std::int32_t& block = block_[static_cast<std::size_t>(cy * width_ + cx)];
        if (block == std::numeric_limits<std::int32_t>::max()) {
            block = static_cast<std::int32_t>(entries_.size() / blockSize);
            entries_.resize(entries_.size() + blockSize);
        }
        return block;
    }

  private:
    static constexpr std::size_t blockSize = 49;

    std::int64_t width_, height_;
    std::vector<std::int32_t> block_; // per cell: its block, or none yet
    std::vector<Entry> entries_;
    std::vector<Entry> corners_; // per lattice corner
};

} // namespace om
