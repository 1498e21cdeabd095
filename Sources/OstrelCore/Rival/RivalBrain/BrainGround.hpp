// BrainGround: where the AI puts things on the ground: the site for each type, its food, towers,
// surveys and mines, road improvement, growth beyond the plan and while saving, and core walls.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class RivalHand;

namespace RivalBrain {

// The anchor for the next building of the type; none when the feature it needs is out of reach.
std::optional<Tile> site(BuildingType type, RivalHand& hand, Tile hall);
// Places one farm, or else a fishery; whether one was placed.
bool buildFood(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Places one lookout tower at the frontier toward the goal; `checked` when the caller already knows one
// may be built.
bool buildTower(RivalHand& hand, RivalBrainState& memory, std::optional<Tile> toward, bool checked);
// At war with no enemy land within a raid's reach (none known yet, or all of it too far): places one
// more lookout tower at the frontier toward the enemy, beyond the level's count of towers, so that the
// realm's land grows until its soldiers can reach the enemy's; whether one was placed.
bool pushFrontier(RivalHand& hand, RivalBrainState& memory);
// Places the tower near the spot, pausing the type when it cannot; false without a spot.
bool placeTower(RivalHand& hand, RivalBrainState& memory, std::optional<Tile> spot);
// Sends one geologist to an unsurveyed rock tile.
void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly);
// Places a mine of the type on one of the seams, in their order; whether one was placed.
bool buildMine(BuildingType type, const std::vector<Tile>& seams, RivalHand& hand);
// Rebuilds one jammed trail, or sets the pavers' level and orders the upgrade most needed.
void improveRoads(RivalHand& hand);
// The level pavers upgrade to of their own accord with that much stone to spare.
RoadLevel autoPaveLevel(std::int64_t spare, bool highRoads);
// Grows a settled realm beyond the plan; at most one building per call.
bool expand(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Keeps a homestead realm growing while it saves for the crafts chapter.
bool growWhileSaving(RivalHand& hand, RivalBrainState& memory, Tile hall);
// The type may be added now and paid from the stores, leaving the crafts chapter's goods untouched
// unless `fromSavings`.
bool payable(BuildingType type, bool fromSavings, const RivalHand& hand, const RivalBrainState& memory);
// Places the masonry for the core wall, or plans the wall on the free ring tiles once it works.
void planCoreWalls(RivalHand& hand, RivalBrainState& memory);
// A settled realm at rest and fed, whose sawmill, quarry and bakery run.
bool wallsWarranted(const RivalHand& hand);

} // namespace RivalBrain
} // namespace om
