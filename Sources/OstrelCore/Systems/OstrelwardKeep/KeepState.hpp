// KeepState: the supply record of the Ostrelward Keep: the next meal due, the grace before its
// garrison leaves, whether service has stopped, and the meals eaten so far.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <optional>

namespace om {

struct KeepState {
    std::optional<std::int64_t> mealDue;
    std::optional<std::int64_t> graceUntil;
    std::optional<bool> stopped;
    std::optional<std::int64_t> mealsEaten;

    friend bool operator==(const KeepState&, const KeepState&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{
            json::field("mealDue", &KeepState::mealDue), json::field("graceUntil", &KeepState::graceUntil),
            json::field("stopped", &KeepState::stopped), json::field("mealsEaten", &KeepState::mealsEaten)};
    }
};

} // namespace om
