// DefenseModels: the pieces the realm scene joins into walls (centre pieces around the origin, half
// pieces along +x from the origin to x = 0.5, gates whose posts stand at z = ±0.4 with the way through
// along x), the palisade's log stake and the wall colours other buildings share.
#pragma once

#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

namespace om::DefenseModels {

inline constexpr Float3 log = hex(0x8A6242);       // palisade stakes
inline constexpr Float3 logDark = hex(0x6A4A34);   // palisade rails and lintel
inline constexpr Float3 wallStone = hex(0xB3AB9C); // stone walls and gates, the masons' lodge

// One sharpened log on (x, 0, z): a shaft of height h and a point 0.1 high above it.
void stake(MeshBuilder& b, float x, float z, float h);

ModelDef palisadeCenter();
ModelDef palisadeHalf();
ModelDef stoneCenter();
ModelDef stoneHalf();
// The wolf of the wilds, facing +x, its eyes glowing.
ModelDef wolf();
// The gate of a wall kind; any kind other than stone builds the palisade gate.
ModelDef gate(WallKind kind);
// The masons' lodge: a crow-stepped stone house, a lean-to with a block on a banker, a stack of dressed
// blocks and a tripod hoist. Point "smoke".
ModelDef masonsLodge();

} // namespace om::DefenseModels
