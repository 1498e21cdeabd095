// PromiseOutcome: how the last rations promise ended, kept or broken and why, reported for a
// day after it was decided.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace om {

struct PromiseOutcome {
    Rations level = Rations::normal;
    std::int64_t day = 0; // the game day the promise ran, from 1
    bool kept = false;
    std::int64_t tick = 0;            // when it was decided
    std::int64_t untilTick = 0;       // reported until this tick
    std::optional<std::string> cause; // why a broken promise broke

    // Still reported at this tick.
    bool isRecent(std::int64_t now) const { return now < untilTick; }

    friend bool operator==(const PromiseOutcome&, const PromiseOutcome&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("level", &PromiseOutcome::level),
                            json::field("day", &PromiseOutcome::day),
                            json::field("kept", &PromiseOutcome::kept),
                            json::field("tick", &PromiseOutcome::tick),
                            json::field("untilTick", &PromiseOutcome::untilTick),
                            json::field("cause", &PromiseOutcome::cause)};
    }
};

} // namespace om
