// Where the ground steps meet the military step's frontier spots, kept apart so that they can be wired
// in one place.
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

namespace om::RivalBrain {

// Not built yet: the frontier spot of the military step (where the next lookout tower should stand);
// until it is wired here no spot is known, so no tower is placed.
std::optional<Tile> towerSpot(const RivalHand&, std::optional<Tile>) { return std::nullopt; }

// Not built yet: the fighting spot of the military step (the own border tile where the fighting is);
// until it is wired here no spot is known, so no roadwatch lodge or keep is placed by the growth step.
std::optional<Tile> fightSpot(const RivalHand&, const RivalBrainState&) { return std::nullopt; }

} // namespace om::RivalBrain
