// The one-shot host and join: two processes exchange and confirm a single seat order without a running
// match (the host sends the hello, the guest one order, the host its ledger once the order stands in it).
#pragma once

#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace om {
class Simulation;
}

namespace om::HostJoin {

struct JoinResult {
    std::unique_ptr<Simulation> sim; // the guest's new world, never stepped
    Hello hello;
    std::vector<SeatOrder> applied;
};

// Accepts one guest, sends the hello, steps a new world until the guest's order stands in its ledger (at
// most maxWaitTicks steps) and answers with the ledger. Returns the host's world.
std::unique_ptr<Simulation> host(const GameRules& rules, Listener& listener);
// Connects, reads the hello, sends one order for `tick` and returns what the host applied.
JoinResult join(Network& network, std::string_view host, std::uint16_t port, std::string_view text,
                std::int64_t tick);

} // namespace om::HostJoin
