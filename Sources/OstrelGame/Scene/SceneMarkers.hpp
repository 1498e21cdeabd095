// SceneMarkers: what the interface hands the realm scene each frame: the hovered tile, the selection, the
// building about to be placed, the road and trade road previews, and the other realms to draw.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"

#include <optional>
#include <vector>

namespace om {

class Simulation;

struct SceneMarkers {
    struct Ghost {
        BuildingType type;
        Tile tile;
        Facing facing;
        bool ok = false;
    };
    std::optional<Tile> hover;
    std::optional<EntityRef> selection;
    std::optional<Ghost> ghost;
    std::vector<Tile> roadPreview;
    bool roadPreviewValid = true;
    std::vector<Tile> tradePreview;
    // The other realms to draw; when empty the local realm's own rivals are drawn.
    std::vector<const Simulation*> otherRealms;
};

} // namespace om
