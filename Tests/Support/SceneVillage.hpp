// A village for scene pictures and benchmarks: a generated standard map with one AI rival, the preplanned
// opening staked out around the hall and the match run for a while, so that roads, building sites,
// finished buildings and settlers at work stand around the hall.
#pragma once

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstdint>
#include <memory>

namespace om::test {

inline std::unique_ptr<Simulation> sceneVillage(std::int64_t ticks, std::uint64_t seed = 4242,
                                                MapSize size = MapSize::standard) {
    auto sim = Simulation::newGame(seed, size, RivalDifficulty::steady, false);
    AutoPlanner::setupDemo(*sim, true);
    sim->run(ticks);
    return sim;
}

} // namespace om::test
