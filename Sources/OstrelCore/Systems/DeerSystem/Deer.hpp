// Deer: one deer of the realm's herd: where it stands, where it wanders and how long it grazes.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>

namespace om {

struct Deer {
    std::int64_t id = 0;
    Vec2 pos;
    Vec2 prevPos;
    Vec2 goal;             // where it wanders to
    std::int64_t wait = 0; // ticks it still grazes before moving on

    friend bool operator==(const Deer&, const Deer&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("id", &Deer::id), json::field("pos", &Deer::pos),
                            json::field("prevPos", &Deer::prevPos), json::field("goal", &Deer::goal),
                            json::field("wait", &Deer::wait)};
    }
};

} // namespace om
