// Display texts of the build-menu tabs, work rates and work priorities.
#include "OstrelCore/Buildings/BuildVocabulary.hpp"

namespace om {

std::string_view name(BuildCategory c) {
    switch (c) {
    case BuildCategory::basics:
        return "Settlement";
    case BuildCategory::woodStone:
        return "Wood & Stone";
    case BuildCategory::food:
        return "Food";
    case BuildCategory::mining:
        return "Mines & Smiths";
    case BuildCategory::crafts:
        return "Crafts";
    case BuildCategory::village:
        return "Village Life";
    case BuildCategory::defense:
        return "Walls & Watch";
    case BuildCategory::muster:
        return "Muster & Arms";
    }
    return {};
}

std::string_view name(WorkRate r) {
    switch (r) {
    case WorkRate::full:
        return "100%";
    case WorkRate::half:
        return "50%";
    case WorkRate::quarter:
        return "25%";
    }
    return {};
}

std::string_view name(WorkPriority p) {
    switch (p) {
    case WorkPriority::low:
        return "Low";
    case WorkPriority::normal:
        return "Normal";
    case WorkPriority::high:
        return "High";
    }
    return {};
}

} // namespace om
