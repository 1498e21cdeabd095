// Two realms at war on a large flat meadow: the player's Oakmere (seat 0, idle, three swordsmen standing
// guard at its hall) and the bold AI rival Fernhollow (seat 1, four swordsmen and four archers at home),
// their halls 40 tiles apart, so that each owns only the land round its hall and has seen only that and a
// little more: twenty unseen tiles lie between them, within a sortie's reach, and the rival must scout to
// find the player. Every soldier has drunk for ten days.
#pragma once

#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"
#include "Support/FlatMeadow.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace om::test {

inline constexpr std::int64_t scoutingSide = 192; // a large map
inline constexpr Tile scoutingPlayerHall{76, 96};
inline constexpr Tile scoutingRivalHall{116, 96};

struct ScoutingMatch {
    std::unique_ptr<Simulation> world;
    Simulation* rival = nullptr;
};

// A realm on the meadow that owns and has seen only what its hall claims and reveals.
inline std::unique_ptr<Simulation> scoutingRealm(Tile hall) {
    auto sim = flatMeadowRealm(scoutingSide, scoutingSide, hall, 11);
    sim->state.owned.assign(sim->state.tileCount(), false);
    sim->state.explored.assign(sim->state.tileCount(), false);
    sim->state.exploredCount = 0;
    TerritorySystem::recompute(*sim);
    return sim;
}

inline ScoutingMatch scoutingMatch() {
    ScoutingMatch m;
    m.world = scoutingRealm(scoutingPlayerHall);
    auto rival = scoutingRealm(scoutingRivalHall);
    m.world->state.realm =
        RealmInfo{"Oakmere", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    rival->state.realm =
        RealmInfo{"Fernhollow", true, RivalDifficulty::bold, std::nullopt, std::nullopt, std::nullopt};
    m.rival = rival.get();
    std::vector<std::unique_ptr<Simulation>> rivals;
    rivals.push_back(std::move(rival));
    Frontier::attach(*m.world, std::move(rivals));
    m.world->setFrontierState(0, FrontierState("Fernhollow", RivalDifficulty::bold));
    for (std::int64_t k = 0; k < 3; ++k)
        m.world->debugSpawnSoldier(Profession::swordsman, scoutingPlayerHall + Tile{k - 1, 3}, 0);
    const Profession kinds[] = {Profession::swordsman, Profession::archer};
    for (std::int64_t k = 0; k < 8; ++k)
        m.rival->debugSpawnSoldier(kinds[k % 2], scoutingRivalHall + Tile{k % 4 - 2, 3 + k / 4}, 0);
    // No barracks pours for them: they drank their fill before the match and stay fit for ten days.
    for (Simulation* realm : {m.world.get(), m.rival})
        for (const std::int64_t id : realm->soldierIDs())
            realm->state.workers.modify(id,
                                        [](Worker& w) { w.soldier->beerDue = 10 * Simulation::dayTicks; });
    return m;
}

} // namespace om::test
