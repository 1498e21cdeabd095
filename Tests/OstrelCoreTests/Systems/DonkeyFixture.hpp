// A small donkey country for the pack donkey tests: one paved road of four steps down column 3, and
// helpers for donkey farms, goods waiting for the road and donkeys at work on it.
#pragma once

#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include "../Roads/RoadFixture.hpp"

#include <memory>

namespace om::test {

// The first tick of the first night, and a tick by day that is a work tick for donkey 1 ((1 + t) mod 3 = 0).
inline constexpr std::int64_t firstNightfall = 9000;
inline constexpr std::int64_t dayWorkTick = 1001;

struct DonkeyRoad {
    std::shared_ptr<Simulation> sim = flatRealm();
    std::int64_t road = lay(*sim, columnTiles(3, 2, 6)).at(0);
    std::int64_t a = flagAt(*sim, {3, 2});
    std::int64_t b = flagAt(*sim, {3, 6});

    DonkeyRoad() {
        sim->upgradeSegment(road);
        sim->upgradeSegment(road);
        sim->state.tick = dayWorkTick;
    }

    RoadSegment& segment() { return test::segment(*sim, road); }
    RoadNode& node(std::int64_t id) { return test::flag(*sim, id); }
    Item& item(std::int64_t id) { return *sim->state.items.find(id); }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }

    // A good at the flag routed over the road.
    std::int64_t good(std::int64_t at, std::int64_t score = 0) {
        const std::int64_t id = goodAt(*sim, at);
        item(id).nextSegment = road;
        item(id).priorityScore = score;
        return id;
    }

    // A finished donkey farm whose flag stands on `flagTile` (the farm faces north from the tile below).
    std::int64_t farm(Tile flagTile, bool finished = true) {
        return sim->placeBuildingUnchecked(BuildingType::donkeyFarm, {flagTile.x, flagTile.y + 1}, finished,
                                           Facing::north);
    }
    // A farm whose flag stands at (3,10), four steps of trail below flag b.
    std::int64_t linkedFarm() {
        const std::int64_t id = farm({3, 10});
        lay(*sim, columnTiles(3, 6, 10));
        return id;
    }

    // A donkey working the road, appended to the realm's list; by default standing at `from`.
    PackDonkey& donkey(std::int64_t from, std::int64_t to, double progress = 0) {
        PackDonkey d;
        d.id = sim->state.nextDonkeyID.value_or(1);
        sim->state.nextDonkeyID = d.id + 1;
        d.segment = road;
        d.from = from;
        d.to = to;
        d.progress = progress;
        d.pos = DonkeySystem::position(segment(), d);
        d.prevPos = d.pos;
        if (!sim->state.donkeys) sim->state.donkeys.emplace();
        sim->state.donkeys->push_back(d);
        return sim->state.donkeys->back();
    }
    // Packs the goods onto the donkey as loading would: off their flag, reserved at the far end.
    void pack(PackDonkey& d, std::initializer_list<std::int64_t> goods) {
        for (const std::int64_t id : goods) {
            if (item(id).location.isNode()) sim->removeFromNode(id, item(id).location.id);
            item(id).location = ItemLocation::packed(d.id);
            d.load.push_back(id);
            node(d.to).incoming += 1;
        }
    }
    std::vector<PackDonkey>& donkeys() { return *sim->state.donkeys; }

    // Runs the donkeys alone, tick by tick.
    void run(std::int64_t ticks) {
        for (std::int64_t k = 0; k < ticks; ++k) {
            DonkeySystem::update(*sim);
            sim->state.tick += 1;
        }
    }
};

} // namespace om::test
