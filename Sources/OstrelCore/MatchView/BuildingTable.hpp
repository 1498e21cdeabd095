// MatchView: the fixed table of building kinds as the presentation reads it: each kind's entry (name,
// size, costs, recipe, category), the kinds a player may build, the enlargements and the Great Hall's
// cost. Rules only: nothing here reads a match.
#pragma once

#include "OstrelCore/Buildings/BuildingCatalog.hpp"

#include <vector>

namespace om::MatchView {

using HomeTier = BuildingCatalog::HomeTier;
using WorkplaceUpgrade = BuildingCatalog::WorkplaceUpgrade;

// The entry of a building kind.
inline const BuildingSpec& buildingSpec(BuildingType type) { return BuildingCatalog::spec(type); }
// Every kind a player may build, in declaration order (all but the hall).
inline const std::vector<BuildingType>& buildableTypes() { return BuildingCatalog::buildable(); }
// The buildable kinds of one build-menu tab, in declaration order.
inline const std::vector<BuildingType>& buildableTypes(BuildCategory category) {
    return BuildingCatalog::buildable(category);
}
// The enlargement of the farm, pig farm and cattle pasture; null for every other kind.
inline const WorkplaceUpgrade* workplaceUpgrade(BuildingType type) {
    return BuildingCatalog::workplaceUpgrade(type);
}
// What rebuilding the hall into the Great Hall costs.
inline const std::vector<GoodAmount>& greatHallCost() { return BuildingCatalog::greatHallCost(); }

} // namespace om::MatchView
