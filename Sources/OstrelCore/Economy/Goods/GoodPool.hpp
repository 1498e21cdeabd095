// GoodPool: a short list of interchangeable goods (one slot's alternatives) held inline, so a record
// naming a pool is copied without touching the heap.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace om {

class GoodPool {
  public:
    // The most goods a pool holds: every pool of the catalog and the hall fits.
    static constexpr std::size_t capacity = 8;

    GoodPool() = default;
    // Any list of goods converts to a pool; throws std::length_error for one longer than `capacity`.
    template <class List>
    requires std::convertible_to<const List&, std::span<const Good>> GoodPool(const List& list) {
        const std::span<const Good> goods = list;
        if (goods.size() > capacity) throw std::length_error("a pool of goods holds at most 8 goods");
        std::ranges::copy(goods, goods_.begin());
        size_ = static_cast<std::uint8_t>(goods.size());
    }
    GoodPool(std::initializer_list<Good> goods)
        : GoodPool(std::span<const Good>(goods.begin(), goods.size())) {}

    const Good* begin() const { return goods_.data(); }
    const Good* end() const { return goods_.data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Good front() const { return goods_[0]; }
    // A pool reads as a list of goods wherever one is asked for.
    operator std::span<const Good>() const { return {goods_.data(), size_}; }

    friend bool operator==(const GoodPool& a, const GoodPool& b) { return std::ranges::equal(a, b); }

  private:
    std::array<Good, capacity> goods_{};
    std::uint8_t size_ = 0;
};

} // namespace om
