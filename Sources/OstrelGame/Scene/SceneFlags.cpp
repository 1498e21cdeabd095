// The road network's furniture in full detail: flags on trodden patches with their lanterns and the
// goods stacked around them, and the walls as columns with spans towards their neighbours, or gates where
// a road crosses them. Other realms show their flags in their colour and only their finished walls.
#include "OstrelGame/Scene/SceneBuildingPass.hpp"
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneFigureKeys.hpp"
#include "OstrelGame/Scene/ScenePass.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <string>

namespace om {

void SceneBuildingPass::addFlags(const ScenePass& pass, const Simulation& realm, bool other,
                                 std::int64_t index) {
    const WorldState& s = realm.state;
    // A player's realm (the partner's in a shared match) shows its flags as the local realm's, goods and all.
    const bool rival = other && !SceneGrid::drawnInFull(s);
    const Float4 tint = rival ? RealmPalette::buildingTint(realm, index) : SceneGrid::white;
    s.nodes.forEach([&](std::int64_t id, const RoadNode& n) {
        if (!pass.visible(n.tile) || !pass.explored(n.tile)) return;
        const Vec2 c = n.tile.center();
        const Float3 p = pass.ground(c);
        if (rival)
            pass.put("n.ground", Mat4::translation(p));
        else
            pass.put("n.ground", placed(p, static_cast<float>(id) * 1.7f, 0.85f));
        Vec2 offset{-0.2, -0.2};
        const Building* served = n.building && *n.building >= 1 ? s.buildings.find(*n.building) : nullptr;
        if (served) {
            if (served->flagAtDoor()) offset = {-0.3, -0.42};
            if (!rival) offset = rotate(served->facing(), offset);
        }
        const char* key = n.building ? "n.flag" : "n.post";
        const Mat4 pole = placed(pass.ground(c + offset), ModelMath::nearestPi / 4, 1);
        pass.groups.add(key, pole, tint, static_cast<float>(id), SceneGrid::noClip, 0, false);
        if (rival) return;

        if (pass.night > 0.05f && pass.models)
            if (const DetailModel* m = pass.models->find(key))
                if (const auto light = m->points.find("light"); light != m->points.end()) {
                    const Float3 l = light->second;
                    const float k = 0.9f * pass.night;
                    pass.groups.sprite((pole * Float4{l, 1}).xyz(), 0.35f, {k, 0.75f * k, 0.4f * k, k}, true);
                }

        goods_.clear();
        for (const std::int64_t item : n.items)
            if (const Item* it = s.items.find(item)) goods_.push_back(it->good);
        if (goods_.empty()) return;
        MatchView::flagPiles(goods_, piles_);
        const std::vector<MatchView::PileEntry>& piles = piles_;
        for (std::size_t k = 0; k < std::min(goods_.size(), piles.size()); ++k) {
            const MatchView::PileEntry& pile = piles[k];
            const float x = static_cast<float>(c.x + pile.offset.x);
            const float z = static_cast<float>(c.y + pile.offset.y);
            const float y =
                RealmSpace::height(pass.terrain(), x, z) + static_cast<float>(pile.level) * 0.07f + 0.03f;
            const float yaw = static_cast<float>(pile.angle) + ModelMath::nearestPi / 2 +
                              (pile.level % 2 == 1 ? 0.35f : 0.0f);
            pass.put(SceneColours::goodKey(goods_[k]), placed({x, y, z}, yaw, 1.2f));
        }
    });
}

void SceneBuildingPass::addWalls(const ScenePass& pass, const Simulation& realm, bool rival) {
    const WorldState& local = pass.local;
    const Terrain& t = local.terrain;
    const std::optional<std::vector<std::uint8_t>>& grid = realm.state.walls;
    if (!grid) return;
    // Another realm's walls are read on the local map's tiles, so its grid must be of the same size.
    if (rival && grid->size() != local.tileCount()) return;
    const auto byte = [&](const Tile& tile) -> std::uint8_t {
        if (!t.contains(tile)) return 0;
        const std::size_t i = SceneGrid::indexOf(local, tile);
        return i < grid->size() ? (*grid)[i] : 0;
    };
    const SceneGrid::Bounds& b = pass.bounds;
    for (std::int64_t y = b.minY; y <= b.maxY; ++y)
        for (std::int64_t x = b.minX; x <= b.maxX; ++x) {
            const Tile tile(x, y);
            const std::uint8_t w = byte(tile);
            if (w == 0) continue;
            const std::int64_t kind = w & 15;
            const bool built = (w & WallTile::builtBit) != 0;
            if (rival && (!built || !pass.explored(tile))) continue;
            const std::size_t i = SceneGrid::indexOf(local, tile);
            const Float3 p = pass.ground(tile.center());
            const float shade = static_cast<float>(hash01(x, y, 904) * 0.1 + 0.95);
            const auto put = [&](std::string_view key, const Mat4& m) {
                if (rival)
                    pass.put(key, m);
                else if (built)
                    pass.groups.add(key, m, {shade, shade, shade, 1}, 0, SceneGrid::noClip, 0, false);
                else
                    pass.groups.addGhost(key, m, {0.85f, 0.8f, 0.62f, 1});
            };
            const auto crossed = [&](std::size_t j) {
                return SceneGrid::holds(local.roadAt, j) || SceneGrid::holds(local.nodeAt, j);
            };
            if (!rival && crossed(i)) {
                std::int64_t d = 0;
                for (std::int64_t k = 0; k < 6; ++k) {
                    const Tile n = tile.neighbor(k);
                    if (t.contains(n) && crossed(SceneGrid::indexOf(local, n))) {
                        d = k;
                        break;
                    }
                }
                put(kind == 1   ? "w.gate.1"
                    : kind == 2 ? "w.gate.2"
                                : "w.gate." + std::to_string(kind),
                    Mat4::translation(p) * Mat4::rotationY(SceneFigureKeys::hexYaw(d)));
                continue;
            }
            const bool stone = kind == 2;
            put(stone ? "w.st.c" : "w.pal.c",
                Mat4::translation(p) * Mat4::rotationY(ModelMath::nearestPi * static_cast<float>(i % 6) / 3));
            for (std::int64_t k = 0; k < 6; ++k) {
                const std::uint8_t n = byte(tile.neighbor(k));
                if (n == 0 || (rival && (n & WallTile::builtBit) == 0)) continue;
                put(stone ? "w.st.h" : "w.pal.h",
                    Mat4::translation(p) * Mat4::rotationY(SceneFigureKeys::hexYaw(k)));
            }
        }
}

} // namespace om
