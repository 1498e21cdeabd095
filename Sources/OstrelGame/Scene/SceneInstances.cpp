// The simple path's buildings and settlers: a body and a roof box per building, one small figure per
// settler out of doors with the good it carries as a little box above it.
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneFrameLists.hpp"
#include "OstrelGame/Scene/SceneMarkers.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cmath>

namespace om {

using SceneGrid::instance;

namespace {

struct BoxSize {
    float width, depth, body, roof;
};

BoxSize boxSize(BuildingType type, std::int64_t size) {
    const bool large = size >= 2;
    BoxSize b{large ? 1.7f : 0.72f, large ? 1.7f : 0.648f, large ? 0.62f : 0.42f, large ? 0.5f : 0.36f};
    if (type == BuildingType::ostrelHall) {
        b.body = 0.95f;
        b.roof = 0.75f;
    }
    return b;
}

} // namespace

void SceneFrameLists::buildingInstances(const Building& building, const Terrain& terrain,
                                        std::optional<Float4> color, bool selected,
                                        std::vector<DrawInstance>& bodies, std::vector<DrawInstance>& roofs) {
    const BuildingSpec& spec = building.spec();
    const Facing facing = building.facing();
    const Float3 p = RealmSpace::point(terrain, Building::modelCenter(building.type, building.tile, facing));
    const Mat4 r = Mat4::rotationY(SceneGrid::facingYaw(facing));
    BoxSize box = boxSize(building.type, spec.size);
    Float4 wall = SceneColours::wallColor(spec.category);
    if (selected) wall = OMath::mix(wall, Float4{1, 0.95f, 0.6f, 1}, 0.45f);
    if (building.construction) {
        const auto f = static_cast<float>(building.construction->fraction());
        box.body *= std::fmax(f, 0.12f);
        wall = OMath::mix(Float4{0.78f, 0.66f, 0.45f, 1}, wall, f * 0.5f);
    }
    bodies.push_back(
        instance(Mat4::translation(p) * r * Mat4::diagonal({box.width, box.body, box.depth, 1}), wall));
    if (building.construction) return;
    Float4 roof = color ? *color : SceneColours::roofColor(building.type, spec.category);
    if (selected) roof = OMath::mix(roof, Float4{1, 0.9f, 0.4f, 1}, 0.4f);
    roofs.push_back(instance(Mat4::translation(p + Float3{0, box.body, 0}) * r *
                                 Mat4::diagonal({box.width, box.roof, box.depth, 1}),
                             roof));
}

void SceneFrameLists::addSimpleWorkers(const Simulation& realm, std::optional<Float4> color,
                                       const Simulation& local, const SceneGrid::Bounds& bounds,
                                       const SceneMarkers& markers, float alpha) {
    const WorldState& s = local.state;
    realm.state.workers.forEach([&](std::int64_t id, const Worker& w) {
        if (!w.visible) return;
        const Vec2 p = SceneGrid::between(w.prevPos, w.pos, alpha);
        const std::optional<Tile> at = SceneGrid::tileAt(p);
        if (!at || !bounds.contains(*at) || !SceneGrid::explored(s, *at)) return;
        const Float3 g = RealmSpace::point(s.terrain, p);
        Float4 c = color ? *color : SceneColours::professionColor(w.profession);
        if (&realm == &local && markers.selection && *markers.selection == EntityRef::worker(id))
            c = {1, 0.9f, 0.3f, 1};
        lists_.settlers.push_back(instance(
            Mat4::translation(g) * Mat4::rotationY(static_cast<float>(w.facing)), {c.x, c.y, c.z, 0}));
        if (!w.carrying || *w.carrying <= 0) return;
        if (const Item* item = realm.state.items.find(*w.carrying))
            lists_.goods.push_back(
                instance(Mat4::translation(g + Float3{0, 0.5f, 0}) * Mat4::diagonal({0.14f, 0.12f, 0.14f, 1}),
                         SceneColours::goodColor(item->good)));
    });
}

} // namespace om
