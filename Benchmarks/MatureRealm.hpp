// A mature realm for benchmarks of the AI: the middle-game estate of Support/MidGameMatch.hpp around one
// hall on a flat meadow, stepped a while, saved once and loaded fresh where a benchmark needs it.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/MidGameMatch.hpp"

namespace om::bench {

inline const WorldState& matureRealm() {
    static const WorldState saved = [] {
        auto sim = test::flatMeadowRealm(120, 100, {60, 52}, 17);
        test::midgame::buildEstate(*sim);
        sim->run(1200);
        return sim->saveState();
    }();
    return saved;
}

} // namespace om::bench
