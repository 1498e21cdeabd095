// RealmPalette: the fixed display colour of every realm number (minimap, panels, border lines) and the
// tint of that realm's buildings in the scene.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <array>
#include <cstdint>

namespace om::RealmPalette {

inline constexpr std::array<Float3, 5> colors{{{0.33f, 0.42f, 0.66f},
                                               {0.55f, 0.3f, 0.6f},
                                               {0.25f, 0.55f, 0.52f},
                                               {0.66f, 0.5f, 0.22f},
                                               {0.6f, 0.28f, 0.32f}}};

// colors[realm mod 5]; realm numbers are 0 or more.
inline Float3 color(std::int64_t realm) { return colors[static_cast<std::size_t>(realm % 5)]; }

// The colour lifted three quarters of the way to white, opaque.
inline Float4 buildingTint(std::int64_t realm) {
    const Float3 c = color(realm);
    return {0.75f + 0.25f * c.x, 0.75f + 0.25f * c.y, 0.75f + 0.25f * c.z, 1};
}

} // namespace om::RealmPalette
