// RealmPalette: the colour every realm is drawn in (minimap, panels, border lines, soldiers' cloth) and the
// tint of that realm's buildings in the scene. A realm whose seat chose a colour wears it; any other
// realm wears the fixed colour of its number.
#pragma once

#include "OstrelCore/RealmColour.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace om {
class Simulation;
} // namespace om

namespace om::RealmPalette {

inline constexpr std::array<Float3, 5> colors{{{0.33f, 0.42f, 0.66f},
                                               {0.55f, 0.3f, 0.6f},
                                               {0.25f, 0.55f, 0.52f},
                                               {0.66f, 0.5f, 0.22f},
                                               {0.6f, 0.28f, 0.32f}}};

// colors[realm mod 5]; realm numbers are 0 or more.
inline Float3 color(std::int64_t realm) { return colors[static_cast<std::size_t>(realm % 5)]; }

// A seat colour as three channels from 0 to 1.
inline Float3 color(RealmColour colour) {
    const std::uint32_t v = rgb(colour);
    const auto channel = [&](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0)};
}

// A colour lifted three quarters of the way to white, opaque: the tint of buildings drawn in it.
inline Float4 tint(Float3 c) { return {0.75f + 0.25f * c.x, 0.75f + 0.25f * c.y, 0.75f + 0.25f * c.z, 1}; }

inline Float4 buildingTint(std::int64_t realm) { return tint(color(realm)); }

// The colour the realm's seat chose when the match was made, kept in its realm record; absent for
// matches made without seat colours (quick games, older saves).
std::optional<RealmColour> seatColour(const Simulation& realm);

// The colour another realm, the index-th in the list of others, is drawn in: its seat colour when it has
// one, else the palette colour of the index.
Float3 color(const Simulation& realm, std::int64_t index);
Float4 buildingTint(const Simulation& realm, std::int64_t index);

} // namespace om::RealmPalette
