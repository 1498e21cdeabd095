// Asking the memory for goods' records ahead of a walk reaching them: the walks over many goods in a
// row wait on their records far more than they compute.
#pragma once

#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Economy/Goods/Item.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace om::EconomySystem {

// Starts loading the record of the good a few places beyond `at` in `ids`, when there is one. Changes
// nothing a walk computes.
inline void prefetchAhead(const Store<Item>& items, std::span<const std::int64_t> ids, std::size_t at) {
    constexpr std::size_t ahead = 16;
    if (at + ahead >= ids.size()) return;
#if defined(__GNUC__)
    // The fields a walk reads (kind, place, destination) lie in the record's first two cache lines.
    if (const Item* item = items.find(ids[at + ahead])) {
        const char* const start = reinterpret_cast<const char*>(item);
        __builtin_prefetch(start);
        __builtin_prefetch(start + 64);
    }
#else
    (void)items;
#endif
}

} // namespace om::EconomySystem
