// CraftModels: the workshops of the craft chains (clay, bricks, pottery, charcoal, honey and mead, fruit
// and cider), the craft colours, the pot and the great hall.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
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

// Adds an apple tree (or a pear tree) of size s standing on at: trunk, two limbs, a swaying crown and
// seven fruits. Leaves colour and transform as they were, sway at 0 and the material standard.
void fruitTree(MeshBuilder& b, Float3 at, float s, bool pears);

// The model of a good of the craft chains (clay, bricks, honey, mead, fruit, cider, pottery); the empty
// model for any other good.
ModelDef good(Good g);

// The potter's workshop: a bottle kiln beside a half-timbered workshop, a wheel and a bench of pots.
// Point "smoke".
ModelDef potter();
// The hall enlarged: the hall's own model (its builder, stream and points) with a brick wing behind it
// and a stone tower with a spire.
ModelDef greatHall();
// The clay pit: a clay bed, a board shed, a drying pallet, a trough, a barrow and a spade. No points.
ModelDef clayPit();
// The brick kiln: a domed kiln with a glowing mouth, a drying rack and brick stacks. Points "smoke" and
// "light".
ModelDef brickKiln();
// The charcoal burner: a smouldering clamp, a log hut, sacks and logs. Point "smoke".
ModelDef charcoalBurner();
// The apiary: skeps on a bench, a box hive, the beekeeper's hut and flowers. Point "bees".
ModelDef apiary();
// The meadery: a round house under a skep-shaped thatched dome, with barrels. Point "smoke".
ModelDef meadery();
// The orchard: a hut among seven fruit trees (two pear trees). Point "smoke".
ModelDef orchard();
// The cidery: a boarded cider house under a gambrel roof with a loft hoist. Point "smoke".
ModelDef cidery();

} // namespace om::CraftModels
