// SeatOrder: one player command of a co-op match, stamped with the seat that gave it, the world
// tick it applies at and that seat's running number.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace om {

class Simulation;

struct SeatOrder {
    // The default text limit of a validated order, in characters.
    static constexpr std::int64_t maxText = 40;

    std::int64_t seat = 0; // 0 the host, 1 the guest
    std::int64_t tick = 0; // the world tick it applies at
    std::int64_t seq = 0;  // the seat's running number, from 0
    std::string text;      // the command's JSON text

    // An order whose text is cleaned as player names are, cut to `limit` characters; none when
    // nothing is left of the text.
    static std::optional<SeatOrder> make(std::int64_t seat, std::int64_t tick, std::int64_t seq,
                                         std::string_view text, std::int64_t limit = maxText);

    // Whether two records are the same order: equal seat, tick and number, whatever their texts.
    bool sameOrder(const SeatOrder& other) const {
        return seat == other.seat && tick == other.tick && seq == other.seq;
    }

    // Moves the orders due at this tick from the world's pending list into its ledger, by seat and
    // then by number.
    static void applyDue(Simulation& world);

    friend bool operator==(const SeatOrder&, const SeatOrder&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("seat", &SeatOrder::seat), json::field("tick", &SeatOrder::tick),
                            json::field("seq", &SeatOrder::seq), json::field("text", &SeatOrder::text)};
    }
};

} // namespace om
