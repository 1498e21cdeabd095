// Stateless hashes of tile coordinates and a seed: repeatable, random-looking values that
// consume no generator state.
#pragma once

#include <cstdint>

namespace om {

constexpr std::uint64_t hash2(std::int64_t x, std::int64_t y, std::uint64_t seed) {
    std::uint64_t h = (static_cast<std::uint64_t>(x) * 0x9e3779b97f4a7c15ULL) ^ seed ^
                      (static_cast<std::uint64_t>(y) * 0xc2b2ae3d27d4eb4fULL);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// In [0, 1).
constexpr double hash01(std::int64_t x, std::int64_t y, std::uint64_t seed) {
    return static_cast<double>(hash2(x, y, seed) >> 11) * 0x1.0p-53;
}

} // namespace om
