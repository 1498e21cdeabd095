// Helpers of the mesh kit's tests: the number of draws a builder made, a digest of its mesh and a
// comparison of points.
#pragma once

#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace om::test {

// Draws between two states of one stream: every step adds the odd golden constant, so the count is the
// difference times its inverse modulo 2^64.
inline std::int64_t drawsBetween(const SplitMix64& before, const SplitMix64& after) {
    std::uint64_t inverse = SplitMix64::golden; // Newton's iteration for the inverse of an odd number
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - SplitMix64::golden * inverse;
    return static_cast<std::int64_t>((after.state - before.state) * inverse);
}

// FNV-1a over every float of every vertex (NaN written as one canonical value) and every index.
inline std::uint64_t meshDigest(const MeshBuilder& b) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto addWord = [&](std::uint32_t w) {
        for (int i = 0; i < 4; ++i) {
            h ^= (w >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ULL;
        }
    };
    const auto addFloat = [&](float f) {
        std::uint32_t w = 0x7FC00000u;
        if (!std::isnan(f)) std::memcpy(&w, &f, 4);
        addWord(w);
    };
    for (const RenderVertex& v : b.vertices) {
        for (const float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z})
            addFloat(f);
        for (const Float4& q : {v.color, v.params})
            for (const float f : {q.x, q.y, q.z, q.w})
                addFloat(f);
    }
    for (const std::uint32_t i : b.indices)
        addWord(i);
    return h;
}

// Each coordinate within 1e-6 of the other's.
inline void expectNear(Float3 a, Float3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
}

} // namespace om::test
