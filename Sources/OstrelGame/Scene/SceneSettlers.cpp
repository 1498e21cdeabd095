// Settlers and soldiers in full detail: each visible figure interpolated between ticks, turned smoothly
// towards where it heads or works, striding with its gait, lifted onto wall walks and tower platforms and
// drawn near or far; other realms' soldiers with a marker in their colour. And the arrows in flight.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneFigureKeys.hpp"
#include "OstrelGame/Scene/SceneFigurePass.hpp"
#include "OstrelGame/Scene/SceneMarkers.hpp"
#include "OstrelGame/Scene/ScenePass.hpp"

#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <cmath>
#include <numbers>

namespace om {

void SceneFigurePass::addDetailWorkers(const ScenePass& pass, const Simulation& realm, bool rival,
                                       std::int64_t index) {
    const GameCamera& camera = pass.camera;
    const Mat4 view = Mat4::lookAt(camera.eye(), camera.target, {0, 1, 0});
    const float turnRate = std::fmin(12 * static_cast<float>(pass.dt), 1.0f);
    const float liftRate = 7 * static_cast<float>(pass.dt);
    realm.state.workers.forEach([&](std::int64_t id, const Worker& w) {
        if (!w.visible) return;
        const std::optional<Vec2> perch = !rival && w.soldier ? realm.towerPerch(w) : std::nullopt;
        const Vec2 p = perch ? *perch : SceneGrid::between(w.prevPos, w.pos, pass.alpha);
        if (!pass.shows(p)) return;
        const std::int64_t key = rival ? SceneFigureKeys::rivalFigureKey(index, id) : id;
        const Vec2 d = w.pos - w.prevPos;
        const bool moving = d.length() > 1e-5;

        const auto stored = memory_.workerYaw.find(key);
        float target = 0;
        const Building* tower = perch ? realm.towerAboard(w) : nullptr;
        std::optional<Vec2> bench;
        if (moving) {
            target = SceneGrid::motionYaw(d);
        } else if (tower) {
            const Vec2 c = tower->tile.center();
            target = SceneGrid::atan2f32(-static_cast<float>(p.y - c.y), static_cast<float>(p.x - c.x));
        } else if (w.profession == Profession::sawyer && w.activity == Activity::saw) {
            target = 2.8015926f;
        } else if ((bench = realm.benchLookTarget(w))) {
            target = SceneGrid::atan2f32(-static_cast<float>(bench->y - w.pos.y),
                                         static_cast<float>(bench->x - w.pos.x));
        } else {
            target = stored != memory_.workerYaw.end() ? stored->second : static_cast<float>(w.facing);
        }
        const float cur = stored != memory_.workerYaw.end() ? stored->second : target;
        float diff = target - cur;
        if (diff > ModelMath::nearestPi) diff -= ModelMath::twoPi;
        if (diff < -ModelMath::nearestPi) diff += ModelMath::twoPi;
        float yaw = cur + diff * turnRate;
        memory_.workerYaw[key] = yaw;

        auto g = memory_.gaits.find(key);
        if (g == memory_.gaits.end()) {
            FigureGait fresh;
            fresh.phase = static_cast<float>(id) * 0.7f;
            fresh.last = p;
            g = memory_.gaits.emplace(key, fresh).first;
        }
        g->second.advance(p, d.length() * 20, pass.dt);

        std::optional<Float3> cloth;
        if (rival && w.soldier)
            cloth = RealmPalette::color(realm, index);
        else if (!rival && pass.markers.selection && *pass.markers.selection == EntityRef::worker(id))
            cloth = Float3{1.0f, 0.9f, 0.3f};

        Float3 at = pass.ground(p);
        if (const std::optional<FigureStyle::FigureSpot> spot = FigureStyle::wellKeeperSpot(w, realm)) {
            at = pass.ground(spot->pos);
            yaw = spot->yaw;
            memory_.workerYaw[key] = yaw;
        }
        if (w.soldier) {
            const std::optional<Tile> tile = SceneGrid::tileAt(p);
            const float walk = tile ? FigureStyle::wallWalkHeight(realm, *tile) : 0.0f;
            float lift = walk;
            if (!rival) {
                const Building* aboard = realm.towerAboard(w);
                const float wanted = aboard ? (aboard->level > 0 ? 1.12f : 0.97f) : walk;
                const auto it = memory_.soldierLift.find(id);
                const float now = it != memory_.soldierLift.end() ? it->second : wanted;
                lift = liftRate < 1 ? now + (wanted - now) * liftRate : wanted;
                memory_.soldierLift[id] = lift;
            }
            at.y += lift;
        }
        const float depth = -(view * Float4{at, 1}).z;
        const bool detailed = HumanFigure::detailed(depth, camera.viewSize.y, camera.fovY);
        figure(pass.groups, *pass.particles, w, at, yaw, g->second, pass.time, realm, detailed, cloth);

        if (rival && w.soldier) {
            const Float3 c = RealmPalette::color(realm, index) * 1.3f;
            pass.groups.sprite({at.x, at.y + 0.52f, at.z}, 0.045f, {c.x, c.y, c.z, 1}, false);
            if (w.soldier->loot)
                pass.put(SceneColours::goodKey(*w.soldier->loot), placed(at + Float3{0, 0.42f, 0}, 0, 1.2f));
        }
    });
}

void SceneFigurePass::addArrows(const ScenePass& pass) {
    const double flight = static_cast<double>(SimClock::ticks(0.45));
    const double now = static_cast<double>(pass.local.tick) + pass.alpha;
    const auto shots = [&](const Simulation& realm, bool rival) {
        realm.state.workers.forEach([&](std::int64_t id, const Worker& w) {
            if (!w.soldier || !w.soldier->shotTick || !w.soldier->shotAt) return;
            const double f = (now - static_cast<double>(*w.soldier->shotTick)) / flight;
            if (!(f >= 0 && f < 1)) return;
            const std::optional<Tile> tile = SceneGrid::tileAt(w.pos);
            if (!tile || !pass.visible(*tile) || (rival && !pass.explored(*tile))) return;
            Vec2 from = w.pos;
            float lift = 0;
            if (!rival) {
                if (const std::optional<Vec2> perch = realm.towerPerch(w)) from = *perch;
                const auto it = memory_.soldierLift.find(id);
                lift = it != memory_.soldierLift.end() ? it->second : 0.0f;
            } else {
                lift = FigureStyle::wallWalkHeight(realm, *tile);
            }
            const Float3 start = pass.ground(from, 0.26f + lift);
            const Float3 end = pass.ground(*w.soldier->shotAt, 0.12f);
            const float length = std::fmax(OMath::length(end - start), 0.5f);
            const auto along = [&](double t) {
                Float3 q = start + (end - start) * static_cast<float>(t);
                q.y += static_cast<float>(std::sin(t * std::numbers::pi)) * std::fmin(length * 0.06f, 0.35f);
                return q;
            };
            const double seg = std::min(0.3 / static_cast<double>(length), f);
            points_.clear();
            points_.push_back(along(f - seg));
            points_.push_back(along(f));
            pass.groups.ribbon(points_, 0.018f, {0.35f, 0.25f, 0.15f, 1}, 0);
        });
    };
    shots(pass.sim, false);
    for (const Simulation* r : pass.realms)
        shots(*r, true);
}

} // namespace om
