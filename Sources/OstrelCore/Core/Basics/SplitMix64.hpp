// SplitMix64: the one seeded random generator of the simulation, whose state is saved with the world.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>

namespace om {

struct SplitMix64 {
    std::uint64_t state = 0;

    static constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ULL;

    constexpr SplitMix64() = default;
    // A generator seeded the published way: its state is seed + the golden ratio constant.
    explicit constexpr SplitMix64(std::uint64_t seed) : state(seed + golden) {}
    static constexpr SplitMix64 withState(std::uint64_t state) {
        SplitMix64 g;
        g.state = state;
        return g;
    }

    constexpr std::uint64_t next() {
        state += golden;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // In [0, 1); never 1.
    constexpr double nextDouble() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // In [0, n); draws nothing and returns 0 when n < 1.
    constexpr std::int64_t nextInt(std::int64_t n) {
        if (n < 1) return 0;
        return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(n));
    }

    // Yes with probability p; always exactly one draw (a p that is not a number gives no).
    constexpr bool chance(double p) { return p > nextDouble(); }

    friend constexpr bool operator==(const SplitMix64&, const SplitMix64&) = default;

    static constexpr auto jsonFields() { return json::Fields{json::field("state", &SplitMix64::state)}; }
};

} // namespace om
