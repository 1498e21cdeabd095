// The edges of a realm's owned land.
#include "OstrelModels/Effects/TerritoryBorder.hpp"

namespace om::TerritoryBorder {

namespace {

bool fitsMap(const std::vector<bool>& owned, const Terrain& terrain) {
    return owned.size() == static_cast<std::size_t>(terrain.width * terrain.height);
}

} // namespace

bool faces(const std::vector<bool>& owned, const Terrain& terrain, const Tile& t, int side) {
    if (!fitsMap(owned, terrain)) return false;
    const Tile n = t.neighbor(side);
    return !terrain.contains(n) || !owned[static_cast<std::size_t>(terrain.index(n))];
}

bool isEdge(const std::vector<bool>& owned, const Terrain& terrain, const Tile& t) {
    for (int k = 0; k < 6; ++k)
        if (faces(owned, terrain, t, k)) return true;
    return false;
}

std::vector<std::pair<Vec2, Vec2>> segments(const std::vector<bool>& owned, const Terrain& terrain,
                                            std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                            std::int64_t y1,
                                            const std::function<bool(const Tile&)>& include) {
    std::vector<std::pair<Vec2, Vec2>> out;
    segments(owned, terrain, x0, y0, x1, y1, include, out);
    return out;
}

void segments(const std::vector<bool>& owned, const Terrain& terrain, std::int64_t x0, std::int64_t y0,
              std::int64_t x1, std::int64_t y1, const std::function<bool(const Tile&)>& include,
              std::vector<std::pair<Vec2, Vec2>>& out) {
    out.clear();
    if (y1 < y0 || x1 < x0 || !fitsMap(owned, terrain)) return;
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x) {
            const Tile t(x, y);
            if (!owned[static_cast<std::size_t>(terrain.index(t))] || (include && !include(t))) continue;
            for (int k = 0; k < 6; ++k)
                if (faces(owned, terrain, t, k)) out.push_back(t.edge(k));
        }
}

} // namespace om::TerritoryBorder
