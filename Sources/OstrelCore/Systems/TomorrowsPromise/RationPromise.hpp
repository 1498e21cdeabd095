// RationPromise: a promise of at least a ration level from one dawn to the next, pending until
// it starts and running until it ends; and the levels that can be promised.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace om {

struct RationPromise {
    Rations level = Rations::normal;
    std::int64_t madeTick = 0;
    std::int64_t startTick = 0;               // the dawn it starts at
    std::int64_t endTick = 0;                 // the dawn after
    std::optional<std::int64_t> hungryChecks; // contentment periods in a row that found the stores empty

    // Not yet started at this tick.
    bool isPending(std::int64_t tick) const { return tick < startTick; }

    friend bool operator==(const RationPromise&, const RationPromise&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("level", &RationPromise::level),
                            json::field("madeTick", &RationPromise::madeTick),
                            json::field("startTick", &RationPromise::startTick),
                            json::field("endTick", &RationPromise::endTick),
                            json::field("hungryChecks", &RationPromise::hungryChecks)};
    }
};

namespace TomorrowsPromise {

// The levels that can be promised, in this order.
inline constexpr std::array<Rations, 2> levels{Rations::normal, Rations::extra};
// The contentment a kept promise adds, and a broken one takes, for a day.
inline constexpr double mood = 4.0;

} // namespace TomorrowsPromise
} // namespace om
