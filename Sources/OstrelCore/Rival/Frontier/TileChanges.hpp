// TileChanges: the tiles of a match whose shared fields (plants and their reservations, owned land,
// the hub's holders grid and a spoke's base) were written, in order, so that sharing visits only them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

class TileChanges {
  public:
    // A reader's place in the list: it has seen every change noted before it. A fresh reader's place
    // (0) asks for every tile.
    using Mark = std::int64_t;

    // More changes than `limit` between two readings are kept as "every tile".
    void setLimit(std::size_t limit) { limit_ = limit; }

    void note(std::size_t tile) {
        if (tiles_.size() >= limit_) {
            noteAll();
            return;
        }
        tiles_.push_back(static_cast<std::uint32_t>(tile));
    }
    // Every tile may have changed: each reader looks at all of them once.
    void noteAll() {
        start_ += static_cast<Mark>(tiles_.size()) + 1;
        everyTileBefore_ = start_;
        tiles_.clear();
    }

    // The place after the last change noted.
    Mark now() const { return start_ + static_cast<Mark>(tiles_.size()); }
    // Whether a reader at `mark` must look at every tile.
    bool everyTileSince(Mark mark) const { return mark < everyTileBefore_ || mark < start_; }
    // The tiles noted from `mark` up to `until`, for a reader that need not look at every tile; the
    // list may grow while they are visited (the visit's own writes), so tiles are read by position.
    std::uint32_t tileAt(Mark mark) const { return tiles_[static_cast<std::size_t>(mark - start_)]; }

    // Drops the changes every reader has seen (`oldest` is the earliest reader's place).
    void forgetBefore(Mark oldest) {
        if (oldest <= start_) return;
        const auto drop = std::min(tiles_.size(), static_cast<std::size_t>(oldest - start_));
        tiles_.erase(tiles_.begin(), tiles_.begin() + static_cast<std::ptrdiff_t>(drop));
        start_ += static_cast<Mark>(drop);
    }

  private:
    std::vector<std::uint32_t> tiles_;
    Mark start_ = 1;           // the place of tiles_[0]
    Mark everyTileBefore_ = 1; // readers before this place look at every tile
    std::size_t limit_ = 1u << 20;
};

} // namespace om
