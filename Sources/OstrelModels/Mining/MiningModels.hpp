// MiningModels: the mines of the four deposit kinds, the ore cart, the geologist's deposit markers, the
// ore colours and the smelter.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

namespace om::MiningModels {

// The colour that stands for a deposit kind (white for none and for any value that is no kind).
Float3 oreColor(DepositKind kind);

// The mine of a deposit kind: a timbered drift mouth in a rocky mound, a track, a spoil heap, a hut and
// pit props. Points "cart" (where the ore cart stands) and "light" (the lantern).
ModelDef mine(DepositKind kind);
// The smelter: a stone shaft furnace, a charging ladder, bellows and a quenching shed. Points "smoke",
// "light" and "work".
ModelDef smelter();
// The smithy of a type: the goldsmith's, the weaponsmith's, and for any other type the toolmaker's.
ModelDef smithy(BuildingType type);
// The weaponsmith: a crenellated stone tower beside a forge house, a forge fire and an anvil in the
// yard. Points "smoke" and "light".
ModelDef weaponsmith();
// The goldsmith: a two-storey town house under a pyramid roof with a gold cupola. Point "smoke".
ModelDef goldsmith();
// The toolmaker: an open-fronted workshop with a forge, tools on the wall and an anvil, and a
// grindstone before it. Points "smoke" and "light".
ModelDef toolmaker();
// The model of a good of the mining and smithing chain (ores, metals, tools and weapons); the empty
// model for any other good.
ModelDef good(Good g);

// The small ore cart drawn at a mine's "cart" point.
ModelDef cart();
// The marker of a found deposit: a ring, a post with a banner in the ore colour and ore lumps.
ModelDef marker(DepositKind kind);

} // namespace om::MiningModels
