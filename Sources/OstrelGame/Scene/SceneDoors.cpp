// Door leaves that swing open while settlers walk through them and close shortly after, and the yaw of a
// hex facing that orients buildings and props.
#include "OstrelGame/Scene/SceneDoors.hpp"

#include "OstrelGame/Scene/SceneFigureKeys.hpp"
#include "OstrelGame/Scene/SceneGrid.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cmath>

namespace om {

std::span<const SceneDoors::Traffic::Entry> SceneDoors::Traffic::of(std::int64_t building) const {
    const auto lo = std::lower_bound(entries.begin(), entries.end(), building,
                                     [](const Entry& e, std::int64_t id) { return e.building < id; });
    auto hi = lo;
    while (hi != entries.end() && hi->building == building)
        ++hi;
    return {lo, hi};
}

void SceneDoors::traffic(const Simulation& sim, Traffic& out) {
    const WorldState& s = sim.state;
    out.entries.clear();
    s.workers.forEach([&](std::int64_t id, const Worker& w) {
        if (!w.visible) return;
        const Vec2 d = w.pos - w.prevPos;
        const double len = d.length();
        if (!(len > 1e-5)) return;
        for (const Vec2& probe : {w.pos, w.pos + d * (0.45 / len)}) {
            const std::optional<Tile> t = SceneGrid::tileAt(probe);
            if (!t || !s.terrain.contains(*t)) continue;
            const std::size_t i = SceneGrid::indexOf(s, *t);
            if (i >= s.buildingAt.size() || s.buildingAt[i] == 0) continue;
            out.entries.push_back({s.buildingAt[i], id, w.pos});
            return;
        }
    });
    // By building, the workers in id order within each.
    std::sort(out.entries.begin(), out.entries.end(), [](const Traffic::Entry& a, const Traffic::Entry& b) {
        return a.building != b.building ? a.building < b.building : a.worker < b.worker;
    });
}

void SceneDoors::animate(InstanceGroups& groups, std::span<const DoorSpot> spots, std::int64_t key,
                         Float3 base, float yaw, std::span<const Traffic::Entry> traffic, float time,
                         double dt, float highlight, std::span<const std::string> leafKeys) {
    const Mat4 r = Mat4::rotationY(yaw);
    if (!spots.empty())
        for (const Traffic::Entry& e : traffic) {
            std::size_t best = 0;
            float bestDistance = 0;
            for (std::size_t j = 0; j < spots.size(); ++j) {
                const Float3 w = base + (r * Float4{spots[j].front, 0}).xyz();
                const float dx = w.x - static_cast<float>(e.pos.x);
                const float dz = w.z - static_cast<float>(e.pos.y);
                const float distance = std::sqrt(dx * dx + dz * dz);
                if (j == 0 || distance < bestDistance) {
                    best = j;
                    bestDistance = distance;
                }
            }
            std::size_t door = best;
            for (std::size_t j = 0; j < spots.size(); ++j)
                if (spots[j].front == spots[best].front) {
                    door = j;
                    break;
                }
            states_[key + static_cast<std::int64_t>(door)].holdUntil = time + 0.6f;
        }
    const float step = static_cast<float>(dt) * 3.2f;
    const float closeStep = 0.7f * step;
    const Mat4 frame = Mat4::translation(base) * r;
    for (std::size_t j = 0; j < spots.size(); ++j) {
        const std::int64_t k = key + static_cast<std::int64_t>(j);
        const auto it = states_.find(k);
        State state = it == states_.end() ? State{} : it->second;
        const float target = state.holdUntil > time ? 1.0f : 0.0f;
        if (!(target == 0 && state.open <= 0)) {
            state.open = state.open < target ? std::fmin(state.open + step, target)
                                             : std::fmax(state.open - closeStep, target);
            states_[k] = state;
        }
        const float eased = state.open * state.open * (3 - 2 * state.open);
        const float angle = spots[j].swing * eased * 1.5f;
        const std::string own = leafKeys.size() > j ? std::string() : spots[j].leaf.meshName();
        groups.add(leafKeys.size() > j ? std::string_view(leafKeys[j]) : std::string_view(own),
                   frame * spots[j].frame * Mat4::rotationY(angle), SceneGrid::white, 0, SceneGrid::noClip,
                   highlight, false);
    }
}

float SceneFigureKeys::hexYaw(std::int64_t facing) {
    const Vec2 d = HexGrid::direction(facing);
    return static_cast<float>(std::atan2(-d.y, d.x));
}

} // namespace om
