// The effective building status as a table of cases in the order its tests run, and a trade post's
// own line from its trade roads.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCoreTests/Roads/RoadFixture.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace om {
namespace {

using S = BuildingStatus;

struct Realm {
    std::unique_ptr<Simulation> sim = test::meadowRealm(40, 40, {8, 8});

    std::int64_t place(BuildingType type, Tile at, bool finished = true) {
        return sim->placeBuildingUnchecked(type, at, finished, Facing::south);
    }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }
    Building& hall() { return building(sim->state.hall); }
    void staff(std::int64_t id) {
        building(id).workers.push_back(
            test::settler(*sim, WorkerJob::staff(id), building(id).spec().profession.value()));
    }
    // Every piece of the good in the hall taken by a carrier.
    void claimAll(Good good) {
        for (const std::int64_t id : hall().storage)
            if (Item* item = sim->state.items.find(id); item && item->good == good) item->claimedBy = 99;
    }
    // A road from the hall's flag east along row 9 to the flag of a building at (14, 8), one-way from
    // the building's end when `away`, else from the hall's.
    void oneWay(std::int64_t building, bool away) {
        const std::vector<std::int64_t> roads = test::lay(*sim, test::rowTiles(9, 8, 14));
        for (const std::int64_t road : roads) {
            const RoadSegment& r = test::segment(*sim, road);
            const std::int64_t hallEnd = r.tiles.front().x < r.tiles.back().x ? r.a : r.b;
            sim->setOneWay(road, away ? r.other(hallEnd) : hallEnd);
        }
        (void)building;
    }
};

// A finished type without staff or housing that has no line of its own.
BuildingType plainType() {
    for (const BuildingType t : allCases<BuildingType>()) {
        const BuildingSpec& spec = BuildingCatalog::spec(t);
        if (!spec.profession && spec.housing == 0 && t != BuildingType::ostrelwardKeep &&
            t != BuildingType::tradePost && t != BuildingType::ostrelHall)
            return t;
    }
    return BuildingType::ostrelHall;
}

TEST(EffectiveStatus, TestsRunInTheirOrder) {
    RouteReader routes;
    const std::string needsAxe = EconomySystem::missingEquipment(Good::axe);
    const std::string needsWeapons = EconomySystem::missingEquipment(Good::weapons);
    struct Case {
        const char* name;
        std::function<std::int64_t(Realm&)> setUp;
        S status;
    };
    const Case cases[] = {
        {"work stopped wins over staffing",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8});
             r.building(id).workStopped = true;
             r.claimAll(Good::axe);
             return id;
         },
         S::idle("Stopped — no production until resumed")},
        {"unstaffed, settler free",
         [](Realm& r) {
             return r.place(BuildingType::woodcutter, {14, 8});
         },
         S::waiting("Waiting for a settler to move in")},
        {"unstaffed, hall empty",
         [](Realm& r) {
             r.hall().population = 0;
             return r.place(BuildingType::woodcutter, {14, 8});
         },
         S::blocked("No free settlers in the Ostrel Hall")},
        {"unstaffed, every axe claimed",
         [](Realm& r) {
             r.claimAll(Good::axe);
             return r.place(BuildingType::woodcutter, {14, 8});
         },
         S::blocked(needsAxe)},
        {"tower, warden's weapons claimed",
         [](Realm& r) {
             r.claimAll(Good::weapons);
             return r.place(BuildingType::watchtower, {14, 8});
         },
         S::blocked("Land claimed, but no watch kept — n" + needsWeapons.substr(1))},
        {"tower, settler free",
         [](Realm& r) {
             return r.place(BuildingType::watchtower, {14, 8});
         },
         S::waiting("Land claimed — waiting for a warden to keep watch")},
        {"tower, hall empty",
         [](Realm& r) {
             r.hall().population = 0;
             return r.place(BuildingType::watchtower, {14, 8});
         },
         S::blocked("Land claimed, but no watch kept — no free settlers in the Ostrel Hall")},
        {"one-way away from a workshop",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::sawmill, {14, 8});
             r.staff(id);
             r.oneWay(id, true);
             return id;
         },
         S::blocked("One-way roads lead only away from here — goods can't arrive")},
        {"one-way toward a workshop",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::sawmill, {14, 8});
             r.staff(id);
             r.oneWay(id, false);
             return id;
         },
         S::blocked("One-way roads lead only here — goods can't leave")},
        {"one-way away from a building without a recipe",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8});
             r.staff(id);
             r.building(id).status = S::working();
             r.oneWay(id, true);
             return id;
         },
         S::working()},
        {"one-way away from a paused site",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8}, false);
             r.building(id).construction->paused = true;
             r.oneWay(id, true);
             return id;
         },
         S::blocked("One-way roads lead only away from here — goods can't arrive")},
        {"a site is never told goods can't leave",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8}, false);
             r.oneWay(id, false);
             return id;
         },
         S::waiting("Waiting for a builder")},
        {"paused site",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8}, false);
             r.building(id).construction->paused = true;
             return id;
         },
         S::idle("Construction paused")},
        {"site, helper coming",
         [](Realm& r) {
             r.hall().population = 0;
             return r.place(BuildingType::cottage, {14, 8}, false);
         },
         S::waiting("A helper is coming to build this")},
        {"site, nobody",
         [](Realm& r) {
             r.hall().population = 0;
             return r.place(BuildingType::woodcutter, {14, 8}, false);
         },
         S::blocked("No free settlers to build")},
        {"site with a builder keeps its line",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8}, false);
             r.building(id).construction->builder = 1;
             r.building(id).status = S::waiting("Waiting for stone");
             return id;
         },
         S::waiting("Waiting for stone")},
        {"blueprint keeps its line",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::woodcutter, {14, 8}, false);
             r.building(id).construction->isBlueprint = true;
             r.building(id).status = S::idle("Blueprint");
             return id;
         },
         S::idle("Blueprint")},
        {"empty home",
         [](Realm& r) {
             return r.place(BuildingType::cottage, {14, 8});
         },
         S::idle("Cottage — home to 0 of 8")},
        {"home being enlarged keeps its line",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::cottage, {14, 8});
             r.building(id).upgrade = ConstructionState{};
             r.building(id).status = S::waiting("Enlarging");
             return id;
         },
         S::waiting("Enlarging")},
        {"no one needs to work here",
         [](Realm& r) {
             const std::int64_t id = r.place(plainType(), {14, 8});
             r.building(id).status = S::working();
             return id;
         },
         S::idle(std::string(BuildingCatalog::spec(plainType()).name) + " — no one needs to work here")},
        {"keep",
         [](Realm& r) {
             return r.place(BuildingType::ostrelwardKeep, {14, 8});
         },
         S::idle("Garrison 0/4 — select soldiers and post them here")},
        {"trade post",
         [](Realm& r) {
             return r.place(BuildingType::tradePost, {14, 8});
         },
         S::idle("Trade is off in this game")},
        {"staffed workplace keeps its line",
         [](Realm& r) {
             const std::int64_t id = r.place(BuildingType::sawmill, {14, 8});
             r.staff(id);
             r.building(id).status = S::waiting("Waiting for logs");
             return id;
         },
         S::waiting("Waiting for logs")},
    };
    for (const Case& c : cases) {
        Realm r;
        const std::int64_t id = c.setUp(r);
        const S status = Inspector::effectiveStatus(*r.sim, routes, r.building(id));
        EXPECT_EQ(status, c.status) << c.name << ": " << status.text();
    }
}

TEST(TradePostStatus, FromTheRoadsOfThePost) {
    struct Road {
        std::int64_t post = 0; // 0: the post under test
        bool offered = false;
        bool paused = false;
        bool stopping = false;
        TradeRoute::Phase phase = TradeRoute::Phase::home;
    };
    struct Case {
        const char* name;
        std::vector<Road> roads;
        S status;
    };
    using P = TradeRoute::Phase;
    const Case cases[] = {
        {"no roads", {}, S::idle("Lay a trade road to a neighbour")},
        {"a road of another post", {{7}}, S::idle("Lay a trade road to a neighbour")},
        {"only road stopping", {{0, false, false, true}}, S::idle("Lay a trade road to a neighbour")},
        {"offered", {{0, true}}, S::waiting("Trade road offered — waiting for Realm 1 to answer")},
        {"answered", {{0}}, S::idle("Trading — 1 road")},
        {"one offered, one paused", {{0, true}, {0, false, true}}, S::idle("Trading paused — 2 roads")},
        {"riders out",
         {{0, false, false, false, P::outbound}, {0, false, false, false, P::returning}, {0}},
         S::idle("Trading — 3 roads · 2 riders out")},
        {"one rider out", {{0, false, false, false, P::outbound}}, S::idle("Trading — 1 road · 1 rider out")},
    };
    for (const Case& c : cases) {
        Realm r;
        const std::int64_t post = r.place(BuildingType::tradePost, {14, 8});
        r.sim->state.trade = TradeState{};
        std::int64_t id = 1;
        for (const Road& spec : c.roads) {
            TradeRoute road;
            road.id = id++;
            road.post = spec.post ? spec.post : post;
            road.partnerRealm = 1;
            road.offer = spec.offered ? std::optional<std::int64_t>(5) : std::nullopt;
            road.paused = spec.paused;
            road.stopping = spec.stopping;
            road.phase = spec.phase;
            r.sim->state.trade->routes.push_back(road);
        }
        EXPECT_EQ(Inspector::tradePostStatus(*r.sim, r.building(post)), c.status) << c.name;
    }
}

} // namespace
} // namespace om
