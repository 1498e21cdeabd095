// LodgeState: the supply record of a roadwatch lodge: the next meal due, the grace before its
// soldiers leave, whether service has stopped, and the meals served so far.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <optional>

namespace om {

struct LodgeState {
    std::optional<std::int64_t> mealDue;
    std::optional<std::int64_t> graceUntil;
    std::optional<bool> stopped;
    std::optional<std::int64_t> mealsServed;

    friend bool operator==(const LodgeState&, const LodgeState&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("mealDue", &LodgeState::mealDue),
                            json::field("graceUntil", &LodgeState::graceUntil),
                            json::field("stopped", &LodgeState::stopped),
                            json::field("mealsServed", &LodgeState::mealsServed)};
    }
};

} // namespace om
