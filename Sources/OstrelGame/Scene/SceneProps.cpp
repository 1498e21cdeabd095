// The full-detail props pass: every object on the map as a library model instance, in a fixed order of
// sub-passes (dressing, flags, walls, buildings, settlers, arrows, trade roads, wildlife, donkeys), then
// the territory borders and the particles.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/SceneDetailPass.hpp"
#include "OstrelGame/Scene/ScenePass.hpp"

#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Effects/TerritoryBorder.hpp"

#include <algorithm>

namespace om {

namespace {

// The door states kept at most.
constexpr std::size_t doorStateLimit = 4096;

} // namespace

void SceneDetailPass::props(InstanceGroups& groups, const Inputs& in, const Simulation& sim,
                            const GameCamera& camera, const SceneGrid::Bounds& bounds,
                            const SceneMarkers& markers, float alpha, float time, float night, Float3 fog,
                            float intensity, double dt) {
    const std::span<const Simulation* const> realms = in.realms;
    const std::set<std::int64_t> noneOccupied;
    const std::set<std::int64_t> occupied = night > 0.05f ? MatchView::occupiedBuildings(sim) : noneOccupied;
    const std::map<std::int64_t, std::int64_t> occupancy = MatchView::homeOccupancy(sim);
    const ScenePass pass{groups,     sim,       sim.state,  camera,    bounds,      markers,
                         alpha,      time,      night,      fog,       intensity,   dt,
                         &in.models, &occupied, &occupancy, in.realms, &particles_, in.groundDetail};

    buildings_.addDressing(pass);
    buildings_.addFlags(pass, sim, false, 0);
    buildings_.addWalls(pass, sim, false);
    for (std::size_t i = 0; i < realms.size(); ++i) {
        buildings_.addFlags(pass, *realms[i], true, static_cast<std::int64_t>(i));
        buildings_.addWalls(pass, *realms[i], true);
    }
    buildings_.doors().prune(doorStateLimit);
    buildings_.addBuildings(pass, sim, false, 0);
    for (std::size_t i = 0; i < realms.size(); ++i)
        buildings_.addBuildings(pass, *realms[i], true, static_cast<std::int64_t>(i));
    figures_.addDetailWorkers(pass, sim, false, 0);
    for (std::size_t i = 0; i < realms.size(); ++i)
        figures_.addDetailWorkers(pass, *realms[i], true, static_cast<std::int64_t>(i));
    figures_.memory().pruneLifts(sim.state);
    figures_.addArrows(pass);
    figures_.addTradeRoads(pass);
    figures_.addAnimals(pass);
    figures_.memory().pruneFigures(pass.local, realms);
    addBorders(pass);
    addParticles(pass);
}

void SceneDetailPass::addBorders(const ScenePass& pass) {
    const SceneGrid::Bounds& b = pass.bounds;
    const std::span<const Simulation* const> realms = pass.realms;
    const auto border = [&](const Simulation& realm, Float4 color) {
        TerritoryBorder::segments(
            realm.state.owned, pass.terrain(), b.minX, b.minY, b.maxX, b.maxY,
            [&](const Tile& t) { return pass.explored(t); }, edges_);
        for (const auto& [a, e] : edges_) {
            const Vec2 d = e - a;
            for (const auto& [from, to] : {std::pair{0.12, 0.42}, std::pair{0.58, 0.88}}) {
                points_.clear();
                for (const double f : {from, to}) {
                    const Vec2 p = a + d * f;
                    points_.push_back(pass.ground({static_cast<float>(p.x), static_cast<float>(p.y)}));
                }
                pass.groups.ribbon(points_, 0.05f, color, 0.03f);
            }
        }
    };
    border(pass.sim, {1.0f, 0.93f, 0.72f, 0.75f});
    for (std::size_t i = 0; i < realms.size(); ++i) {
        const Float3 c = RealmPalette::color(*realms[i], static_cast<std::int64_t>(i)) * 1.25f;
        border(*realms[i], {c.x, c.y, c.z, 0.85f});
    }
}

void SceneDetailPass::addParticles(const ScenePass& pass) {
    particles_.update(pass.dt, pass.time);
    const float k = pass.intensity * 0.4f + 0.6f;
    const Float3 smoke = OMath::mix(Float3{0.92f, 0.9f, 0.87f}, pass.fog, 0.3f);
    // Room for as many particles as there can be, so that their number rising after the start grows no list.
    std::vector<BillboardData>& sprites = pass.groups.sprites;
    if (sprites.capacity() < sprites.size() + Particles3D::cap)
        sprites.reserve((sprites.size() + Particles3D::cap) * 3 / 2);
    particles_.forEach([&](const Particles3D::P& p) {
        const float t = p.life > 0 ? p.age / p.life : 1.0f;
        const float u = 1 - t;
        Float4 color;
        float size = 0;
        bool glow = false;
        switch (p.kind) {
        case Particles3D::Kind::smoke: {
            const float a = std::fmin(5 * t, 1.0f) * u * 0.5f;
            color = {k * a * smoke.x, k * a * smoke.y, k * a * smoke.z, a};
            size = 0.22f * t + 0.05f;
            break;
        }
        case Particles3D::Kind::chip:
            color = {0.85f * u, 0.7f * u, 0.45f * u, u};
            size = 0.012f;
            break;
        case Particles3D::Kind::spark:
            color = {u, 0.62f * u, 0.22f * u, u};
            size = 0.02f * u;
            glow = true;
            break;
        case Particles3D::Kind::dust: {
            const float a = std::fmin(4 * t, 1.0f) * u * 0.35f;
            color = {0.82f * a, 0.74f * a, 0.6f * a, a};
            size = 0.12f * t + 0.06f;
            break;
        }
        case Particles3D::Kind::splash:
            color = {0.9f * u, 0.95f * u, u, u};
            size = 0.02f;
            break;
        }
        pass.groups.sprite(p.pos, size, color, glow);
    });
}

void SceneDetailPass::forget() {
    figures_.memory().forgetStrides();
    // Door states belong to the buildings of one simulation: kept, they would swing the doors of
    // whatever building of the next realm happens to reuse an id.
    buildings_.doors().clear();
    lastTime_.reset();
    particles_ = Particles3D();
}

} // namespace om
