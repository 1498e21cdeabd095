// Trodden earth aprons before finished buildings, flag stones at the local flags, and the jetties, mooring
// posts and buoys of waterways.
#include "OstrelModels/Roads/RoadLayerPass.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <algorithm>

namespace om {

namespace {

using ModelMath::twoPi;

Float3 rgb(float r, float g, float b) { return Float3(r, g, b) / Float3(255, 255, 255); }

Float2 toFloat(const Vec2& v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

} // namespace

void RoadLayerPass::aprons() {
    const WorldState& s = sim_.state;
    const Float3 centreCol = rgb(197, 170, 124);
    const Float3 rimCol = rgb(197 * 0.92f, 170 * 0.97f, 124 * 0.88f);
    const auto P = [&](Float2 q, float lift) { return Float3(q.x, ground(q) + lift, q.y); };
    s.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.construction || !enter(b.tile)) return;
        const bool large = BuildingCatalog::spec(b.type).size >= 2;
        const Vec2 mc = b.modelCenter();
        const Facing facing = b.facing();
        const Vec2 fwd = rotate(facing, {0, 1}), side = rotate(facing, {1, 0});
        const Float2 center = toFloat(mc + fwd * (large ? 0.65 : 0.35));
        const Float2 f = toFloat(fwd), sd = toFloat(side);
        const float ax = large ? 0.82f : 0.5f, ay = 0.4f;
        const auto edge = [&](std::int64_t i, float scale) {
            const float angle = twoPi * static_cast<float>(i) / 20;
            const float irregular = static_cast<float>(hash01(i, id, 613)) * 0.16f + 0.9f;
            const Float2 q = center + sd * (ModelMath::cos(angle) * ax * scale * irregular) +
                             f * (ModelMath::sin(angle) * ay * scale * irregular);
            return P(q, 0.015f);
        };
        const std::size_t first = rb_.vertices.size();
        for (std::int64_t k = 0; k < 20; ++k) {
            const std::int64_t k1 = (k + 1) % 20;
            rb_.polyFacing({P(center, 0.015f), edge(k, 0.8f), edge(k1, 0.8f)}, {0, 1, 0}, centreCol);
            rb_.polyFacing({edge(k, 0.8f), edge(k, 1), edge(k1, 1), edge(k1, 0.8f)}, {0, 1, 0}, rimCol);
        }
        for (std::size_t i = first; i < rb_.vertices.size(); ++i) {
            RenderVertex& v = rb_.vertices[i];
            const RealmGround::CornerShade sh = shade({v.position.x, v.position.z});
            v.color.w = RealmGround::Surface::earth;
            v.params = {1, 1 - sh.seen, sh.owned, materialCode(Material::ground)};
        }
    });
}

void RoadLayerPass::waterway(const RoadSegment& s) {
    const std::size_t count = s.tiles.size();
    const Float3 post = rgb(110, 82, 54);
    for (std::size_t i = 0; i < count; ++i) {
        const Float2 c = TerrainNoise::center(s.tiles[i]);
        if (i == 0 || i == count - 1) {
            const Tile& neighbour = s.tiles[i == 0 ? 1 : count - 2];
            const Float2 d = OMath::normalize(TerrainNoise::center(neighbour) - c);
            const float deck = std::max(ground(c), Shoreline::waterY) + 0.035f;
            const Float2 across = Float2(-d.y, d.x) * 0.15f;
            for (std::int64_t k = 0; k < 4; ++k) {
                const Float2 q = c + d * (0.06f + 0.1f * static_cast<float>(k));
                const float y = deck + 0.002f * static_cast<float>(k % 2);
                const auto at = [&](Float2 p) { return Float3(p.x, y, p.y); };
                const Float3 plank =
                    rgb(138, 106, 72) * (static_cast<float>(hash01(k, s.id, 601)) * 0.2f + 0.88f);
                face(rb_,
                     {at(q - d * 0.04f + across), at(q + d * 0.04f + across), at(q + d * 0.04f - across),
                      at(q - d * 0.04f - across)},
                     plank, 1, Material::standard);
            }
            const Float2 p = c + d * 0.42f;
            for (const float side : {1.0f, -1.0f}) {
                const Float2 at = p + Float2(-d.y, d.x) * (0.13f * side);
                rb_.withColor(post, [&] { rb_.cylinder({at.x, -0.07f, at.y}, 0.022f, deck + 0.14f, 5); });
            }
        } else {
            const Float3 buoy = i % 2 == 0 ? rgb(192, 80, 60) : rgb(237, 230, 214);
            rb_.withColor(buoy, [&] {
                rb_.blob({c.x, -0.008f, c.y}, {0.045f, 0.025f, 0.045f}, 0, 0.05f, false, 0.08f);
            });
        }
    }
}

void RoadLayerPass::flagStones() {
    const WorldState& s = sim_.state;
    const Float3 slab = rgb(148, 142, 130);
    s.nodes.forEach([&](std::int64_t id, const RoadNode& node) {
        if (!enter(node.tile)) return;
        const Building* b = node.building ? s.buildings.find(*node.building) : nullptr;
        Vec2 offset = b && b->flagAtDoor() ? Vec2{-0.3, -0.42} : Vec2{-0.2, -0.2};
        if (b) offset = rotate(b->facing(), offset);
        const Float2 c = TerrainNoise::center(node.tile);
        const Float2 q = toFloat(Vec2{c.x, c.y} + offset);
        const float y = ground(q) + 0.012f;
        const float tone = static_cast<float>(hash01(id, 1, 811)) * 0.1f + 0.94f;
        rb_.withColor(slab * tone, [&] { rb_.cylinder({q.x, y, q.y}, 0.06f, 0.022f, 7, 0.05f); });
        for (std::int64_t k = 0; k < 3; ++k) {
            const float theta = static_cast<float>(hash01(id, k, 813)) + 2.1f * static_cast<float>(k);
            pebble(q + Float2(ModelMath::cos(theta), ModelMath::sin(theta)) * 0.075f, 0.016f, 0.014f, 0.014f,
                   stoneCols[static_cast<std::size_t>((k + id) % 4)], k + 5 * id);
        }
    });
}

} // namespace om
