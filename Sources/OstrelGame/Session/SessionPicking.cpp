// Picking what lies under a screen point (a figure, a carried good, a good at a flag, a flag, a building
// or a road), tested in screen space where the figures and building boxes are drawn.
#include "OstrelGame/Session/SessionView.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Session/ScreenDistance.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om {

std::optional<Float2> SessionView::projectGround(Vec2 at, float lift) const {
    return camera_.project(RealmSpace::point(session_.realm().state.terrain, at, lift));
}

std::optional<EntityRef> SessionView::pick(Float2 p) const {
    const WorldState& s = session_.realm().state;
    const float zoomScale = std::max(camera_.zoom, 0.7f);

    // Figures, nearest on screen; equal distances keep the earlier worker.
    const Worker* best = nullptr;
    float bestDistance = 16 * zoomScale;
    for (const std::int64_t id : s.workers.liveIds()) {
        const Worker& w = *s.workers.find(id);
        if (!w.visible) continue;
        float lift = figureLift;
        if (w.soldier) lift += FigureStyle::wallWalkHeight(session_.realm(), w.pos.tile());
        const std::optional<Float2> q = projectGround(w.pos, lift);
        if (!q) continue;
        const float d = screenDistance(*q, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = &w;
        }
    }
    if (best) {
        if (!best->carrying) return EntityRef::worker(best->id);
        const FigureStyle::GoodPoint g = FigureStyle::carriedGoodPoint(*best);
        const std::optional<Float2> q = projectGround(g.pos, static_cast<float>(g.lift));
        if (q && screenDistance(*q, p) < 6 * zoomScale) return EntityRef::item(*best->carrying);
        return EntityRef::worker(best->id);
    }

    // Flags, and the goods piled at them.
    const Tile at = tile(p);
    if (const auto nodeID = session_.realm().nodeID(at); nodeID && *nodeID > 0) {
        if (const RoadNode* node = s.nodes.find(*nodeID)) {
            const std::optional<Float3> g = camera_.groundPoint(p);
            if (!g) return EntityRef::node(*nodeID);
            std::vector<Good> goods;
            std::vector<std::int64_t> items;
            for (const std::int64_t item : node->items)
                if (const Item* it = s.items.find(item)) {
                    goods.push_back(it->good);
                    items.push_back(item);
                }
            const Vec2 c = at.center();
            const Vec2 offset{static_cast<double>(g->x) - c.x, static_cast<double>(g->z) - c.y};
            if (const auto hit = MatchView::flagPileHit(goods, offset, 0.1))
                return EntityRef::item(items[*hit]);
            return EntityRef::node(*nodeID);
        }
    }

    // Buildings, by the box their model stands in on screen.
    const Building* won = nullptr;
    double wonSum = -std::numeric_limits<double>::infinity();
    for (std::int64_t dy = -2; dy <= 3; ++dy) {
        for (std::int64_t dx = -2; dx <= 3; ++dx) {
            const auto id = session_.realm().buildingID(Tile{at.x + dx, at.y + dy});
            if (!id || *id <= 0) continue;
            const Building* b = s.buildings.find(*id);
            if (!b) continue;
            const Vec2 c = Building::modelCenter(b->type, b->tile, b->facing());
            const bool small = MatchView::buildingSpec(b->type).size == 1;
            const std::optional<Float2> s0 = projectGround(c, 0);
            const std::optional<Float2> top = projectGround(c, small ? 0.8f : 1.2f);
            const double r = small ? 0.4 : 0.8;
            const std::optional<Float2> s2 = projectGround(Vec2{c.x + r, c.y - r}, 0);
            if (!s0 || !top || !s2) continue;
            const float halfWidth = std::fabs(s2->x - s0->x) + 6;
            if (std::fabs(p.x - s0->x) < halfWidth && p.y < s0->y + 12 && p.y > top->y - 6) {
                const double sum = c.x + c.y;
                if (!won || sum > wonSum) {
                    won = b;
                    wonSum = sum;
                }
            }
        }
    }
    if (won) return EntityRef::building(won->id);
    if (const auto id = session_.realm().buildingID(at)) return EntityRef::building(*id);
    if (const auto segment = session_.realm().segmentID(at)) return EntityRef::segment(*segment);
    return std::nullopt;
}

} // namespace om
