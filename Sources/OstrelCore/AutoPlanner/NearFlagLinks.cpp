// Links between near flags: a network grown one join at a time is a tree, where two flags a few tiles
// apart on the ground may lie a long way apart along the roads, every good between them crossing the
// busy flags by the hall. A short road between them closes the loop, as a player would lay it.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <variant>
#include <vector>

namespace om::AutoPlanner {
namespace {

// Road steps from the flag to every flag, by flag id; −1 where no road leads.
std::vector<std::int64_t> roadStepsFrom(const Simulation& sim, std::int64_t from) {
    const WorldState& s = sim.state;
    std::vector<std::int64_t> steps(static_cast<std::size_t>(s.nodes.nextID()), -1);
    using Entry = std::pair<std::int64_t, std::int64_t>; // steps, flag id
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    steps[static_cast<std::size_t>(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        const auto [at, id] = open.top();
        open.pop();
        if (at != steps[static_cast<std::size_t>(id)]) continue;
        const RoadNode* flag = s.nodes.find(id);
        if (!flag) continue;
        for (const std::int64_t segmentId : flag->segments) {
            const RoadSegment* road = s.segments.find(segmentId);
            if (!road || road->isWaterway()) continue;
            const std::int64_t next = road->other(id);
            std::int64_t& known = steps[static_cast<std::size_t>(next)];
            if (known < 0 || at + road->length() < known) {
                known = at + road->length();
                open.push({known, next});
            }
        }
    }
    return steps;
}

} // namespace

std::int64_t linkNearFlags(Simulation& sim) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return 0;
    const std::int64_t hallFlag = hall->flagNode;
    std::int64_t linked = 0;
    // A road laid changes the steps of the flags after it, so the flags are looked at again until a
    // pass lays none; each pass lays at most one road per flag pair, and the pairs are few.
    for (std::int64_t pass = 0; pass < nearFlagLinkPasses; ++pass) {
        bool laidAny = false;
        const std::vector<std::int64_t> onNetwork = [&] {
            const std::vector<std::int64_t> fromHall = roadStepsFrom(sim, hallFlag);
            std::vector<std::int64_t> ids;
            for (std::size_t id = 1; id < fromHall.size(); ++id)
                if (fromHall[id] >= 0) ids.push_back(static_cast<std::int64_t>(id));
            return ids;
        }();
        for (const std::int64_t a : onNetwork) {
            std::vector<std::int64_t> steps = roadStepsFrom(sim, a);
            for (const std::int64_t b : onNetwork) {
                if (b <= a) continue;
                const RoadNode* from = sim.state.nodes.find(a);
                const RoadNode* to = sim.state.nodes.find(b);
                if (!from || !to) continue;
                const std::int64_t apart = from->tile.hexDistance(to->tile);
                if (apart < 2 || apart > nearFlagReach) continue;
                const std::int64_t along = steps[static_cast<std::size_t>(b)];
                if (along >= 0 && along < 2 * apart + nearFlagDetour) continue;
                const std::optional<std::vector<Tile>> path = sim.planRoad(from->tile, to->tile);
                if (!path || static_cast<std::int64_t>(path->size()) - 1 > apart + 1) continue;
                if (!std::holds_alternative<std::vector<std::int64_t>>(sim.placeRoad(*path))) continue;
                linked += 1;
                laidAny = true;
                steps = roadStepsFrom(sim, a);
            }
        }
        if (!laidAny) break;
    }
    return linked;
}

} // namespace om::AutoPlanner
