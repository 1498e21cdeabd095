// A flag that already holds its eight goods takes no ninth outside a carrier's exchange: whoever brings a
// good to it (a carrier along its road, a carrier turned away at a building's door, a workplace hand
// carrying out, a pack donkey) waits with the good, or keeps it inside, until a place frees.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include "../Roads/RoadFixture.hpp"
#include "DonkeyFixture.hpp"
#include "StaffSystem/StaffFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;

// A realm with one flag filled to its capacity, and a good on its way to that flag.
struct Scene {
    std::shared_ptr<Simulation> sim;
    std::int64_t flag = 0;
    std::int64_t held = 0;                 // the good that must wait for a place
    std::vector<std::int64_t> blockers;    // the goods filling the flag, none of which can leave by itself
    std::int64_t places = 1;               // places to free before every waiting good is down
    std::function<void()> tick;            // one tick of whatever brings the good
    std::function<void(Simulation&)> also; // extra checks once the good is down
};

// Fills the flag with goods that have nowhere to go.
std::vector<std::int64_t> fill(Simulation& sim, std::int64_t flag) {
    std::vector<std::int64_t> ids;
    while (static_cast<std::int64_t>(test::flag(sim, flag).items.size()) < Logistics::nodeCapacity)
        ids.push_back(test::goodAt(sim, flag, Good::stone));
    return ids;
}

std::int64_t carriedGood(Simulation& sim, std::int64_t carrier) {
    const std::int64_t id = sim.state.items.insert([&](std::int64_t newID) {
        Item item;
        item.id = newID;
        item.good = Good::log;
        item.location = ItemLocation::carried(carrier);
        return item;
    });
    sim.state.workers.find(carrier)->carrying = id;
    return id;
}

// A road from a (3,2) down to b (3,6), with its carrier standing at b with a good in hand.
struct RoadToB {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    std::int64_t road = lay(*sim, columnTiles(3, 2, 6)).at(0);
    std::int64_t a = flagAt(*sim, {3, 2});
    std::int64_t b = flagAt(*sim, {3, 6});
    std::int64_t carrier = 0;
    std::int64_t good = 0;

    RoadToB(WorkerPhase phase, Tile standing) {
        carrier = test::carrierOn(*sim, road, phase);
        Worker& w = *sim->state.workers.find(carrier);
        w.pos = standing.center();
        w.targetNode = b;
        good = carriedGood(*sim, carrier);
    }
    Scene scene() {
        Scene s;
        s.sim = sim;
        s.flag = b;
        s.held = good;
        s.blockers = fill(*sim, b);
        auto realm = sim;
        s.tick = [realm] {
            WorkerSystem::update(*realm);
            realm->state.tick += 1;
        };
        return s;
    }
};

// A sawmill below flag b whose input is full.
std::int64_t fullMill(Simulation& sim, std::int64_t flag) {
    const std::int64_t mill = sim.state.buildings.insert([&](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = BuildingType::sawmill;
        b.tile = {3, 7};
        b.flagNode = flag;
        return b;
    });
    for (std::int64_t i = 0; i < BuildingCatalog::spec(BuildingType::sawmill).inputCapacity; ++i)
        test::stockItem(sim, mill, Good::log, ItemSlot::input);
    return mill;
}

Scene carrierAlongItsRoad() {
    RoadToB r(WorkerPhase::delivering, {3, 6});
    test::flag(*r.sim, r.b).incoming = 1; // the place it holds, taken meanwhile
    return r.scene();
}

Scene carrierTurnedAwayAtTheDoor() {
    RoadToB r(WorkerPhase::intoBuilding, {3, 7});
    const std::int64_t mill = fullMill(*r.sim, r.b);
    r.sim->assign(r.good, mill, "needed", 0, 0);
    Scene s = r.scene();
    s.also = [good = r.good](Simulation& sim) {
        EXPECT_EQ(sim.state.items.find(good)->history.back().text, "Waiting at flag — input buffer is full");
    };
    return s;
}

Scene carrierWithAGoodNoLongerWanted() {
    RoadToB r(WorkerPhase::intoBuilding, {3, 7});
    fullMill(*r.sim, r.b);
    return r.scene();
}

// A good at the full flag bound back over the carrier's road to a storehouse at a: the carrier sets its
// good down in that good's place and takes it back, without waiting.
Scene carrierSwappingForAGoodBoundBack() {
    RoadToB r(WorkerPhase::delivering, {3, 6});
    test::flag(*r.sim, r.b).incoming = 1;
    const std::int64_t store = r.sim->state.buildings.insert([&](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = BuildingType::storehouse;
        b.tile = {3, 1};
        b.flagNode = r.a;
        return b;
    });
    Scene s = r.scene();
    const std::int64_t back = s.blockers.back();
    r.sim->assign(back, store, "needed", 0, 0);
    EXPECT_EQ(r.sim->state.items.find(back)->nextSegment, r.road);
    s.places = 0;
    s.also = [back, store](Simulation& sim) {
        EXPECT_EQ(sim.state.items.find(back)->location, ItemLocation::building(store, ItemSlot::storage));
    };
    return s;
}

Scene workerCarryingOut() {
    auto realm = std::make_shared<test::StaffRealm>();
    const std::int64_t mill = realm->place(BuildingType::sawmill, {20, 20});
    const std::int64_t w = realm->staff(mill);
    realm->stock(mill, Good::plank, 1, ItemSlot::output);
    Scene s;
    s.sim = realm->sim;
    s.flag = realm->building(mill).flagNode;
    s.held = realm->building(mill).outputs.front();
    realm->update(w, mill);
    EXPECT_EQ(realm->worker(w).phase, WorkerPhase::carryingOut);
    // The place it holds is taken while it walks.
    for (std::int64_t k = 0; k < Logistics::nodeCapacity; ++k)
        s.blockers.push_back(realm->atFlag(s.flag, Good::stone));
    s.tick = [realm, w] { realm->tick(w); };
    s.also = [realm, mill](Simulation&) { EXPECT_TRUE(realm->building(mill).outputs.empty()); };
    return s;
}

Scene donkeyUnloading() {
    auto road = std::make_shared<test::DonkeyRoad>();
    const std::int64_t first = road->good(road->a);
    const std::int64_t second = road->good(road->a);
    PackDonkey& d = road->donkey(road->a, road->b, static_cast<double>(road->segment().length()));
    road->pack(d, {first, second});
    Scene s;
    s.sim = road->sim;
    s.flag = road->b;
    s.held = second;
    s.blockers = fill(*road->sim, road->b);
    s.places = 2;
    s.tick = [road] { road->run(1); };
    s.also = [first, b = road->b](Simulation& sim) {
        EXPECT_EQ(sim.state.items.find(first)->location, ItemLocation::node(b));
    };
    return s;
}

TEST(FullFlag, NoGoodIsSetDownAboveTheFlagsCapacity) {
    struct Case {
        const char* what;
        Scene (*make)();
    };
    const std::vector<Case> cases = {
        {"a carrier bringing a good along its road", carrierAlongItsRoad},
        {"a carrier turned away at the door", carrierTurnedAwayAtTheDoor},
        {"a carrier with a good no longer wanted inside", carrierWithAGoodNoLongerWanted},
        {"a carrier swapping for a good bound back", carrierSwappingForAGoodBoundBack},
        {"a hand carrying output out", workerCarryingOut},
        {"a pack donkey unloading", donkeyUnloading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = c.make();
        Simulation& sim = *s.sim;
        std::size_t fullest = 0;
        const auto run = [&](int ticks) {
            for (int t = 0; t < ticks; ++t) {
                s.tick();
                fullest = std::max(fullest, test::flag(sim, s.flag).items.size());
            }
        };
        run(300);
        EXPECT_LE(fullest, static_cast<std::size_t>(Logistics::nodeCapacity));
        if (s.places > 0) {
            EXPECT_NE(sim.state.items.find(s.held)->location, ItemLocation::node(s.flag))
                << "waits for a place";
            for (std::int64_t k = 0; k < s.places; ++k) {
                sim.removeFromNode(s.blockers[static_cast<std::size_t>(k)], s.flag);
                sim.consumeItem(s.blockers[static_cast<std::size_t>(k)], "taken away");
            }
            run(300);
        }
        EXPECT_LE(fullest, static_cast<std::size_t>(Logistics::nodeCapacity));
        EXPECT_EQ(sim.state.items.find(s.held)->location, ItemLocation::node(s.flag))
            << "down once a place frees";
        EXPECT_EQ(test::flag(sim, s.flag).items.size(), static_cast<std::size_t>(Logistics::nodeCapacity));
        EXPECT_EQ(test::flag(sim, s.flag).incoming, 0);
        if (s.also) s.also(sim);
    }
}

} // namespace
} // namespace om
