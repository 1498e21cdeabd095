// The wording of the supper forecast.
#include "OstrelCore/Systems/Contentment/SupperForecast.hpp"

#include <charconv>
#include <cmath>

namespace om {
namespace {

// The number with one decimal, as "%.1f" writes it in the C locale.
std::string oneDecimal(double value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (error != std::errc{}) return "0.0";
    return std::string(buffer, end);
}

std::string mealsText(std::int64_t meals) {
    return std::to_string(meals) + (meals == 1 ? " meal" : " meals");
}

} // namespace

std::string SupperForecast::summary() const {
    if (!(perMinute > 0)) return "Food is not being issued — " + mealsText(meals) + " stay in store";
    if (meals == 0)
        return "No free food in store — " + std::to_string(population) + " settlers need " +
               oneDecimal(perMinute) + " a minute";
    const double minutes = static_cast<double>(meals) / perMinute;
    const std::string lasts =
        minutes < 1 ? "under a minute" : "about " + std::to_string(std::llround(minutes)) + " min";
    return mealsText(meals) + " · " + std::to_string(population) + " settlers eat " + oneDecimal(perMinute) +
           "/min · lasts " + lasts + " if nothing more is made";
}

} // namespace om
