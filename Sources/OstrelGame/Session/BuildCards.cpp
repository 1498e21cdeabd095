// The build panel's memory: the recent buildings and the double click on a card.
#include "OstrelGame/Session/BuildCards.hpp"

#include <algorithm>

namespace om {

void BuildCards::noteRecentBuild(BuildingType type) {
    if (!recentBuilds_.empty() && recentBuilds_.front() == type) return;
    std::erase(recentBuilds_, type);
    recentBuilds_.insert(recentBuilds_.begin(), type);
    if (recentBuilds_.size() > 5) recentBuilds_.resize(5);
}

bool BuildCards::secondClick(BuildingType type, double now) {
    if (lastBuildClick_ && lastBuildClick_->first == type && now - lastBuildClick_->second >= 0 &&
        now - lastBuildClick_->second <= 0.5) {
        lastBuildClick_.reset();
        return true;
    }
    lastBuildClick_ = std::pair{type, now};
    return false;
}

} // namespace om
