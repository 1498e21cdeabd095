// SharedMatch: the mark of a co-op world: the rules its match was started with and the seats of
// host and guest.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/GameRules.hpp"

#include <cstdint>

namespace om {

struct SharedMatch {
    GameRules rules;
    std::int64_t hostSeat = 0;
    std::int64_t joinSeat = 1;

    friend bool operator==(const SharedMatch&, const SharedMatch&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("rules", &SharedMatch::rules),
                            json::field("hostSeat", &SharedMatch::hostSeat),
                            json::field("joinSeat", &SharedMatch::joinSeat)};
    }
};

} // namespace om
