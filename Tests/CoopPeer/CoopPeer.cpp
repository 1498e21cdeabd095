// The guest of a co-op match in a process of its own, for the two-process loopback tests: joins the host
// at 127.0.0.1, plays the turns it is told with its own orders, and writes how the match ended.
//   OstrelCoopPeer PORT TURNS MODE RESULT-FILE
// MODE: "orders" gives orders through the match, "quiet" gives none, "perturb" changes its world at
// turn 25; with the prefix "oneTick-" the guest does not offer streamed turns. The result file gets
// "ok TICK FINGERPRINT LEDGER-DIGEST" or "failed TEXT".
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/CoopMatch.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: OstrelCoopPeer PORT TURNS MODE RESULT-FILE\n");
        return 2;
    }
    const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
    const std::int64_t turns = std::atoll(argv[2]);
    std::string mode = argv[3];
    const bool streamed = !mode.starts_with("oneTick-");
    if (!streamed) mode = mode.substr(8);
    std::ofstream result(argv[4], std::ios::binary);
    std::shared_ptr<om::HostJoin::Lockstep> match;
    try {
        match = om::HostJoin::joinMatch(om::TcpNetwork::shared(), "127.0.0.1", port, "Guest", streamed);
        for (std::int64_t t = 0; t < turns; ++t) {
            if (mode == "orders" && t % 4 == 1) match->order(om::test::coopOrder(t));
            if (mode == "perturb" && t == 25) om::test::perturb(match->sim());
            match->step();
        }
        result << om::test::matchSummary(match->sim()) << '\n';
    } catch (const om::HostJoin::Failure& f) {
        result << "failed " << f.text() << '\n';
    } catch (const std::exception& e) {
        result << "failed " << e.what() << '\n';
    }
    if (match) match->close();
    return 0;
}
