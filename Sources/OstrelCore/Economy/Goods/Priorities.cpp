// Display texts and dispatch weights of the priority dials.
#include "OstrelCore/Economy/Goods/Priorities.hpp"

#include <array>

namespace om {

std::string_view name(PriorityCategory c) {
    static constexpr std::array<std::string_view, 5> names{"Construction", "Workshops", "Food",
                                                           "Tools & Weapons", "Stockpiling"};
    return names[static_cast<std::size_t>(c)];
}

std::string_view name(PriorityLevel l) {
    static constexpr std::array<std::string_view, 3> names{"Low", "Medium", "High"};
    return names[static_cast<std::size_t>(l)];
}

std::string_view name(BuildingPriority p) {
    static constexpr std::array<std::string_view, 4> names{"Low", "Normal", "High", "Critical"};
    return names[static_cast<std::size_t>(p)];
}

std::string_view name(StoragePolicy p) {
    static constexpr std::array<std::string_view, 3> names{"Accept", "Prefer", "Do not accept"};
    return names[static_cast<std::size_t>(p)];
}

double weight(PriorityLevel l) {
    static constexpr std::array<double, 3> weights{0.55, 1.0, 1.7};
    return weights[static_cast<std::size_t>(l)];
}

double weight(BuildingPriority p) {
    static constexpr std::array<double, 4> weights{0.6, 1.0, 1.6, 2.6};
    return weights[static_cast<std::size_t>(p)];
}

PriorityLevel levelOf(const PriorityLevels& levels, PriorityCategory category) {
    const auto it = levels.find(std::string(caseName(category)));
    return it == levels.end() ? PriorityLevel::medium : it->second;
}

} // namespace om
