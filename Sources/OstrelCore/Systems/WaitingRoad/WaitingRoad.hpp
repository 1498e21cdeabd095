// WaitingRoad: the records that explain goods which do not move: a stuck shipment with its cause,
// and the jam advice for one flag with its optional one-click fix.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace om {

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

} // namespace om
