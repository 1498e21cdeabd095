// BuildingSpec: the static data of one building type (names, cost, staff, goods, timings, radii,
// crafting presentation, recipe), with the properties derived from it.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Ingredient.hpp"
#include "OstrelCore/Buildings/ProductionKind.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Workers/Activity.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {

struct BuildingSpec {
    BuildingType type = BuildingType::ostrelHall;
    std::string name;
    std::string blurb; // shown in the build menu and the building's details
    BuildCategory category = BuildCategory::basics;
    std::int64_t size = 1; // 1 or 2; decides the footprint
    std::vector<GoodAmount> cost;
    std::optional<Profession> profession;
    ProductionKind production;
    std::vector<Good> inputs;
    std::int64_t inputCapacity = 0; // stock limit per recipe line, in items of the line's scale
    std::optional<Good> output;
    std::int64_t outputCapacity = 0; // finished goods that may wait before work stops
    std::int64_t workTicks = 0;
    std::int64_t restTicks = 0;
    std::int64_t workRadius = 0;      // tiles; 0 for work done inside
    std::int64_t territoryRadius = 0; // tiles of land claimed once built; 0 claims none
    bool isStorage = false;
    bool playerBuildable = true;
    bool craftVisible = true;
    Activity craftActivity = Activity::hammer;
    std::string craftVerb;
    std::vector<Ingredient> recipe;
    std::optional<Good> requires_; // the equipment a worker must be given before the building is staffed
    std::int64_t mineRadius = 2;   // tiles searched for deposits
    std::vector<Good> outputChoices;
    std::int64_t housing = 0;
    std::int64_t outputPerCycle = 1;

    // The goods the building can make: its choices, else its one output, else none.
    std::vector<Good> outputs() const;
    // The same goods, read in place.
    std::span<const Good> outputGoods() const;
    // The goods of every recipe line in recipe order (a good in two lines is listed twice).
    std::vector<Good> acceptedInputs() const;
    // The good is among them.
    bool acceptsInput(Good good) const;
    // One step per good of the cost.
    std::int64_t constructionSteps() const;
    // Whether a player may set a work rate: staffed food producers, the apiary and the sheepfold.
    bool supportsWorkRate() const;
};

} // namespace om
