// The one-shot exchange of a single seat order between two processes.
#include "OstrelCore/Coop/HostJoin/OneShot.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::HostJoin {

namespace {

// Closes the connection when the exchange leaves, in success and failure alike.
struct Closing {
    Connection& connection;
    ~Closing() { connection.close(); }
};

} // namespace

std::unique_ptr<Simulation> host(const GameRules& rules, Listener& listener) {
    checkSeats(rules);
    Connection peer(listener.acceptOne());
    const Closing closing{peer};
    peer.setSendTimeout(sendTimeout);
    peer.setReadTimeout(peerTimeout);
    peer.send(HelloMsg{Hello{rules, hostSeat, joinSeat, false, std::nullopt, std::nullopt, std::nullopt}});
    auto world = Simulation::newGame(rules, false);
    const Message message = peer.receive();
    const auto* order = std::get_if<SeatOrderMsg>(&message);
    if (!order) throw Failure::unexpected("expected a seat order");
    const SeatOrder& o = order->order;
    // The order is taken as it arrived: its text is never run here, only awaited in the ledger.
    if (o.seat == joinSeat && world->enqueue(o)) {
        for (std::int64_t i = 0; i < maxWaitTicks; ++i) {
            const auto& ledger = world->state.seatOrders;
            if (ledger && std::find(ledger->begin(), ledger->end(), o) != ledger->end()) continue;
            world->step();
        }
    }
    peer.send(AppliedMsg{world->state.seatOrders.value_or(std::vector<SeatOrder>{})});
    return world;
}

JoinResult join(Network& network, std::string_view hostAddress, std::uint16_t port, std::string_view text,
                std::int64_t tick) {
    Connection peer(network.connect(hostAddress, port));
    const Closing closing{peer};
    peer.setSendTimeout(sendTimeout);
    peer.setReadTimeout(peerTimeout);
    const Message first = peer.receive();
    const auto* hello = std::get_if<HelloMsg>(&first);
    if (!hello) throw Failure::unexpected("expected hello");
    checkSeats(hello->hello.rules);
    JoinResult result;
    result.hello = hello->hello;
    result.sim = Simulation::newGame(result.hello.rules, false);
    const auto cleaned = PlayerName::clean(text, SeatOrder::maxText);
    if (!cleaned) throw Failure::unexpected("blank order");
    peer.send(SeatOrderMsg{SeatOrder{result.hello.joinSeat, tick, 0, *cleaned}});
    const Message answer = peer.receive();
    const auto* applied = std::get_if<AppliedMsg>(&answer);
    if (!applied) throw Failure::unexpected("expected applied");
    result.applied = applied->orders;
    return result;
}

} // namespace om::HostJoin
