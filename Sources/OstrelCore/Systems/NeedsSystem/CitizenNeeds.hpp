// CitizenNeeds: how well a settler's hunger, rest and cheer are met, each from 0 to 1 (1 = fully met).
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

namespace om {

struct CitizenNeeds {
    double hunger = 1.0;
    double rest = 1.0;
    double cheer = 1.0;

    friend bool operator==(const CitizenNeeds&, const CitizenNeeds&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("hunger", &CitizenNeeds::hunger),
                            json::field("rest", &CitizenNeeds::rest),
                            json::field("cheer", &CitizenNeeds::cheer)};
    }
};

} // namespace om
