// The news of a meeting: the names the two sides go by in each other's lines, and a line pair
// written for both sides of a front.
#pragma once

#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"

#include <cstdint>
#include <string>

namespace om::Frontier {

// Side A's name in the lines of a meeting: its realm's name, or "them" without a realm record.
inline std::string nameOfA(const Simulation& a) { return a.state.realm ? a.state.realm->name : "them"; }
// The name of one side of a meeting: A's own name, or the record's rival name for B.
inline std::string sideName(const Sides& sims, const FrontierState& fs, std::int64_t side) {
    return side == 0 ? nameOfA(*sims[0]) : fs.rivalName;
}
// A line pair: `mine` for the realm on side `side`, `theirs` for the other; A's line goes into the
// record's notes and B's into its mirrored lines.
inline void notePair(FrontierState& fs, std::int64_t tick, std::int64_t side, std::string mine,
                     bool mineAlarm, std::string theirs, bool theirsAlarm) {
    if (side == 0)
        fs.note(tick, std::move(mine), mineAlarm, std::move(theirs), theirsAlarm);
    else
        fs.note(tick, std::move(theirs), theirsAlarm, std::move(mine), mineAlarm);
}

} // namespace om::Frontier
