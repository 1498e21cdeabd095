// WaitingRoad: the records that explain goods which do not move (a stuck shipment with its cause,
// and the jam advice for one flag with its optional one-click fix) and the queries that find them.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace om {

class RouteReader;
class Simulation;
struct Item;
struct RoadNode;

struct StuckShipment {
    // Why a good does not move.
    struct Cause {
        enum class Kind : std::uint8_t {
            noCarrier, // the road it needs has no carrier (`id` the road, 0 when the flag has none)
            queueFull, // the next flag is full (`id` that flag)
            noWay      // no road leads on toward the destination
        };
        Kind kind = Kind::noWay;
        std::int64_t id = 0;

        static Cause noCarrier(std::int64_t segment) { return {Kind::noCarrier, segment}; }
        static Cause queueFull(std::int64_t node) { return {Kind::queueFull, node}; }
        static Cause noWay() { return {Kind::noWay, 0}; }

        friend bool operator==(const Cause&, const Cause&) = default;
    };

    std::int64_t node = 0; // the flag the good lies at
    std::int64_t item = 0;
    Good good = Good::log;
    std::int64_t waited = 0; // ticks since the good's sinceTick
    Cause cause;
    std::string text; // the explanation shown to the player

    friend bool operator==(const StuckShipment&, const StuckShipment&) = default;
};

// Jam advice for one flag.
struct FlagJam {
    // The flag or road the advice is about.
    struct Link {
        enum class Kind : std::uint8_t { node, segment };
        Kind kind = Kind::node;
        std::int64_t id = 0;

        static Link node(std::int64_t flag) { return {Kind::node, flag}; }
        static Link segment(std::int64_t road) { return {Kind::segment, road}; }

        friend bool operator==(const Link&, const Link&) = default;
    };

    // The player's orders a fix button may issue.
    struct CycleOneWay {
        std::int64_t segment = 0;
        friend bool operator==(const CycleOneWay&, const CycleOneWay&) = default;
    };
    struct OrderRoadUpgrade {
        std::int64_t segment = 0;
        bool on = true;
        friend bool operator==(const OrderRoadUpgrade&, const OrderRoadUpgrade&) = default;
    };
    struct Waypost {
        Tile tile;
        friend bool operator==(const Waypost&, const Waypost&) = default;
    };
    using Fix = std::variant<CycleOneWay, OrderRoadUpgrade, Waypost>;

    std::int64_t node = 0;
    std::string text;
    std::optional<Link> link;
    std::optional<std::string> fixLabel; // a label without a fix is a button that only shows the link
    std::optional<Fix> fix;

    friend bool operator==(const FlagJam&, const FlagJam&) = default;
};

namespace WaitingRoad {

// A good counts as stuck after this many ticks at a flag.
inline constexpr std::int64_t stuckAfterTicks = 240;
// A flag holding this many goods or more can be jammed.
inline constexpr std::int64_t jamPile = 6;

// Why a good lying at a flag does not move, with the text shown; none when it is not blocked. Asked by
// readers of the match: the routes come from their own RouteReader.
std::optional<std::pair<StuckShipment::Cause, std::string>>
blocker(const Simulation& sim, RouteReader& routes, const Item& item, const RoadNode& node);
// At most `limit` blocked goods that waited at least `minWait` ticks, one per flag, longest wait first.
std::vector<StuckShipment> waitingRoad(const Simulation& sim, RouteReader& routes, std::int64_t limit,
                                       std::int64_t minWait);
// Advice for a flag whose goods do not move; none when nothing is stuck there. Without texts, the
// advice's text and fix label are left empty (for callers that only act on its link and fix).
std::optional<FlagJam> flagJam(Simulation& sim, std::int64_t flag, bool withTexts = true);
// The advice with its texts for a reader of the match, the routes asked of its own RouteReader.
std::optional<FlagJam> flagJam(const Simulation& sim, RouteReader& routes, std::int64_t flag);
// The flags holding more than 5 goods that have jam advice, ascending (written into `into`).
std::vector<std::int64_t> jammedFlags(Simulation& sim);
void jammedFlags(Simulation& sim, std::vector<std::int64_t>& into);
// The same flags for a reader of the match, the routes asked of its own RouteReader.
void jammedFlags(const Simulation& sim, RouteReader& routes, std::vector<std::int64_t>& into);

} // namespace WaitingRoad
} // namespace om
