// CraftModels: the workshops of the craft chains (clay, bricks, pottery, charcoal, honey and mead, fruit
// and cider), the craft colours, the pot and the great hall.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

namespace om::CraftModels {

inline constexpr Float3 clayCol = hex(0xB0704A);
inline constexpr Float3 brickCol = hex(0xB5553A);
inline constexpr Float3 honeyCol = hex(0xE9A93A);
inline constexpr Float3 potCol = hex(0xC47A4E);
inline constexpr Float3 glazeCol = hex(0x4E7F8A);
inline constexpr Float3 appleCol = hex(0xC8412F);
inline constexpr Float3 pearCol = hex(0xC9C04A);

// A small clay pot 0.054 s tall whose foot is centred on at, with a glaze band when glazed. Draws one
// number for its colour; leaves the builder's colour and transform as they were.
void pot(MeshBuilder& b, Float3 at, float s, bool glazed);

// The potter's workshop: a bottle kiln beside a half-timbered workshop, a wheel and a bench of pots.
// Point "smoke".
ModelDef potter();

} // namespace om::CraftModels
