// The catalog's tables: the entries built once, tools per type, enlargements, home tiers, the
// keep's stages and the buildable lists.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"

#include "OstrelCore/Buildings/BuildingTable.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"

#include <array>
#include <cstddef>

namespace om::BuildingCatalog {

namespace {

using G = Good;
using T = BuildingType;

std::size_t index(BuildingType type) { return static_cast<std::size_t>(type); }

const std::vector<BuildingSpec>& table() {
    static const std::vector<BuildingSpec> entries = detail::makeTable();
    return entries;
}

} // namespace

const BuildingSpec& spec(BuildingType type) { return table()[index(type)]; }

Good tool(BuildingType type) {
    switch (type) {
    case T::woodcutter:
    case T::forester:
    case T::charcoalBurner:
    case T::hunterCamp:
    case T::bowyer:
    case T::shipwright:
        return G::axe;
    case T::sawmill:
        return G::saw;
    case T::quarry:
    case T::coalMine:
    case T::ironMine:
    case T::goldMine:
    case T::graniteMine:
    case T::masonry:
        return G::pickaxe;
    case T::farm:
        return G::scythe;
    case T::butcher:
        return G::cleaver;
    case T::smelter:
    case T::goldsmith:
    case T::toolmaker:
    case T::weaponsmith:
    case T::brickKiln:
    case T::paver:
        return G::hammer;
    case T::sheepfold:
        return G::shears;
    default:
        return G::tools;
    }
}

const WorkplaceUpgrade* workplaceUpgrade(BuildingType type) {
    static const std::array<WorkplaceUpgrade, 3> upgrades{{
        {"Large Farmstead", {{G::plank, 5}, {G::stone, 3}}},
        {"Large Pig Farm", {{G::plank, 5}, {G::stone, 4}}},
        {"Large Cattle Pasture", {{G::plank, 5}, {G::stone, 4}}},
    }};
    switch (type) {
    case T::farm:
        return &upgrades[0];
    case T::pigFarm:
        return &upgrades[1];
    case T::cattlePasture:
        return &upgrades[2];
    default:
        return nullptr;
    }
}

const std::vector<GoodAmount>& greatHallCost() {
    static const std::vector<GoodAmount> cost{{G::bricks, 8}, {G::plank, 8}, {G::stone, 6}, {G::gold, 2}};
    return cost;
}

const std::vector<HomeTier>& cottageTiers() {
    static const std::vector<HomeTier> tiers{
        {"Cottage", cottageHousing, {}, CivicChapter::homestead},
        {"Family House", 13, {{G::plank, 3}, {G::stone, 2}}, CivicChapter::homestead},
        {"Manor House", 18, {{G::bricks, 3}, {G::plank, 2}, {G::stone, 2}}, CivicChapter::crafts},
    };
    return tiers;
}

const std::vector<HomeTier>& longhouseTiers() {
    static const std::vector<HomeTier> tiers{
        {"Longhouse", longhouseHousing, {}, CivicChapter::crafts},
        {"Great Longhouse", 26, {{G::bricks, 4}, {G::plank, 4}, {G::stone, 3}}, CivicChapter::crafts},
        {"Ostrelstead",
         32,
         {{G::bricks, 6}, {G::plank, 4}, {G::stone, 4}, {G::gold, 2}},
         CivicChapter::community},
    };
    return tiers;
}

const std::vector<HomeTier>* homeTiers(BuildingType type) {
    if (type == T::cottage) return &cottageTiers();
    if (type == T::longhouse) return &longhouseTiers();
    return nullptr;
}

const std::vector<std::vector<GoodAmount>>* constructionStages(BuildingType type) {
    static const std::vector<std::vector<GoodAmount>> keepStages = [] {
        std::vector<std::vector<GoodAmount>> costs;
        for (const OstrelwardKeep::Stage& stage : OstrelwardKeep::stages())
            costs.push_back(stage.cost);
        return costs;
    }();
    return type == T::ostrelwardKeep ? &keepStages : nullptr;
}

const std::vector<BuildingType>& buildable() {
    static const std::vector<BuildingType> types = [] {
        std::vector<BuildingType> list;
        for (const BuildingType type : allCases<BuildingType>())
            if (spec(type).playerBuildable) list.push_back(type);
        return list;
    }();
    return types;
}

const std::vector<BuildingType>& buildable(BuildCategory category) {
    static const std::array<std::vector<BuildingType>, enumCount<BuildCategory>> byCategory = [] {
        std::array<std::vector<BuildingType>, enumCount<BuildCategory>> lists;
        for (const BuildingType type : buildable())
            lists[static_cast<std::size_t>(spec(type).category)].push_back(type);
        return lists;
    }();
    return byCategory[static_cast<std::size_t>(category)];
}

} // namespace om::BuildingCatalog
