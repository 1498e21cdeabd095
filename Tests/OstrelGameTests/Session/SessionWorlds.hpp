// Worlds the game-session and interface tests build their sessions on.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <memory>

namespace om::testing {

// A small single-realm valley, shared by the tests that only need a session to exist.
inline const std::shared_ptr<Simulation>& smallWorld() {
    static const std::shared_ptr<Simulation> sim = std::make_shared<Simulation>(7, 32, 32);
    return sim;
}

// A new one-human game on the standard map, made afresh for each test that changes it.
inline std::shared_ptr<Simulation> standardGame(std::uint64_t seed = 2026) {
    return Simulation::newGame(seed, MapSize::standard, std::nullopt, false);
}

} // namespace om::testing
