// Co-op fixtures: rules seating two humans on a standard map, the orders a test seat gives, a small
// change to a world that makes its fingerprint differ and a world's summary for comparing two
// machines.
#pragma once

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstdint>
#include <sstream>
#include <string>

namespace om::test {

inline GameRules coopRules(std::uint64_t seed = 7) {
    return GameRules(seed, MapSize::standard, {FactionSlot::human(), FactionSlot::human()});
}

// The order a seat gives at a turn: pace changes and undos, so that both kinds of outcome occur.
inline std::string coopOrder(std::int64_t turn) {
    if (turn % 5 == 0) return R"({"pace":{"_0":)" + std::to_string(turn % 2 == 0 ? 2 : 1) + "}}";
    return R"({"undo":{}})";
}

// Moves the world's first settler a little, so that the world's fingerprint changes.
inline void perturb(Simulation& world) {
    for (const std::int64_t id : world.state.workers.liveIds()) {
        world.state.workers.find(id)->pos.x += 0.25;
        return;
    }
}

// "ok TICK FINGERPRINT LEDGER-DIGEST": what two machines that played alike agree on.
inline std::string matchSummary(const Simulation& world) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    if (world.state.seatOrders) {
        for (const char c : json::encode(*world.state.seatOrders)) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001B3ULL;
        }
    }
    std::ostringstream s;
    s << "ok " << world.state.tick << ' ' << world.fingerprint() << ' ' << h;
    return s.str();
}

} // namespace om::test
