// Two realms with trade on: the world realm with a finished trade post on its eastern border and one
// donkey, and a realm to the east played by the AI or by a person.
#pragma once

#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace om::test {

struct TradeMatch {
    std::unique_ptr<Simulation> world;
    std::int64_t post = 0; // the world's finished trade post
};

inline void finishBuilding(Simulation& sim, std::int64_t building) {
    sim.state.buildings.modify(building, [](Building& b) { b.construction.reset(); });
}

// Puts `count` items of the good into the building's inputs.
inline void stockInputs(Simulation& sim, std::int64_t building, Good good, std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t id = sim.createItem(
            good, std::nullopt, ItemLocation::building(building, ItemSlot::input), ItemSource::debug);
        sim.state.buildings.modify(building, [&](Building& b) { b.inputs.push_back(id); });
    }
}

// A finished trade post of the realm at the trade flag nearest to `toward`.
inline std::int64_t borderPost(Simulation& sim, Tile toward) {
    const std::vector<Tile> sites = sim.tradeFlagSites(toward);
    EXPECT_FALSE(sites.empty());
    const auto flag = TradeSystem::plantFlag(sim, sites.front());
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(flag));
    const std::int64_t post = *sim.placeTradePost(std::get<std::int64_t>(flag), false);
    finishBuilding(sim, post);
    return post;
}

// The east realm is played by a person with `person`; the goods' ledgers are kept; diplomacy with
// `diplomacy`.
inline TradeMatch tradeMatch(bool person = false, bool diplomacy = false) {
    MeadowMatchRules rules;
    rules.trade = true;
    rules.ledger = true;
    rules.diplomacy = diplomacy;
    TradeMatch m;
    m.world = meadowMatch(
        rules,
        {MeadowSeat{{34, 16}, person ? std::nullopt : std::optional(RivalDifficulty::steady), person}});
    Simulation& w = *m.world;
    m.post = borderPost(w, w.rivals[0]->hall()->tile);
    w.state.donkeyPool = 1;
    return m;
}

} // namespace om::test
