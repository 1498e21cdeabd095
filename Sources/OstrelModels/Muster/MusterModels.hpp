// MusterModels: what soldiers wear and carry (helmets, weapons and shields, rank gear), the bow shape
// other models reuse, the muster colours, and the buildings of the muster chain.
//
// Helmets: origin at the centre of the opening, crown up +y, eye slit and visor on +x. Sword, spear and
// crossbow point up +y from a grip at the origin; the bow stands on the y axis from −0.13 to 0.13, belly
// toward −x; shields stand in the y–z plane facing −x; plume and cape lie toward −x. No anchor points.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

#include <string_view>

namespace om::MusterModels {

inline constexpr Float3 hide = hex(0xA4764C);
inline constexpr Float3 hideDark = hex(0x7C5534);
inline constexpr Float3 steel = hex(0xC9CDD2);
inline constexpr Float3 hops = hex(0x8DB04E);

// Adds a bow rising h from p, string on the line from p up, belly 0.16 h toward −x; the limbs in the
// builder's colour and material, the string in cloth. Leaves colour and material as they were.
void bowShape(MeshBuilder& b, Float3 p, float h);

// "kettle", "sallet", anything else the great helm ("greathelm" itself stretched 1.190476 upward).
ModelDef helmet(std::string_view name);
// "bow", "sword", "spear", "crossbow", "kite", anything else the round shield.
ModelDef gear(std::string_view name);
// "quiver", "pauldron1", "pauldron2", "plume1", "plume2", anything else the cape.
ModelDef rankGear(std::string_view name);

// The model of a good of the muster chain (leather, bow, leather armour, sword, armour, beer, spear,
// crossbow, coin); the empty model for any other good.
ModelDef good(Good g);

// The barracks: a two-storey house with a drill yard before it. Point "smoke".
ModelDef barracks();
// The roadwatch lodge: a log hut, a lookout tower with a lantern and an alarm bell. Points "smoke" and
// "light".
ModelDef roadwatchLodge();

// The hunter camp: a hide tent, a drying rack of hides and a cooking fire. Points "smoke" and "light".
ModelDef hunterCamp();
// The brewery: a stone brewhouse, a round malt kiln with a cowl, and a hop pole. Point "smoke".
ModelDef brewery();
// The bowyer: a log workshop with an open porch, bows, a workbench and a stave rack. Point "work".
ModelDef bowyer();
// The leatherworks: a workshop with an open drying loft and three tanning vats. Point "smoke".
ModelDef leatherworks();
// The keep: a stone tower block with a merloned deck and a roof hut. Point "light".
ModelDef ostrelwardKeep();

// The seed of a builder by name: base + the name's length in characters.
std::uint64_t nameSeed(std::uint64_t base, std::string_view name);

} // namespace om::MusterModels
