// BrainGround: where the AI puts things on the ground: the site for each type, its food, towers,
// surveys and mines, road improvement, growth beyond the plan and while saving, and core walls.
#pragma once

#include "OstrelCore/Buildings/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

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
// Sends one geologist to an unsurveyed rock tile.
void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly);
// Places a mine of the type on one of the seams, in their order; whether one was placed.
bool buildMine(BuildingType type, const std::vector<Tile>& seams, RivalHand& hand);
void improveRoads(RivalHand& hand);
// Grows a settled realm beyond the plan; at most one building per call.
bool expand(RivalHand& hand, RivalBrainState& memory, Tile hall);
// Keeps a homestead realm growing while it saves for the crafts chapter.
bool growWhileSaving(RivalHand& hand, RivalBrainState& memory, Tile hall);
void planCoreWalls(RivalHand& hand, RivalBrainState& memory);
bool wallsWarranted(const RivalHand& hand);

} // namespace RivalBrain
} // namespace om
