// Two realms of one match on the same flat meadow: a world realm played by a person (Oakmere, seat 0)
// and an AI rival (Fernhollow, seat 1), each owning the half of the map its hall stands in.
#pragma once

#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace om::test {

struct TwoRealmMatch {
    std::unique_ptr<Simulation> world;
    Simulation* rival = nullptr;
};

// The world owns the columns west of the middle, the rival the rest; the world keeps a fresh front
// against the rival. With `diplomacy` the match keeps relations (all at peace).
inline TwoRealmMatch twoRealmMatch(std::int64_t width, std::int64_t height, Tile hallA, Tile hallB,
                                   bool diplomacy = false) {
    TwoRealmMatch m;
    m.world = flatMeadowRealm(width, height, hallA, 11);
    auto rival = flatMeadowRealm(width, height, hallB, 11);
    for (std::size_t i = 0; i < m.world->state.tileCount(); ++i) {
        const bool west = m.world->state.terrain.tile(static_cast<std::int64_t>(i)).x < width / 2;
        m.world->state.owned[i] = west;
        rival->state.owned[i] = !west;
    }
    m.world->state.realm =
        RealmInfo{"Oakmere", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    rival->state.realm =
        RealmInfo{"Fernhollow", true, RivalDifficulty::steady, std::nullopt, std::nullopt, std::nullopt};
    if (diplomacy) m.world->state.diplomacy = DiplomacyState{};
    m.rival = rival.get();
    std::vector<std::unique_ptr<Simulation>> rivals;
    rivals.push_back(std::move(rival));
    Frontier::attach(*m.world, std::move(rivals));
    m.world->setFrontierState(0, FrontierState("Fernhollow", RivalDifficulty::steady));
    return m;
}

} // namespace om::test
