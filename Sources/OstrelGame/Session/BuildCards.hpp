// BuildCards: what the build panel remembers: the buildings placed last, newest first, and the last click
// on a build card, for the second click that picks the building. Main thread only.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace om {

class BuildCards {
  public:
    // The buildings placed last, newest first, at most five.
    const std::vector<BuildingType>& recentBuilds() const { return recentBuilds_; }
    void noteRecentBuild(BuildingType type);
    // The last click on a build card and when.
    const std::optional<std::pair<BuildingType, double>>& lastBuildClick() const { return lastBuildClick_; }
    void forgetBuildClick() { lastBuildClick_.reset(); }
    // A click on the type's card at the time: true for the second on the same card within half a second
    // (then forgotten), else kept as the last click.
    bool secondClick(BuildingType type, double now);

  private:
    std::vector<BuildingType> recentBuilds_{BuildingType::woodcutter, BuildingType::forester,
                                            BuildingType::quarry, BuildingType::sawmill};
    std::optional<std::pair<BuildingType, double>> lastBuildClick_;
};

} // namespace om
