// Small text helpers the economy's reason and status lines are built with.
#pragma once

#include "OstrelCore/Buildings/Building.hpp"

#include <string>
#include <string_view>

namespace om::EconomyTexts {

// The building's catalog name, " #" and its id: "Sawmill #12".
inline std::string nameAndId(const Building& building) {
    return std::string(building.name()) + " #" + std::to_string(building.id);
}

} // namespace om::EconomyTexts
