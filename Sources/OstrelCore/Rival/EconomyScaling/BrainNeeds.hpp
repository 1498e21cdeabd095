// BrainNeeds: the AI brain's own operations that its economy scaling calls: retry times, the
// essential types, the open-site limit, and the brain's building, food, mine, survey and saving rules.
#pragma once

#include "OstrelCore/Buildings/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace om {

class RivalHand;

namespace BrainNeeds {

// The types whose first building is never held back.
inline constexpr std::array<BuildingType, 3> essential{BuildingType::woodcutter, BuildingType::sawmill,
                                                       BuildingType::quarry};
// How long a failed type waits before it is tried again.
inline constexpr std::int64_t retryTicks = 1800;

// The realm's tick is still before the retry time of the type.
bool retrying(const RivalHand& hand, const RivalBrainState& memory, BuildingType type);
void retryLater(const RivalHand& hand, RivalBrainState& memory, BuildingType type);
// The most construction sites the AI keeps open: 4 with 4 idle settlers and food for more than 5
// minutes (or uncounted), else 3.
std::int64_t openSiteLimit(const RivalHand& hand);

// The AI may start a building of the type now.
bool canBuild(const RivalHand& hand, BuildingType type);
// The realm is short of bread.
bool breadShort(const RivalHand& hand);
// Raises a farm or fishery; whether one was placed.
bool buildFood(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Places a mine of the type on one of the seam tiles; whether one was placed.
bool buildMine(RivalHand& hand, BuildingType type, const std::vector<Tile>& seams);
// Where near the hall the AI places a building of the type; none without room.
std::optional<Tile> site(RivalHand& hand, BuildingType type, Tile hall);
// Sends a geologist to rock ground near the tile that still waits for one.
void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly);
// What the AI keeps back in the hall for the next chapter, by good.
std::map<Good, std::int64_t> chapterReserve(const RivalHand& hand);

} // namespace BrainNeeds
} // namespace om
