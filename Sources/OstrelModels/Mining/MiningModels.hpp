// MiningModels: the mines of the four deposit kinds, the ore cart, the geologist's deposit markers, the
// ore colours and the smelter.
#pragma once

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
// The small ore cart drawn at a mine's "cart" point.
ModelDef cart();
// The marker of a found deposit: a ring, a post with a banner in the ore colour and ore lumps.
ModelDef marker(DepositKind kind);

} // namespace om::MiningModels
