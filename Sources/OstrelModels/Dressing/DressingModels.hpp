// DressingModels: small props scattered on the ground: wayside clutter along roads (grass, flowers and
// stones in a strip on the +z side of the origin), flower patches and yard clutter beside buildings.
// A variant must be 0 or more; a negative one throws std::invalid_argument.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

#include <array>

namespace om::DressingModels {

// The six flower colours.
inline constexpr std::array<Float3, 6> petals{hex(0xF3E7B8), hex(0xE66A5A), hex(0xB9A7E0),
                                              hex(0xFFFFFF), hex(0xF3C24F), hex(0xE9A0C8)};

ModelDef wayside(int variant);
ModelDef flowers(int variant);
// Barrels and crates, a log pile and fence, a handcart, or crates, sacks and a sheaf, by variant mod 4.
ModelDef yard(int variant);

} // namespace om::DressingModels
