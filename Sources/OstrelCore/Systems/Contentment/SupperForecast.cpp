// The wording of the supper forecast.
#include "OstrelCore/Systems/Contentment/SupperForecast.hpp"

#include <charconv>
#include <cmath>

namespace om {
namespace {

// The number with one decimal, as "%.1f" writes it in the C locale, appended to `into`.
std::string& appendOneDecimal(std::string& into, double value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (error != std::errc{}) return into.append("0.0");
    return into.append(buffer, end);
}

std::string& appendMeals(std::string& into, std::int64_t meals) {
    return into.append(std::to_string(meals)).append(meals == 1 ? " meal" : " meals");
}

} // namespace

std::string SupperForecast::summary() const {
    std::string text;
    summary(text);
    return text;
}

void SupperForecast::summary(std::string& into) const {
    into.clear();
    if (!(perMinute > 0)) {
        appendMeals(into.append("Food is not being issued — "), meals).append(" stay in store");
        return;
    }
    if (meals == 0) {
        into.append("No free food in store — ").append(std::to_string(population)).append(" settlers need ");
        appendOneDecimal(into, perMinute).append(" a minute");
        return;
    }
    const double minutes = static_cast<double>(meals) / perMinute;
    appendMeals(into, meals).append(" · ").append(std::to_string(population)).append(" settlers eat ");
    appendOneDecimal(into, perMinute).append("/min · lasts ");
    if (minutes < 1)
        into.append("under a minute");
    else
        into.append("about ").append(std::to_string(std::llround(minutes))).append(" min");
    into.append(" if nothing more is made");
}

} // namespace om
