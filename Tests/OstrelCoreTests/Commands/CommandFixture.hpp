// Realms for the command tests: a meadow realm with every chapter open, and running an order as its
// own world's seat 0.
#pragma once

#include "../Simulation/RealmFixture.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

// The meadow realm of the simulation tests, with the chapter cleared so that every type may be built.
inline std::unique_ptr<Simulation> openRealm(std::int64_t width = 32, std::int64_t height = 32,
                                             Tile hall = {8, 8}) {
    auto sim = meadowRealm(width, height, hall);
    sim->state.chapter.reset();
    return sim;
}

inline PlayerCommand::Outcome runOrder(Simulation& sim, const PlayerCommand& order) {
    return order.run(sim, 0, sim);
}

} // namespace om::test
