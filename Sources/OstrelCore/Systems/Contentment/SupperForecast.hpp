// SupperForecast: the free meals in store against what the settlers eat a minute at today's
// rations, and the line that words it.
#pragma once

#include "OstrelCore/Systems/Contentment/Rations.hpp"

#include <cstdint>
#include <string>

namespace om {

struct SupperForecast {
    std::int64_t meals = 0;      // whole meals: a food item each, a fruit half a meal
    std::int64_t population = 0; // the settlers who eat
    Rations rations = Rations::normal;
    double perMinute = 0; // meals eaten a minute

    // "12 meals · 30 settlers eat 2.0/min · lasts about 6 min if nothing more is made", or the line for
    // no food issued or no food in store.
    std::string summary() const;
    // The same text written into `into`, whose storage serves again.
    void summary(std::string& into) const;

    friend bool operator==(const SupperForecast&, const SupperForecast&) = default;
};

} // namespace om
