// SceneSelection: where the selected thing is marked on the map, in footprint or segment order; nothing for
// what is gone.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"

#include <vector>

namespace om {

class Simulation;

// One marked place and the size of its mark.
struct SceneMark {
    Vec2 at;
    float size = 0;
};

struct SceneSelection {
    static std::vector<SceneMark> selectionTiles(const Simulation& sim, const EntityRef& ref);
    static void selectionTiles(const Simulation& sim, const EntityRef& ref, std::vector<SceneMark>& out);
};

} // namespace om
