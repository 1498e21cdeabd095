// What moves on the map besides settlers, in full detail: the trade roads with their riders and cargo,
// the wolves and deer of the local realm and every realm's pack donkeys with their swinging legs and loads.
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneFigureKeys.hpp"
#include "OstrelGame/Scene/SceneFigurePass.hpp"
#include "OstrelGame/Scene/ScenePass.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Creatures/CreatureModels.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace om {

namespace {

constexpr float halfPi = std::numbers::pi_v<float> / 2;

// The four legs of a body model, diagonal pairs swinging together as in a trot.
template <class Legs>
void trot(const ScenePass& pass, const char* key, const Mat4& body, const Legs& legs, float hip,
          const FigureGait& g) {
    const float a = g.amp * g.swing * g.reach * sinf32(g.phase);
    for (const auto& leg : legs) {
        const float angle = (leg.x > 0) != (leg.z <= 0) ? a : -a;
        pass.put(key, body * Mat4::translation({leg.x, hip, leg.z}) * Mat4::rotationZ(angle));
    }
}

} // namespace

void SceneFigurePass::addTradeRoads(const ScenePass& pass) {
    const auto roads = [&](const Simulation& realm) {
        for (const TradeRoute& route : realm.tradeRoutes()) {
            for (std::size_t k = 1; k + 1 < route.path.size(); ++k) {
                const Tile& t = route.path[k];
                if (pass.visible(t) && pass.explored(t))
                    pass.put("n.ground",
                             Mat4::translation(pass.ground(t.center())) * Mat4::scale({0.7f, 0.7f, 0.7f}));
            }
            if (route.phase == TradeRoute::Phase::home) continue;
            const Vec2 p = SceneGrid::between(route.prevPos, route.pos, pass.alpha);
            if (!pass.shows(p)) continue;
            const Vec2 d = route.pos - route.prevPos;
            const bool moving = d.length() > 1e-5;
            const float bob =
                moving ? std::fabs(sinf32(static_cast<float>(route.id) + 7 * pass.time)) * 0.008f : 0.0f;
            const Mat4 r = Mat4::translation(pass.ground(p) + Float3{0, bob, 0}) *
                           Mat4::rotationY(SceneGrid::motionYaw(d));
            pass.put("a.tradeRider", r);
            for (std::size_t i = 0; i < std::min<std::size_t>(route.cargo.size(), 4); ++i) {
                const Float3 o{-0.08f, static_cast<float>(i / 2) * 0.05f + 0.17f,
                               i % 2 == 0 ? -0.035f : 0.035f};
                pass.put(SceneColours::goodKey(route.cargo[i]), r * Mat4::translation(o) *
                                                                    Mat4::rotationY(halfPi) *
                                                                    Mat4::scale({1.1f, 1.1f, 1.1f}));
            }
        }
    };
    roads(pass.sim);
    for (const Simulation* r : pass.realms)
        roads(*r);
}

namespace {

// One animal's place, yaw and stride this frame.
struct AnimalStep {
    Vec2 p;
    float yaw = 0;
    FigureGait* gait = nullptr;
};

} // namespace

void SceneFigurePass::addAnimals(const ScenePass& pass) {
    const WorldState& s = pass.local;
    // Interpolated and culled; turned to its motion, else as last drawn; its yaw and stride kept under its
    // key.
    const auto step = [&](std::int64_t key, const Vec2& pos, const Vec2& prev, float restYaw,
                          const FigureGait& fresh) -> std::optional<AnimalStep> {
        const Vec2 p = SceneGrid::between(prev, pos, pass.alpha);
        if (!pass.shows(p)) return std::nullopt;
        const Vec2 d = pos - prev;
        float yaw = restYaw;
        if (d.length() > 1e-5)
            yaw = SceneGrid::motionYaw(d);
        else if (const auto it = memory_.workerYaw.find(key); it != memory_.workerYaw.end())
            yaw = it->second;
        memory_.workerYaw[key] = yaw;
        auto g = memory_.gaits.find(key);
        if (g == memory_.gaits.end()) {
            FigureGait first = fresh;
            first.last = p;
            g = memory_.gaits.emplace(key, first).first;
        }
        g->second.advance(p, d.length() * 20, pass.dt);
        return AnimalStep{p, yaw, &g->second};
    };
    const auto gait = [](std::int64_t id, float leg, float swing) {
        FigureGait g;
        g.phase = static_cast<float>(id);
        g.leg = leg;
        g.swing = swing;
        return g;
    };

    if (s.wolves)
        s.wolves->forEach([&](std::int64_t id, const Wolf& w) {
            const auto a = step(-id, w.pos, w.prevPos, 0, gait(id, FigureGait::legLength, 1));
            if (!a) return;
            const float bob = std::fabs(sinf32(a->gait->phase)) * 0.02f * a->gait->amp;
            pass.put("a.wolf", placed(pass.ground(a->p) + Float3{0, bob, 0}, a->yaw, 1.25f));
        });
    if (s.herd)
        for (const Deer& deer : s.herd->deer) {
            const auto a =
                step(SceneFigureKeys::deerFigureKey(deer.id), deer.pos, deer.prevPos,
                     static_cast<float>(deer.id % 7), gait(deer.id, CreatureModels::deerHip * 1.25f, 0.65f));
            if (!a) continue;
            const float bob = (1 - cosf32(2 * a->gait->phase)) * 0.003f * a->gait->amp;
            const Mat4 body = placed(pass.ground(a->p) + Float3{0, bob, 0}, a->yaw, 1.25f);
            pass.put("a.deerBody", body);
            trot(pass, "a.deerLeg", body, CreatureModels::deerLegs, CreatureModels::deerHip, *a->gait);
        }

    // Pack donkeys of every realm, the local realm first.
    const auto donkeys = [&](const Simulation& realm, std::int64_t r) {
        if (!realm.state.donkeys) return;
        for (const PackDonkey& dk : *realm.state.donkeys) {
            const auto a = step(SceneFigureKeys::donkeyFigureKey(r, dk.id), dk.pos, dk.prevPos, 0,
                                gait(dk.id, VillageModels::donkeyHip * 1.5f, 0.5f));
            if (!a) continue;
            const float bob = std::fabs(sinf32(a->gait->phase)) * 0.008f * a->gait->amp;
            const Mat4 body = placed(pass.ground(a->p, bob), a->yaw, 1.5f);
            pass.put("a.packDonkey", body);
            trot(pass, "a.donkeyLeg", body, VillageModels::donkeyLegs, VillageModels::donkeyHip, *a->gait);
            for (std::size_t j = 0; j < dk.load.size(); ++j)
                if (const Item* item = realm.state.items.find(dk.load[j]))
                    pass.put(SceneColours::goodKey(item->good),
                             body * Mat4::translation({0, 0.16f, j == 0 ? -0.035f : 0.035f}) *
                                 Mat4::rotationY(halfPi) * Mat4::scale({1.1f, 1.1f, 1.1f}));
        }
    };
    donkeys(pass.sim, 0);
    for (std::size_t i = 0; i < pass.realms.size(); ++i)
        donkeys(*pass.realms[i], static_cast<std::int64_t>(i) + 1);
}

} // namespace om
