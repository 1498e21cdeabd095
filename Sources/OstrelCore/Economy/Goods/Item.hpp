// Item: one unit of goods that exists in a realm, with where it is, where it goes and a short
// dated history for the inspector.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

// One dated line of an item's history.
struct ItemEvent {
    std::int64_t tick = 0;
    std::string text;

    friend bool operator==(const ItemEvent&, const ItemEvent&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("tick", &ItemEvent::tick), json::field("text", &ItemEvent::text)};
    }
};

struct Item {
    static constexpr std::size_t historyLimit = 14;

    std::int64_t id = 0;
    Good good = Good::log;
    std::optional<std::int64_t> origin; // the building that produced it
    std::int64_t createdTick = 0;
    ItemLocation location;
    std::optional<std::int64_t> destination; // the building it is on its way to
    std::optional<std::string> reason;       // the last reason given for its destination
    std::int64_t priorityScore = 0;          // the score of the demand it serves
    std::uint8_t purpose = 0;                // 1 when assigned to a construction demand
    std::optional<std::int64_t> nextSegment; // the road to take next from its flag
    std::optional<std::int64_t> claimedBy;   // the carrier who will pick it up
    std::int64_t sinceTick = 0;              // when its location last changed
    std::optional<std::int64_t> flagSince;   // when it was last set down at a flag
    std::int64_t hops = 0;                   // how many times it was set down at a flag
    std::vector<ItemEvent> history;          // the newest events, oldest first

    // Appends an event, keeping only the newest 14; once the history is full, the oldest event's text
    // storage serves for the new one.
    void log(std::int64_t tick, std::string_view text);
    // Gives the reason for its destination, in the reason's own storage where it fits.
    void setReason(std::string_view text);
    // How often `log` and `setReason` on the calling thread have taken new heap storage (a history's
    // room, a longer text): the only allocations a steady tick may make besides new goods.
    static std::int64_t textStorageTaken();
    // Handed to re-routing after waiting too long at a flag, and not set down at a flag since.
    bool timedOut() const { return sinceTick < flagSince.value_or(0); }

    friend bool operator==(const Item&, const Item&) = default;

    static constexpr auto jsonFields() {
        using json::field;
        return json::Fields{field("id", &Item::id),
                            field("good", &Item::good),
                            field("origin", &Item::origin),
                            field("createdTick", &Item::createdTick),
                            field("location", &Item::location),
                            field("destination", &Item::destination),
                            field("reason", &Item::reason),
                            field("priorityScore", &Item::priorityScore),
                            field("purpose", &Item::purpose),
                            field("nextSegment", &Item::nextSegment),
                            field("claimedBy", &Item::claimedBy),
                            field("sinceTick", &Item::sinceTick),
                            field("flagSince", &Item::flagSince),
                            field("hops", &Item::hops),
                            field("history", &Item::history)};
    }
};

} // namespace om
