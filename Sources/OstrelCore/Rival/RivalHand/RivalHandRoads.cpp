// The rival hand's road views (every road, jammed flags and their goods, the busiest road at a
// building, the settlers it may spend on carriers, the roads a home's goods wait on and how long they
// have waited, the roads with no carrier that goods at a full flag wait on), the roads' work priority
// (also for the roads a hurried site's goods wait on) and the door through which its orders pass.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace om {
namespace {

// Whether the good lies at a flag waiting to take a road that has no carrier (waterways, which take
// skiffs, not carriers, left out).
bool waitsOnCarrierlessRoad(const Simulation& sim, const Item& item) {
    if (item.location.kind != ItemLocation::Kind::node || !item.nextSegment) return false;
    const RoadSegment* road = sim.state.segments.find(*item.nextSegment);
    return road && road->carriers.empty() && !road->isWaterway();
}

// Calls `visit` with each good bound for the building that waits at a flag for a road without a carrier.
template <class Visit>
void carrierlessRoadsTo(const Simulation& sim, const Building& b, Visit&& visit) {
    for (const std::int64_t itemId : b.incoming) {
        const Item* item = sim.state.items.find(itemId);
        if (item && waitsOnCarrierlessRoad(sim, *item)) visit(*item);
    }
}

// The same for every building or site that makes room for settlers (a home, or the enlargement of a home
// or the hall).
template <class Visit>
void homeGoodsOnCarrierlessRoads(const Simulation& sim, Visit&& visit) {
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (EconomySystem::raisesCapacity(b)) carrierlessRoadsTo(sim, b, visit);
    });
}

} // namespace

std::vector<RivalHand::RoadInfo> RivalHand::roads() const {
    std::vector<RoadInfo> list;
    list.reserve(sim.state.segments.liveIds().size());
    sim.state.segments.forEach([&](std::int64_t id, const RoadSegment& s) {
        list.push_back(RoadInfo{id, s.level, s.tiles[s.tiles.size() / 2], s.traffic, s.waiting,
                                s.upgradeStone(), s.canUpgrade(),
                                s.upgradeOrdered.value_or(false) || s.paver.has_value()});
    });
    return list;
}

LentList<Tile> RivalHand::jammedFlags() const {
    LentList<Tile> tiles = scratch_.tiles.lend();
    for (const std::int64_t id : jammedFlagIds())
        if (const RoadNode* flag = sim.state.nodes.find(id)) tiles.list().push_back(flag->tile);
    return tiles;
}

LentList<Good> RivalHand::piledGoods() const {
    if (jammedFlagIds().size() >= 2) return jammedGoods();
    return scratch_.goods.lend();
}

LentList<Good> RivalHand::jammedGoods() const {
    std::array<bool, enumCount<Good>> seen{};
    for (const std::int64_t id : jammedFlagIds()) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag) continue;
        for (const std::int64_t itemId : flag->items)
            if (const Item* item = sim.state.items.find(itemId)) seen[enumIndex(item->good)] = true;
    }
    LentList<Good> goods = scratch_.goods.lend();
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i]) goods.list().push_back(enumAt<Good>(i));
    return goods;
}

std::optional<std::int64_t> RivalHand::busiestRoad(std::int64_t building) const {
    const Building* b = sim.state.buildings.find(building);
    if (!b) return std::nullopt;
    const RoadNode* flag = sim.state.nodes.find(b->flagNode);
    if (!flag) return std::nullopt;
    std::optional<std::int64_t> best;
    std::int64_t most = 0;
    for (const std::int64_t id : flag->segments) {
        const RoadSegment* s = sim.state.segments.find(id);
        if (!s || s->waiting <= 0 || s->isWaterway()) continue;
        if (!best || s->waiting > most || (s->waiting == most && id < *best)) {
            best = id;
            most = s->waiting;
        }
    }
    return best;
}

std::int64_t RivalHand::roadWorkerBudget() const {
    return std::max<std::int64_t>(0, idleSettlers() - carriersShort() - 1);
}

RoadLevel RivalHand::autoPaveUpTo() const { return sim.autoPaveUpTo(); }

void RivalHand::pave(std::int64_t segment) {
    const RoadSegment* s = sim.state.segments.find(segment);
    if (!s || !s->canUpgrade()) return;
    sim.orderRoadUpgrade(segment, true);
    edited();
}

std::vector<std::int64_t> RivalHand::carrierlessHomeRoads() const {
    std::vector<std::int64_t> ids;
    homeGoodsOnCarrierlessRoads(sim, [&](const Item& item) { ids.push_back(*item.nextSegment); });
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::int64_t RivalHand::homeRoadsWaited() const {
    std::int64_t longest = 0;
    homeGoodsOnCarrierlessRoads(
        sim, [&](const Item& item) { longest = std::max(longest, sim.state.tick - item.sinceTick); });
    return longest;
}

void RivalHand::hurryRoadsTo(std::int64_t site) {
    const Building* b = sim.state.buildings.find(site);
    if (!b) return;
    carrierlessRoadsTo(sim, *b,
                       [&](const Item& item) { setRoadWorkPriority(*item.nextSegment, WorkPriority::high); });
}

std::vector<RivalHand::UnmannedRoad> RivalHand::unmannedRoadsAtFullFlags() const {
    std::map<std::int64_t, std::int64_t> waited;
    sim.state.nodes.forEach([&](std::int64_t, const RoadNode& flag) {
        if (!CarrierSystem::isFull(flag)) return;
        for (const std::int64_t id : flag.items) {
            const Item* item = sim.state.items.find(id);
            if (!item || !waitsOnCarrierlessRoad(sim, *item)) continue;
            std::int64_t& longest = waited.try_emplace(*item->nextSegment, 0).first->second;
            longest = std::max(longest, sim.state.tick - item->sinceTick);
        }
    });
    std::vector<UnmannedRoad> list;
    for (const auto& [id, ticks] : waited)
        list.push_back(UnmannedRoad{id, ticks});
    return list;
}

std::vector<std::int64_t> RivalHand::servedHighRoads() const {
    std::vector<std::int64_t> ids;
    sim.state.segments.forEach([&](std::int64_t id, const RoadSegment& s) {
        if (s.workPriority() == WorkPriority::high &&
            static_cast<std::int64_t>(s.carriers.size()) >= s.carrierSlots())
            ids.push_back(id);
    });
    return ids;
}

void RivalHand::setRoadWorkPriority(std::int64_t segment, WorkPriority priority) {
    const RoadSegment* s = sim.state.segments.find(segment);
    if (!s || s->workPriority() == priority) return;
    perform(Orders::WorkPriority{EntityRef::segment(segment), priority});
}

PlayerCommand::Outcome RivalHand::perform(const PlayerCommand& command) {
    edited();
    return command.run(sim, realmNumber(), world);
}

} // namespace om
