// The cross-sections of the roads by level, for segments and for flag pads, and their named colours.
#pragma once

#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <array>
#include <cstddef>

namespace om::RoadProfile {

// One point of a cross-section, counted from the centre line outward.
struct Stop {
    float d = 0;     // distance from the centre line
    Float3 col;      // colour
    float grass = 0; // share of the local ground colour mixed in
    float code = 0;  // the surface code written as the colour's alpha
    float fade = 0;  // how strongly noise pulls the colour toward the worn colour
};

// The stops of one cross-section, in order (at most six).
struct Stops {
    std::array<Stop, 6> items{};
    std::size_t count = 0;

    const Stop* begin() const { return items.data(); }
    const Stop* end() const { return items.data() + count; }
    const Stop& operator[](std::size_t i) const { return items[i]; }
    std::size_t size() const { return count; }
    const Stop& back() const { return items[count - 1]; }
};

inline constexpr Float3 earth{184.0f / 255, 154.0f / 255, 108.0f / 255};
inline constexpr Float3 worn{160.0f / 255, 131.0f / 255, 92.0f / 255};
inline constexpr Float3 rut{140.0f / 255, 113.0f / 255, 81.0f / 255};
inline constexpr Float3 stone{170.0f / 255, 164.0f / 255, 151.0f / 255};
inline constexpr Float3 flag{208.0f / 255, 202.0f / 255, 187.0f / 255};

// The cross-section of a segment (pad false) or a flag pad (pad true) of the level.
Stops profile(RoadLevel level, bool pad);

} // namespace om::RoadProfile
