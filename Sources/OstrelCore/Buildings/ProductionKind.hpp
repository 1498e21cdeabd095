// ProductionKind: how a building produces: gathering a kind of plant or rock, mining a kind of
// deposit, or one of the kinds without payload. Static data only, never saved.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

struct ProductionKind {
    enum class Case : std::uint8_t {
        gather,
        mine,
        plant,
        farm,
        fish,
        clay,
        apiary,
        orchard,
        workshop,
        pasture,
        paving,
        walling,
        tavern,
        festival,
        hunt,
        barracks,
        lodge,
        stable,
        none,
    };

    Case kind = Case::none;
    FloraKind flora = FloraKind::none;       // what is cut, for gather
    DepositKind deposit = DepositKind::none; // what is dug, for mine

    static constexpr ProductionKind gather(FloraKind what) { return {Case::gather, what, DepositKind::none}; }
    static constexpr ProductionKind mine(DepositKind what) { return {Case::mine, FloraKind::none, what}; }
    // A kind without payload (not gather or mine).
    static constexpr ProductionKind of(Case c) { return {c, FloraKind::none, DepositKind::none}; }

    // Whether the kind makes goods of its own: gather, mine, farm, fish, clay, apiary, orchard, workshop
    // and pasture.
    constexpr bool isProducer() const {
        switch (kind) {
        case Case::gather:
        case Case::mine:
        case Case::farm:
        case Case::fish:
        case Case::clay:
        case Case::apiary:
        case Case::orchard:
        case Case::workshop:
        case Case::pasture:
            return true;
        default:
            return false;
        }
    }

    friend constexpr bool operator==(const ProductionKind&, const ProductionKind&) = default;
};

template <>
struct EnumTraits<ProductionKind::Case> {
    static constexpr auto names = std::to_array<std::string_view>({
        "gather",  "mine",     "plant",   "farm",   "fish",    "clay",   "apiary",
        "orchard", "workshop", "pasture", "paving", "walling", "tavern", "festival",
        "hunt",    "barracks", "lodge",   "stable", "none",
    });
};

} // namespace om
