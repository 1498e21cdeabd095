// The working memory of one coast build: per fine point of the coast grid its height, signed bank value
// and the indices of its coast and water vertices, in an open-addressed table sized for the points the
// coastal cells can touch, so that each point is worked out once without a dense array over the map.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace om {

class FinePointCache {
  public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    struct Entry {
        std::uint64_t key = empty;
        float height = 0;
        float bank = 0;
        bool hasHeight = false;
        std::uint32_t coast = none;
        std::uint32_t water = none;
    };

    // Room for about `points` fine points at a load below one half.
    explicit FinePointCache(std::size_t points) {
        std::size_t capacity = 64;
        while (capacity < points * 2)
            capacity *= 2;
        entries_.resize(capacity);
        mask_ = capacity - 1;
    }

    // The entry of a key, made empty on first use; the table grows when it fills past one half.
    Entry& at(std::uint64_t key) {
        if ((used_ + 1) * 2 > entries_.size()) grow();
        std::size_t i = slot(key);
        while (entries_[i].key != empty) {
            if (entries_[i].key == key) return entries_[i];
            i = (i + 1) & mask_;
        }
        ++used_;
        entries_[i].key = key;
        return entries_[i];
    }

  private:
    static constexpr std::uint64_t empty = std::numeric_limits<std::uint64_t>::max();

    std::size_t slot(std::uint64_t key) const {
        std::uint64_t h = key * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 29;
        return static_cast<std::size_t>(h) & mask_;
    }

    void grow() {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        mask_ = entries_.size() - 1;
        for (const Entry& e : old) {
            if (e.key == empty) continue;
            std::size_t i = slot(e.key);
            while (entries_[i].key != empty)
                i = (i + 1) & mask_;
            entries_[i] = e;
        }
    }

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

} // namespace om
