// Progress queries of construction states.
#include "OstrelCore/Buildings/ConstructionState.hpp"

namespace om {

std::int64_t ConstructionState::usedCount() const {
    std::int64_t total = 0;
    for (const GoodAmount& amount : used)
        total += amount.count;
    return total;
}

double ConstructionState::fraction() const {
    if (stepsTotal == 0) return 1.0;
    const double step = static_cast<double>(stepProgress) / static_cast<double>(ticksPerStep);
    return (static_cast<double>(stepsDone) + step) / static_cast<double>(stepsTotal);
}

} // namespace om
