// BuildingCatalog: the one table of static building data, handed out by const reference, with the
// small tables that belong to it: tools per type, enlargements, home tiers, the keep's stages,
// the buildable lists and a few production constants.
#pragma once

#include "OstrelCore/Buildings/BuildingSpec.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om::BuildingCatalog {

// One size of dwelling a cottage or longhouse can be enlarged to.
struct HomeTier {
    std::string name;
    std::int64_t housing = 0;
    std::vector<GoodAmount> cost; // what enlarging to this tier takes; empty for the first tier
    CivicChapter chapter = CivicChapter::homestead; // the chapter that unlocks the tier
};

// The name and cost of a workplace's enlargement.
struct WorkplaceUpgrade {
    std::string name;
    std::vector<GoodAmount> cost;
};

inline constexpr std::int64_t cottageHousing = 8;
inline constexpr std::int64_t longhouseHousing = 20;
inline constexpr std::int64_t maxFieldsPerFarm = 8;
inline constexpr std::int64_t pigsPerGrain = 2;
inline constexpr std::int64_t breadPerTwoBatches = 3;

// The completed entry of a type; built once, valid for the whole run.
const BuildingSpec& spec(BuildingType type);

// The equipment good a worker of the type needs when its entry does not say otherwise.
Good tool(BuildingType type);

// The enlargement of the farm, pig farm and cattle pasture; null for every other type.
const WorkplaceUpgrade* workplaceUpgrade(BuildingType type);

// What rebuilding the hall into the Great Hall costs.
const std::vector<GoodAmount>& greatHallCost();

// Loaves from one bakery batch, given the loaves baked so far: 1, 2, 2, 1, 2, 2, … (2 for a negative count).
constexpr std::int64_t bakeryBatch(std::int64_t baked) { return baked >= 0 && baked % 3 == 0 ? 1 : 2; }

const std::vector<HomeTier>& cottageTiers();
const std::vector<HomeTier>& longhouseTiers();
// The tiers of a cottage or longhouse; null for every other type.
const std::vector<HomeTier>* homeTiers(BuildingType type);

// The cost of each construction stage of a type raised in stages (the keep); null for every other type.
const std::vector<std::vector<GoodAmount>>* constructionStages(BuildingType type);

// Every type a player may build, in declaration order (all but the hall).
const std::vector<BuildingType>& buildable();
// The buildable types of one build-menu tab, in declaration order.
const std::vector<BuildingType>& buildable(BuildCategory category);

} // namespace om::BuildingCatalog
