// Display names and meal rates of the ration levels.
#include "OstrelCore/Systems/Contentment/Rations.hpp"

namespace om {

std::string_view name(Rations r) {
    switch (r) {
    case Rations::none:
        return "None";
    case Rations::half:
        return "Half";
    case Rations::normal:
        return "Normal";
    case Rations::extra:
        return "Extra";
    }
    return {};
}

double mealsPerMinute(Rations r) {
    switch (r) {
    case Rations::none:
        return 0.0;
    case Rations::half:
        return 1.0 / 30.0;
    case Rations::normal:
        return 1.0 / 15.0;
    case Rations::extra:
        return 1.0 / 10.0;
    }
    return 0.0;
}

std::int64_t minutesPerMeal(Rations r) {
    switch (r) {
    case Rations::none:
        return 0;
    case Rations::half:
        return 30;
    case Rations::normal:
        return 15;
    case Rations::extra:
        return 10;
    }
    return 0;
}

} // namespace om
