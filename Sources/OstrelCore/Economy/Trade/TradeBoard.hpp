// TradeBoard: a realm's trade roads as the trade panel lists them (its own roads, partners' roads that
// end in the realm and partners' offers awaiting its answer), why a road cannot be laid from a post now,
// and the panel's fixed labels. Read only.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class Simulation;

// One row of the trade panel, ready to display; `send` and `receive` are seen from the realm that lists
// it (what leaves it and what comes in).
struct TradeRoadRow {
    enum class Kind : std::uint8_t { own, incoming, offer };

    Kind kind = Kind::own;
    std::int64_t id = 0;    // the road's id in the realm that laid it
    std::int64_t realm = 0; // the partner's seat
    std::string title;
    std::optional<Good> send;
    std::optional<Good> receive;
    std::string deal;
    std::optional<std::string> rate;
    std::string status;
    std::int64_t trips = 0;
    std::vector<std::string> recent; // the remembered trips, newest first
    bool paused = false;
    bool atHome = true;               // the rider is at the post
    std::optional<std::int64_t> post; // the trade post at this realm's end
    std::vector<Tile> path;
};

namespace TradeBoard {

inline constexpr std::string_view title = "Trade roads";
inline constexpr std::string_view hint =
    "Riders swap at fair worth: raw goods 1, worked 2, iron goods 3, arms 4, fine arms 6.";
inline constexpr std::string_view empty =
    "No trade roads yet \u2014 raise a Trade Post at a trade flag on your border, then lay a road from it.";
inline constexpr std::string_view pause = "Pause";
inline constexpr std::string_view resume = "Resume";
inline constexpr std::string_view close = "Close road";
inline constexpr std::string_view show = "Show";
inline constexpr std::string_view accept = "Accept";
inline constexpr std::string_view decline = "Decline";
inline constexpr std::string_view open = "Trade panel";

// The realm's own roads in the order they were laid, then partners' roads ending here, then their open
// offers (each by seat, then in the order they were laid).
std::vector<TradeRoadRow> rows(const Simulation& sim);
// The same rows written into `into`, whose storage serves again; an empty board takes nothing from the heap.
void rows(const Simulation& sim, std::vector<TradeRoadRow>& into);
// The message of the first check that refuses a road from the post to the partner's seat now (trade off,
// no such partner, war, not a finished post, no donkey, a recent refusal), or none. The way over open
// land is not looked for.
std::optional<std::string> blocker(const Simulation& sim, std::int64_t post, std::int64_t realm);

} // namespace TradeBoard
} // namespace om
