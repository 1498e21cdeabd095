// BuildingType: the 53 kinds of building in their one fixed order (the order of the build menus),
// saved by case name, with the two flags the rules ask of a type.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class BuildingType : std::uint8_t {
    ostrelHall,
    storehouse,
    cottage,
    longhouse,
    watchtower,
    woodcutter,
    forester,
    sawmill,
    quarry,
    farm,
    windmill,
    bakery,
    fishery,
    pigFarm,
    butcher,
    cattlePasture,
    dairy,
    coalMine,
    ironMine,
    goldMine,
    graniteMine,
    smelter,
    goldsmith,
    toolmaker,
    weaponsmith,
    clayPit,
    brickKiln,
    potter,
    charcoalBurner,
    apiary,
    meadery,
    sheepfold,
    weaver,
    villageGreen,
    orchard,
    cidery,
    paver,
    tavern,
    shrine,
    garden,
    well,
    statue,
    masonry,
    hunterCamp,
    brewery,
    bowyer,
    leatherworks,
    barracks,
    roadwatchLodge,
    ostrelwardKeep,
    donkeyFarm,
    tradePost,
    shipwright,
};

template <>
struct EnumTraits<BuildingType> {
    static constexpr auto names = std::to_array<std::string_view>({
        "ostrelHall",     "storehouse",     "cottage",     "longhouse",     "watchtower",     "woodcutter",
        "forester",       "sawmill",        "quarry",      "farm",          "windmill",       "bakery",
        "fishery",        "pigFarm",        "butcher",     "cattlePasture", "dairy",          "coalMine",
        "ironMine",       "goldMine",       "graniteMine", "smelter",       "goldsmith",      "toolmaker",
        "weaponsmith",    "clayPit",        "brickKiln",   "potter",        "charcoalBurner", "apiary",
        "meadery",        "sheepfold",      "weaver",      "villageGreen",  "orchard",        "cidery",
        "paver",          "tavern",         "shrine",      "garden",        "well",           "statue",
        "masonry",        "hunterCamp",     "brewery",     "bowyer",        "leatherworks",   "barracks",
        "roadwatchLodge", "ostrelwardKeep", "donkeyFarm",  "tradePost",     "shipwright",
    });
};

// The saved name (the case name).
constexpr std::string_view rawValue(BuildingType t) { return caseName(t); }

// True for the coal, iron, gold and granite mines.
constexpr bool isMine(BuildingType t) {
    return t == BuildingType::coalMine || t == BuildingType::ironMine || t == BuildingType::goldMine ||
           t == BuildingType::graniteMine;
}

// True for the pig farm, the cattle pasture and the sheepfold.
constexpr bool keepsLivestock(BuildingType t) {
    return t == BuildingType::pigFarm || t == BuildingType::cattlePasture || t == BuildingType::sheepfold;
}

} // namespace om
