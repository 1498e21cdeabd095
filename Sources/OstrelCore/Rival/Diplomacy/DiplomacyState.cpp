// The pair keys of the relations between realms.
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"

#include <algorithm>

namespace om {

std::string DiplomacyState::key(std::int64_t a, std::int64_t b) {
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
}

} // namespace om
