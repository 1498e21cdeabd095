// SceneFrameLists: the simple path's instance lists, emptied each frame and kept with their capacity, and
// what fills them: the flora, flags, walls, buildings, settlers, trade riders and pack donkeys of every
// realm, and the markers over the realm that both paths draw.
#pragma once

#include "OstrelGame/Scene/SceneGrid.hpp"
#include "OstrelGame/Scene/SceneSelection.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <optional>
#include <span>
#include <vector>

namespace om {

class SceneBatches;
class Simulation;
struct Building;
struct SceneMarkers;
struct Terrain;

class SceneFrameLists final {
  public:
    // The simple path's objects over the tiles drawn, as batches of the low-detail models: the local realm
    // first, then the other realms, each in its colour unless drawn in full.
    void draw(RenderFrame& frame, SceneBatches& batches, const Simulation& sim,
              std::span<const Simulation* const> realms, const SceneMarkers& markers,
              const SceneGrid::Bounds& bounds, float alpha);
    // The hover ring, the selection rings, the ghost's footprint, box (with ghostModel) and flag ring, and
    // the road and trade previews, as "tile", "ring" and "house" batches.
    void markerBatches(RenderFrame& frame, SceneBatches& batches, const Simulation& sim,
                       const SceneMarkers& markers, bool ghostModel);
    // The body and roof boxes of one building on the simple path (a site has no roof).
    static void buildingInstances(const Building& building, const Terrain& terrain,
                                  std::optional<Float4> color, bool selected,
                                  std::vector<DrawInstance>& bodies, std::vector<DrawInstance>& roofs);

  private:
    struct Lists {
        std::vector<DrawInstance> tree, pine, stump, rock, flag, walls, bodies, roofs, settlers, goods, marks,
            riders, cargo, donkeys, loads, tiles, rings, ghost;
        std::vector<SceneMark> selection;
        void clear();
    };

    void addSimpleWorkers(const Simulation& realm, std::optional<Float4> color, const Simulation& local,
                          const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha);

    Lists lists_;
};

} // namespace om
