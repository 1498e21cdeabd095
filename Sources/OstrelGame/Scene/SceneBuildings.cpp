// Buildings in full detail: the library model of every building of a realm, blueprints as ghosts,
// construction sites in stages with the model rising out of them, door leaves, upgrade scaffolds, smoke,
// lit windows at night, and the moving parts and pen animals of the buildings that have them.
#include "OstrelGame/Scene/SceneBuildingPass.hpp"
#include "OstrelGame/Scene/SceneMarkers.hpp"
#include "OstrelGame/Scene/ScenePass.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/Particles3D.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/Library/ModelLibrary.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace om {

namespace {

constexpr std::int64_t doorsPerBuilding = 16;
constexpr std::int64_t doorsPerRealm = std::int64_t{1} << 40;
constexpr std::array<Float3, 6> stalls{{{-0.22f, 0, 0.55f},
                                        {0.32f, 0, 0.5f},
                                        {-0.15f, 0, 0.15f},
                                        {0.5f, 0, 0.28f},
                                        {0.26f, 0, 0.1f},
                                        {-0.66f, 0, 0.26f}}};

// A construction stage's key: the stage followed by the building's size.
const std::string& stageKey(const char* stage, std::int64_t size) {
    static const std::array<std::array<std::string, 4>, 3> keys = [] {
        std::array<std::array<std::string, 4>, 3> k;
        const char* names[3] = {"c.stakes", "c.foundation", "c.frame"};
        for (std::size_t s = 0; s < 3; ++s)
            for (std::size_t n = 0; n < 4; ++n)
                k[s][n] = names[s] + std::to_string(n);
        return k;
    }();
    const std::size_t s = stage[2] == 's' ? 0 : stage[2] == 'f' && stage[3] == 'o' ? 1 : 2;
    return keys[s][static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, 3))];
}

const Float3* point(const DetailModel* model, std::string_view name) {
    if (!model) return nullptr;
    const auto it = model->points.find(name);
    return it == model->points.end() ? nullptr : &it->second;
}

bool working(const Building& b) { return b.status.kind == BuildingStatus::Kind::working; }

} // namespace

void SceneBuildingPass::addBuildings(const ScenePass& pass, const Simulation& realm, bool rival,
                                     std::int64_t index) {
    SceneDoors::traffic(realm, traffic_);
    const WorldState& local = pass.local;
    const bool night = pass.night > 0.05f;
    realm.state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (!pass.bounds.near(b.tile, 3) || !local.terrain.contains(b.tile) || !pass.explored(b.tile)) return;
        const Facing facing = b.facing();
        const Float3 base = pass.ground(Building::modelCenter(b.type, b.tile, facing));
        const float yaw = SceneGrid::facingYaw(facing);
        const Mat4 m = placed(base, yaw, 1);
        const std::string key = ModelLibrary::modelName(b);
        const DetailModel* model = pass.models ? pass.models->find(key) : nullptr;
        // A player's realm (the partner's in a shared match) keeps its buildings' own colours.
        const Float4 tint = rival && !SceneGrid::drawnInFull(realm.state)
                                ? RealmPalette::buildingTint(realm, index)
                                : SceneGrid::white;
        const float highlight =
            !rival && pass.markers.selection && *pass.markers.selection == EntityRef::building(id) ? 1.0f
                                                                                                   : 0.0f;
        // At night the windows of a lived-in building are lit, as on the simple path: a home with its
        // residents, a workplace with its workers, the hall with its settlers, and whatever has someone
        // inside right now; the empty ones stay dark.
        const bool livedIn = [&] {
            if (!b.workers.empty() || b.population > 0) return true;
            if (rival) return false;
            const auto home = pass.occupancy->find(id);
            return (home != pass.occupancy->end() && home->second > 0) || pass.occupied->contains(id);
        }();
        const bool dark = night && !livedIn;
        const auto lr = [&](Float3 v) { return (m * Float4{v, 0}).xyz(); };
        const auto add = [&](std::string_view k, const Mat4& at, Float4 t, float clip, bool unlit) {
            pass.groups.add(k, at, t, 0, clip, highlight, unlit);
        };

        if (b.construction) {
            if (b.construction->isBlueprint) {
                pass.groups.addGhost(key, m, {0.55f, 0.72f, 1, 1});
                return;
            }
            const auto f = static_cast<float>(b.construction->fraction());
            const std::int64_t size = b.spec().size;
            if (f < 0.08f) {
                add(stageKey("c.stakes", size), m, SceneGrid::white, SceneGrid::noClip, false);
                return;
            }
            add(stageKey("c.foundation", size), m, SceneGrid::white, SceneGrid::noClip, false);
            if (f >= 0.2f) add(stageKey("c.frame", size), m, SceneGrid::white, SceneGrid::noClip, false);
            if (f >= 0.4f) {
                const float h = model ? model->height : 1.0f;
                const float rise = (f - 0.4f) / 0.6f * 0.95f + 0.08f;
                const float clip = base.y + rise * h;
                add(key, m, tint, clip, true);
                if (model)
                    for (std::size_t j = 0; j < model->doorSpots.size(); ++j)
                        add(model->leafKeys[j], m * model->doorSpots[j].frame, SceneGrid::white, clip, false);
            }
            return;
        }

        add(key, m, tint, SceneGrid::noClip, dark);
        if (model && !model->doorSpots.empty()) {
            const std::int64_t doorKey = id * doorsPerBuilding + (rival ? (index + 1) * doorsPerRealm : 0);
            doors_.animate(pass.groups, model->doorSpots, doorKey, base, yaw, traffic_.of(id), pass.time,
                           pass.dt, highlight, model->leafKeys);
        }
        if (b.upgrade)
            pass.put("c.frame2",
                     placed(base + lr({-0.2f, 0, -0.62f}), yaw, 1) * Mat4::diagonal({0.7f, 0.8f, 0.45f, 1}));
        if (const Float3* smoke = point(model, "smoke")) {
            const bool hall = b.type == BuildingType::ostrelHall;
            const auto lives = [&] {
                const auto it = pass.occupancy->find(id);
                return (it != pass.occupancy->end() && it->second > 0) || pass.occupied->contains(id);
            };
            if (hall || !b.workers.empty() || (!rival && b.isDwelling() && lives()))
                pass.particles->emit(base + lr(*smoke), hall ? 2.6f : 1.6f, pass.dt,
                                     Particles3D::Kind::smoke);
        }
        if (night && !dark)
            if (const Float3* light = point(model, "light"))
                pass.groups.sprite(base + lr(*light), 0.5f, Float4{1, 0.72f, 0.38f, 1} * pass.night, true);
        addBuildingProps(pass, realm, b, base, yaw, m, model);
    });
}

void SceneBuildingPass::addBuildingProps(const ScenePass& pass, const Simulation& realm, const Building& b,
                                         Float3 base, float yaw, const Mat4& m, const DetailModel* model) {
    const float t = pass.time;
    const float id = static_cast<float>(b.id);
    const auto lr = [&](Float3 v) { return (m * Float4{v, 0}).xyz(); };
    const auto height = [&](float x, float z) { return RealmSpace::height(pass.terrain(), x, z); };

    if (b.type == BuildingType::windmill) {
        if (const Float3* hub = point(model, "hub")) {
            const float angle = id + (working(b) ? 1.4f : 0.12f) * t;
            pass.put("b.windmill.sails", Mat4::translation(base + lr(*hub)) *
                                             Mat4::rotationY(yaw + ModelMath::nearestPi / 4) *
                                             Mat4::rotationZ(angle));
        }
    } else if (b.type == BuildingType::well) {
        const Worker* keeper = nullptr;
        for (const std::int64_t w : b.workers)
            if (const Worker* worker = realm.state.workers.find(w))
                if (FigureStyle::wellKeeperSpot(*worker, realm)) {
                    keeper = worker;
                    break;
                }
        const float phase = keeper ? t + static_cast<float>(keeper->id) : t;
        const FigureStyle::WellDraw d = FigureStyle::wellDraw(phase, keeper != nullptr);
        namespace W = FigureStyle::WellParts;
        const Mat4 turn = Mat4::rotationY(yaw);
        pass.put("b.well.crank", Mat4::translation(base + lr(W::axle)) * turn * Mat4::rotationX(d.crank));
        pass.put("b.well.bucket", Mat4::translation(base + lr({W::pulley.x, d.bucketY, W::pulley.z})) * turn);
        const float rope = std::fmax(W::pulley.y - d.bucketY - 0.05f, 0.001f);
        pass.put("b.well.rope", Mat4::translation(base + lr(W::pulley)) * turn * Mat4::scale({1, rope, 1}));
    }

    if (isMine(b.type))
        if (const Float3* cart = point(model, "cart")) {
            const float shift = working(b) ? (sinf32(id + 0.6f * t) * 0.5f + 0.5f) * 0.12f + 0.05f : 0.17f;
            pass.put("mine.cart", placed(base + *cart + Float3{0, 0, shift}, 0, 1));
        }

    if (b.type == BuildingType::donkeyFarm && b.herdStalls && *b.herdStalls > 0) {
        const std::int64_t n = std::min<std::int64_t>(*b.herdStalls, 6);
        for (std::int64_t i = 0; i < n; ++i) {
            Float3 p = base + lr(stalls[static_cast<std::size_t>(i)]);
            p.y = height(p.x, p.z);
            const float turn = static_cast<float>(i) * 1.9f + SceneGrid::facingYaw(b.facing()) + 0.4f;
            const Mat4 body = Mat4::translation(p) * Mat4::rotationY(turn);
            pass.put("a.packDonkey", body);
            for (const VillageModels::LegSpot& leg : VillageModels::donkeyLegs)
                pass.put("a.donkeyLeg", body * Mat4::translation({leg.x, VillageModels::donkeyHip, leg.z}));
        }
    } else if (b.type == BuildingType::sheepfold) {
        if (const Float3* penPoint = point(model, "pen")) {
            const Float3 pen = base + lr(*penPoint);
            const std::int64_t n =
                std::min<std::int64_t>(static_cast<std::int64_t>(b.workers.size() + b.outputs.size()), 3) + 3;
            const float k = id * 0.37f;
            for (std::int64_t i = 0; i < n; ++i) {
                const float bb = static_cast<float>(i) * 2.7f + k;
                const float a = bb + 0.07f * t;
                const float x = pen.x + 0.9f * sinf32(a) + 0.2f * sinf32(2.3f * a);
                const float z = pen.z + 0.25f + 0.8f * sinf32(1.3f * a + 1);
                const float turn = SceneGrid::atan2f32(-1.04f * cosf32(1.3f * a + 1), 0.9f * cosf32(a));
                const float graze = std::fmax(0.0f, sinf32(3 * bb + 0.5f * t));
                pass.put("a.sheep", placed({x, height(x, z), z}, turn, 1) * Mat4::rotationZ(-0.35f * graze));
            }
        }
    } else if (b.type == BuildingType::pigFarm) {
        if (const Float3* penPoint = point(model, "pen")) {
            const Float3 pen = base + lr(*penPoint);
            const std::int64_t n = std::min<std::int64_t>(
                static_cast<std::int64_t>(b.inputs.size() / 2 + 1 + b.outputs.size()), 4);
            for (std::int64_t i = 0; i < n; ++i) {
                const float a = static_cast<float>(i) * 2.1f + 0.22f * t + id;
                const float bb = 1.7f * a + 1;
                const float x = pen.x + 0.35f * sinf32(a);
                const float z = pen.z + 0.25f * sinf32(bb);
                const float turn = SceneGrid::atan2f32(-0.425f * cosf32(bb), 0.35f * cosf32(a));
                pass.put("a.pig", Mat4::translation({x, height(x, z), z}) * Mat4::rotationY(turn));
            }
        }
    }
}

} // namespace om
