// The survey state of the tiles: marking a tile surveyed and whether its survey marker still shows.
#include "OstrelCore/Simulation/WorldState.hpp"

#include "OstrelCore/Systems/GeologistSystem/GeologistMarker.hpp"

#include <algorithm>
#include <climits>

namespace om {

void WorldState::markSurveyed(std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= surveyed.size()) return;
    const auto i = static_cast<std::size_t>(index);
    const auto now = static_cast<std::int32_t>(std::clamp<std::int64_t>(tick, INT32_MIN, INT32_MAX));
    surveyed[i] = true;
    if (!surveyedAt || surveyedAt->size() != surveyed.size())
        surveyedAt = std::vector<std::int32_t>(surveyed.size(), now);
    (*surveyedAt)[i] = now;
}

bool WorldState::surveyMarkerVisible(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= surveyed.size() ||
        !surveyed[static_cast<std::size_t>(index)])
        return false;
    if (!surveyedAt || surveyedAt->size() < static_cast<std::size_t>(index) + 1) return true;
    return GeologistMarker::isVisible((*surveyedAt)[static_cast<std::size_t>(index)], tick);
}

} // namespace om
