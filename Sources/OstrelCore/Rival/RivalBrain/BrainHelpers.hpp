// BrainHelpers: the small tests every AI step shares: the open-site budget, food measures, the tool
// chain's staffing, the jam test, the goods saved for the next chapter, the per-type cool-down after a
// failed placement, and the building budget (may it build, the tools it holds back, affordability).
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace om {

class RivalHand;

namespace RivalBrain {

// How long a type whose placement failed waits before it is tried again.
inline constexpr std::int64_t retryTicks = 1800;

// The most construction sites the AI keeps open: 3, or 4 with 4 idle settlers and food for more than
// 5 minutes (or a forecast not known).
std::int64_t openSiteLimit(const RivalHand& hand);
bool breadShort(const RivalHand& hand);
// Rations: half below `halfRationsBelow` minutes of food at the normal rate (or while bread is saved),
// normal again only above that mark plus `rationsMargin`, so that a realm just off half rations does not
// fall back at once.
inline constexpr double halfRationsBelow = 2.0;
inline constexpr double rationsMargin = 3.0;
// The food forecast `left`, taken at the rations given, as minutes at the normal rate.
std::optional<double> normalRationMinutes(std::optional<double> left, Rations rations);
// The realm has trained a soldier: it has one now, or has lost one. A realm whose soldiers have all fallen
// keeps the economy it grew once its muster opened.
bool soldiersRaised(const RivalHand& hand);
// The realm's people go short: food for less than 3 minutes by the forecast `left`, or half rations.
bool mealsShort(const RivalHand& hand, std::optional<double> left);
// The realm's food capacity in halves: 2 a farm, 1 a fishery, none for a running one without a worker.
std::int64_t foodHalves(const RivalHand& hand);
std::int64_t foodHalvesWanted(std::int64_t population);
// How many tool-chain types need the tool for their worker.
std::int64_t chainNeed(Good tool);
bool canRestaffToolChain(const RivalHand& hand, std::int64_t spare);
// Pulls down every building of the list in one pass, or none while any of them waits for room at its flag
// for the goods it would leave there (one left standing would keep the tool chain from being mothballed).
// Whether they came down.
bool pullDownWhole(RivalHand& hand, std::span<const std::int64_t> ids);
// A new building of the type would add to a good jammed on the roads.
bool adds(std::span<const Good> piled, BuildingType type);
// What the realm saves in its stores for the next chapter, by good; empty while a producer is missing.
std::map<Good, std::int64_t> chapterReserve(const RivalHand& hand);
bool retrying(BuildingType type, const RivalHand& hand, const RivalBrainState& memory);
void retryLater(BuildingType type, const RivalHand& hand, RivalBrainState& memory);
// The same for a purpose with a wait of its own: a building placed for one end (a woodcutter clearing
// the push's way) is not held back by the failures of the same type placed elsewhere for another.
bool retrying(std::string_view key, const RivalHand& hand, const RivalBrainState& memory);
void retryLater(std::string_view key, const RivalHand& hand, RivalBrainState& memory);

// Whether a building of the type stands finished among the sites, or is still being built.
template <class Sites>
bool hasFinished(const Sites& sites, BuildingType type) {
    return std::any_of(sites.begin(), sites.end(),
                       [&](const auto& s) { return s.type == type && s.constructed; });
}
template <class Sites>
bool hasUnfinished(const Sites& sites, BuildingType type) {
    return std::any_of(sites.begin(), sites.end(),
                       [&](const auto& s) { return s.type == type && !s.constructed; });
}
// How many buildings of the type still have work: exhausted quarries and mines kept standing while their
// replacement waits are not counted.
std::int64_t working(BuildingType type, const RivalHand& hand);
// The stone in the rock the realm can still quarry: the more of the rock on its land within a quarry's
// replacement reach of the hall and the rock in reach of its working quarries (also beyond the border).
std::int64_t rockLeft(const RivalHand& hand);
// The rock the realm can still quarry is nearly spent, no granite mine works and rock is seen beyond the
// border near the hall: its stone must come from there, so it holds back a tower's stone.
bool rockRunningOut(const RivalHand& hand);
// Own rock a quarry can go to once the land about the hall has none left: the nearest rock on land the
// realm's towers have taken farther out.
std::optional<Tile> farRock(const RivalHand& hand, Tile hall);
// The count of the good in a lookout tower's cost (its stone is what a realm whose rock runs out holds back
// from other sites and the chapter).
std::int64_t towerCost(Good good);
// The planks an armed realm keeps in store: a new site or an enlargement starts only with this many left
// over beyond its cost, the same reserve `affordable` keeps. Below it the store still serves the sites
// already open, the timber makers that end the want, quarries, the food chain, towers and the muster,
// which the war waits on. Without it an armed realm's sites, enlargements and workshops take every plank
// as it is sawn, and its store stands empty for most of the day.
inline constexpr std::int64_t plankReserve = 10;
// The planks kept in store beyond the cost when the AI places a building of the type: `plankReserve` for
// an armed realm, none for the exempt types or a realm without soldiers. (An armed realm enlarges any
// building only with the whole reserve left over.)
std::int64_t plankFloor(BuildingType type, const RivalHand& hand);
// The AI may place a building of the type now.
bool canBuild(BuildingType type, const RivalHand& hand);
// The tools of the kind the type's worker needs that the AI holds back for its tool chain; −99 waives
// the hold-back for a first essential building.
std::int64_t reserve(BuildingType type, const RivalHand& hand);
// The AI may build the type and pay for it without eating into its reserves.
bool affordable(BuildingType type, const RivalHand& hand);
// The stores already hold enough of the kit the muster workshop makes.
bool stockedForKit(BuildingType type, const RivalHand& hand);

} // namespace RivalBrain
} // namespace om
