// Reading a recording canvas's draw list back record by record, for the interface tests.
#pragma once

#include "OstrelGame/UI/Kit/UIDrawList.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace om::testing {

struct UIRecord {
    std::array<float, 12> f;
    float x() const { return f[0]; }
    float y() const { return f[1]; }
    float w() const { return f[2]; }
    float h() const { return f[3]; }
    float alpha() const { return f[7]; }
    float e0() const { return f[8]; }
    float e1() const { return f[9]; }
    int kind() const { return static_cast<int>(f[10]); }
    float e3() const { return f[11]; }
};

// Whether the record was drawn in the colour 0xRRGGBB.
inline bool hasRGB(const UIRecord& r, std::uint32_t rgb) {
    const auto channel = [](std::uint32_t v) { return static_cast<float>(v & 0xFF) / 255.0f; };
    return std::abs(r.f[4] - channel(rgb >> 16)) < 1e-4f && std::abs(r.f[5] - channel(rgb >> 8)) < 1e-4f &&
           std::abs(r.f[6] - channel(rgb)) < 1e-4f;
}

inline std::vector<UIRecord> records(const UIDrawList& list) {
    std::vector<UIRecord> out(list.count());
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t k = 0; k < 12; ++k)
            out[i].f[k] = list.floats[i * 12 + k];
    return out;
}

} // namespace om::testing
