// MatchView: a realm's trade roads as the trade panel lists them (its own roads, partners' roads that end
// in the realm and partners' offers awaiting its answer), why a road cannot be laid from a post now, and
// the panel's fixed labels. Every query reads the match; none changes it.
#pragma once

#include "OstrelCore/Economy/Trade/TradeBoard.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om::MatchView {

// The trade panel's fixed labels.
namespace TradeLabels {
using TradeBoard::accept;
using TradeBoard::close;
using TradeBoard::decline;
using TradeBoard::empty;
using TradeBoard::hint;
using TradeBoard::open;
using TradeBoard::pause;
using TradeBoard::resume;
using TradeBoard::show;
using TradeBoard::title;
} // namespace TradeLabels

// The panel's rows written into `into`, whose storage serves again: the realm's own roads in the order
// they were laid, then partners' roads ending here, then their open offers.
inline void tradeRoads(const Simulation& sim, std::vector<TradeRoadRow>& into) {
    TradeBoard::rows(sim, into);
}
// Why a road from the post to the partner's seat is refused now (the first check that refuses), or none.
inline std::optional<std::string> tradeRoadBlocker(const Simulation& sim, std::int64_t post,
                                                   std::int64_t realm) {
    return TradeBoard::blocker(sim, post, realm);
}

} // namespace om::MatchView
