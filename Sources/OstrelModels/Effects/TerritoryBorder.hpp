// TerritoryBorder: where a realm's owned land ends, on any per-tile ownership list of the terrain's shape:
// whether a tile lies on the edge of the owned area, and the hex edges that bound it inside a rectangle.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace om::TerritoryBorder {

// Whether the neighbour of t on side k lies off the map or is not owned; false for an ownership list that
// is not width × height long.
bool faces(const std::vector<bool>& owned, const Terrain& terrain, const Tile& t, int side);
// Whether any side of t faces unowned or off-map land (t's own ownership is not asked); false for an
// ownership list that is not width × height long.
bool isEdge(const std::vector<bool>& owned, const Terrain& terrain, const Tile& t);
// The border edges of the owned tiles (for which include holds) in x0…x1 × y0…y1, rows in turn from left
// to right and each tile's sides 0 to 5; empty for an inverted rectangle or a list of the wrong length.
// The rectangle must lie inside the map.
std::vector<std::pair<Vec2, Vec2>> segments(const std::vector<bool>& owned, const Terrain& terrain,
                                            std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                            std::int64_t y1,
                                            const std::function<bool(const Tile&)>& include = nullptr);
// The same into a list kept by the caller (emptied first), which keeps its capacity from call to call.
void segments(const std::vector<bool>& owned, const Terrain& terrain, std::int64_t x0, std::int64_t y0,
              std::int64_t x1, std::int64_t y1, const std::function<bool(const Tile&)>& include,
              std::vector<std::pair<Vec2, Vec2>>& out);

} // namespace om::TerritoryBorder
