// SceneBuildingPass: the settled land of the full-detail props pass: the ground dressing, the flags with
// their piles of goods, the walls, and the buildings with their props, doors and smoke; keeping the door
// leaves' openings from frame to frame.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelGame/Scene/SceneDoors.hpp"
#include "OstrelPlatform/Math/Mat4.hpp"

#include <cstdint>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct DetailModel;
struct ScenePass;

class SceneBuildingPass final {
  public:
    void addDressing(const ScenePass& pass);
    void addFlags(const ScenePass& pass, const Simulation& realm, bool other, std::int64_t index);
    void addWalls(const ScenePass& pass, const Simulation& realm, bool rival);
    void addBuildings(const ScenePass& pass, const Simulation& realm, bool rival, std::int64_t index);

    // The door leaves' openings kept from frame to frame.
    SceneDoors& doors() { return doors_; }

  private:
    void addBuildingProps(const ScenePass& pass, const Simulation& realm, const Building& building,
                          Float3 base, float yaw, const Mat4& m, const DetailModel* model);

    SceneDoors doors_;
    // Scratch kept with its capacity.
    SceneDoors::Traffic traffic_;
    std::vector<Good> goods_;
    std::vector<MatchView::PileEntry> piles_;
};

} // namespace om
