// Profession: the 46 trades of settlers in their fixed order, saved by case name, with their
// display names, plurals and the soldier flags.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace om {

enum class Profession : std::uint8_t {
    carrier,
    builder,
    woodcutter,
    forester,
    sawyer,
    stonecutter,
    porter,
    warden,
    farmer,
    miller,
    baker,
    fisher,
    swineherd,
    butcher,
    geologist,
    miner,
    smelter,
    smith,
    potter,
    collier,
    beekeeper,
    brewer,
    shepherd,
    weaver,
    host,
    paver,
    innkeeper,
    keeper,
    mason,
    orchardist,
    cidermaker,
    cowherd,
    cheesemaker,
    hunter,
    bowyer,
    tanner,
    drillmaster,
    archer,
    swordsman,
    lodgekeeper,
    wellKeeper,
    drover,
    spearman,
    crossbowman,
    ostrelguard,
    shipwright,
};

template <>
struct EnumTraits<Profession> {
    static constexpr auto names = std::to_array<std::string_view>({
        "carrier",   "builder",     "woodcutter",  "forester",   "sawyer",      "stonecutter", "porter",
        "warden",    "farmer",      "miller",      "baker",      "fisher",      "swineherd",   "butcher",
        "geologist", "miner",       "smelter",     "smith",      "potter",      "collier",     "beekeeper",
        "brewer",    "shepherd",    "weaver",      "host",       "paver",       "innkeeper",   "keeper",
        "mason",     "orchardist",  "cidermaker",  "cowherd",    "cheesemaker", "hunter",      "bowyer",
        "tanner",    "drillmaster", "archer",      "swordsman",  "lodgekeeper", "wellKeeper",  "drover",
        "spearman",  "crossbowman", "ostrelguard", "shipwright",
    });
};

// The saved name (the case name).
constexpr std::string_view rawValue(Profession p) { return caseName(p); }
// The display name: "Festival Host" for host, "Leatherworker" for tanner.
std::string_view name(Profession p);
// The lower-case plural: "swordsmen", "festival hosts".
std::string_view plural(Profession p);
// The lower-case name with its article: "an archer", "a swordsman".
std::string one(Profession p);

constexpr bool isSoldier(Profession p) {
    return p == Profession::archer || p == Profession::swordsman || p == Profession::spearman ||
           p == Profession::crossbowman || p == Profession::ostrelguard;
}

constexpr bool isRanged(Profession p) { return p == Profession::archer || p == Profession::crossbowman; }

} // namespace om
