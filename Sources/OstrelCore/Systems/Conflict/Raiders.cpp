// The raiders' fright and pilfering.
#include "OstrelCore/Systems/Conflict/Raiders.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"

#include <algorithm>

namespace om::Frontier {
namespace {

constexpr std::int64_t pilferSpan = 2;
constexpr double pilferMargin = 1.5;

// The first item of the output pile nobody has claimed for pickup.
std::optional<std::int64_t> unclaimedOutput(const Simulation& sim, const Building& b) {
    for (const std::int64_t id : b.outputs) {
        const Item* item = sim.state.items.find(id);
        if (item && !item->claimedBy) return id;
    }
    return std::nullopt;
}

} // namespace

void frighten(Simulation& sim, Vec2 pos, std::int64_t tick, const Sides& sims) {
    for (const std::int64_t id : sim.state.workers.liveIds()) {
        Worker& w = *sim.state.workers.find(id);
        if (!w.visible || w.soldier || tick <= w.frightUntil.value_or(0)) continue;
        if (!(w.pos.distance(pos) < frightRadius) || !clearLine(sims, pos, w.pos)) continue;
        w.frightUntil = tick + frightTicks;
        w.intent = "Frozen with fright — raiders!";
    }
}

std::optional<Good> pilfer(Simulation& sim, Vec2 pos, const std::string& who, const Sides& sims) {
    const Tile c = pos.tile();
    for (std::int64_t dy = -pilferSpan; dy <= pilferSpan; ++dy) {
        for (std::int64_t dx = -pilferSpan; dx <= pilferSpan; ++dx) {
            const std::optional<std::int64_t> id = sim.buildingID(c + Tile(dx, dy));
            Building* b = id ? sim.state.buildings.find(*id) : nullptr;
            if (!b || b->type == BuildingType::ostrelHall || !b->isConstructed()) continue;
            const Vec2 centre = b->tile.center();
            const double size = static_cast<double>(BuildingCatalog::spec(b->type).size);
            if (!(centre.distance(pos) < size * 0.5 + pilferMargin) || !clearLine(sims, pos, centre))
                continue;
            const std::optional<std::int64_t> item = unclaimedOutput(sim, *b);
            if (!item) continue;
            const Good good = sim.state.items.find(*item)->good;
            const std::string goodName = AsciiText::lowerCase(name(good));
            sim.unassign(*item, "Carried off by raiders");
            unlistItem(sim, *b, StockList::output, *item);
            b->status = BuildingStatus::blocked("Raiders from " + who + " carried off a " + goodName +
                                                " — guard the edges with walls, towers or soldiers");
            sim.consumeItem(*item, "Carried off by raiders from " + who);
            WorldState::Counters::add(sim.state.counters.goodsLost);
            return good;
        }
    }
    return std::nullopt;
}

} // namespace om::Frontier
