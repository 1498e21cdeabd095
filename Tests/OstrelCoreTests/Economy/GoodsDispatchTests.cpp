// Goods dispatch: the store-or-request rule, ties between stores and between requests, waiting
// reasons, the same-flag handoff, stored goods in the second pass, jam re-routes, diverted store
// trips, the pantry reserve and trade posts whose stock may not be exported.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

using namespace test;

std::int64_t boundFor(Simulation& sim, std::int64_t to) {
    std::int64_t n = 0;
    for (const std::int64_t id : sim.state.items.ids())
        if (item(sim, id).destination == to) n += 1;
    return n;
}

std::string named(Simulation& sim, std::int64_t b) {
    return std::string(building(sim, b).name()) + " #" + std::to_string(b);
}

TEST(GoodsDispatch, AGoodIsStoredWhenTheRequestIsFartherThanTwiceTheStorePlusThirty) {
    for (const std::int64_t millX : {4, 5}) {
        SCOPED_TRACE(millX);
        auto sim = bareRealm(64, 40);
        const std::int64_t store = place(*sim, BuildingType::storehouse, {40, 19});
        const std::int64_t mill = place(*sim, BuildingType::sawmill, {millX, 19});
        layManned(*sim, rowTiles(20, 30, 40)); // 10 steps to the store
        std::vector<std::int64_t> west = lay(*sim, rowTiles(20, 30, millX));
        for (std::size_t k = 0; k + 1 < west.size(); ++k)
            man(*sim, west[k]); // 24 steps, then 1 or 2 steps on a road without carrier (+25): 50 or 51
        const std::int64_t log = atFlag(*sim, Good::log, flagAt(*sim, {30, 20}));
        EconomySystem::dispatch(*sim);
        if (millX == 4) {
            EXPECT_EQ(item(*sim, log).destination, store);
            EXPECT_EQ(item(*sim, log).reason, "Storing at nearest " + named(*sim, store));
            EXPECT_EQ(item(*sim, log).priorityScore, 20);
        } else {
            EXPECT_EQ(item(*sim, log).destination, mill);
            EXPECT_EQ(item(*sim, log).reason, "Sawmill demands logs (priority 58)");
        }
    }
}

// The hall's shore (hall flag 8,9 to 14,9), a manned waterway over to 20,9 and a road on from there to
// a sawmill's flag at 26,9: a log at 14,9 goes to the sawmill only when that last road has a carrier or
// one can walk there (over a bridge by land), else it goes into the hall and waits there, rather than
// waiting at 20,9 for a carrier that never comes.
TEST(GoodsDispatch, NoGoodIsSentOverARoadNoCarrierCanReach) {
    struct Case {
        bool farManned, bridge, reached;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.farManned << c.bridge);
        auto sim = bareRealm();
        const std::int64_t mill = place(*sim, BuildingType::sawmill, {26, 8});
        layManned(*sim, rowTiles(9, 8, 14));
        const std::int64_t water = layManned(*sim, rowTiles(9, 14, 20)).at(0);
        sim->state.segments.find(water)->waterway = true;
        const std::int64_t far = lay(*sim, rowTiles(9, 20, 26)).at(0);
        if (c.farManned) man(*sim, far);
        if (c.bridge) {
            layManned(*sim, columnTiles(14, 9, 15));
            layManned(*sim, rowTiles(15, 14, 20));
            layManned(*sim, columnTiles(20, 9, 15));
        }
        sim->topologyChanged();
        sim->noteRouteCosts();
        const std::int64_t shore = flagAt(*sim, {14, 9});
        const std::int64_t millFlag = flagAt(*sim, {26, 9});
        EXPECT_EQ(std::isfinite(sim->caches.router.distance(shore, millFlag, *sim, false)), c.reached);
        std::vector<std::uint8_t> reach;
        sim->caches.router.reachable(shore, {millFlag}, *sim, false, reach);
        EXPECT_EQ(reach, std::vector<std::uint8_t>{c.reached});
        // Walkers on the far shore go as before.
        EXPECT_TRUE(std::isfinite(sim->caches.router.distance(flagAt(*sim, {20, 9}), millFlag, *sim, true)));
        const std::int64_t log = atFlag(*sim, Good::log, shore);
        EconomySystem::dispatch(*sim);
        EXPECT_EQ(item(*sim, log).destination, c.reached ? mill : sim->state.hall);
    }
}

TEST(GoodsDispatch, OfTwoStoresAtTheSameCostTheLowerIdUnlessOnlyTheOtherPrefersTheGood) {
    for (const bool prefer : {false, true}) {
        auto sim = bareRealm();
        const std::int64_t west = place(*sim, BuildingType::storehouse, {14, 19});
        const std::int64_t east = place(*sim, BuildingType::storehouse, {26, 19});
        layManned(*sim, rowTiles(20, 14, 20));
        layManned(*sim, rowTiles(20, 20, 26));
        if (prefer) building(*sim, east).policies["coal"] = StoragePolicy::prefer;
        const std::int64_t coal = atFlag(*sim, Good::coal, flagAt(*sim, {20, 20}));
        EconomySystem::dispatch(*sim);
        EXPECT_EQ(item(*sim, coal).destination, prefer ? east : west);
    }
}

TEST(GoodsDispatch, AGoodWithNowhereToGoSaysWhy) {
    auto sim = bareRealm();
    const std::int64_t store = place(*sim, BuildingType::storehouse, {26, 19});
    lay(*sim, rowTiles(20, 14, 20));
    const std::int64_t coal = atFlag(*sim, Good::coal, flagAt(*sim, {14, 20}));
    EconomySystem::dispatch(*sim);
    EXPECT_EQ(item(*sim, coal).reason, "Waiting: no road to a storehouse");
    EXPECT_TRUE(item(*sim, coal).history.empty());

    hallOf(*sim).policies["coal"] = StoragePolicy::reject;
    building(*sim, store).policies["coal"] = StoragePolicy::reject;
    EconomySystem::dispatch(*sim);
    EXPECT_EQ(item(*sim, coal).reason, "Waiting: no storehouse accepts coal");
    EXPECT_FALSE(item(*sim, coal).destination);
}

// A sawmill with its flag at (20, 20) and a storehouse with its flag at (26, 20), on a manned road.
struct MillAndStore {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t mill = 0, store = 0, millFlag = 0, storeFlag = 0;
    MillAndStore() {
        mill = place(*sim, BuildingType::sawmill, {20, 19});
        store = place(*sim, BuildingType::storehouse, {26, 19});
        layManned(*sim, rowTiles(20, 20, 26));
        millFlag = flagOf(*sim, mill);
        storeFlag = flagOf(*sim, store);
        hallOf(*sim).policies["log"] = StoragePolicy::reject;
    }
    Simulation& operator*() { return *sim; }
};

TEST(GoodsDispatch, AGoodAtTheFlagOfABuildingThatWantsItIsHandedOverThereInsteadOfStored) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "mill full" : "mill with room");
        MillAndStore f;
        Simulation& sim = *f;
        if (full)
            for (int k = 0; k < 4; ++k)
                stockItem(sim, f.mill, Good::log);
        const std::int64_t log = atFlag(sim, Good::log, f.millFlag);
        sim.assign(log, f.store, "Storing", 20, 0);
        EconomySystem::dispatch(sim);
        if (full) {
            EXPECT_EQ(item(sim, log).destination, f.store);
            continue;
        }
        EXPECT_EQ(item(sim, log).destination, f.mill);
        const std::vector<ItemEvent>& history = item(sim, log).history;
        ASSERT_GE(history.size(), 2u);
        EXPECT_EQ(history[history.size() - 2].text,
                  "Sawmill on the same flag has room — not storing after all");
        EXPECT_EQ(history.back().text,
                  "Assigned to " + named(sim, f.mill) + ": Sawmill demands logs (priority 58)");
    }
}

TEST(GoodsDispatch, StoredGoodsAreOfferedOnlyAfterEveryGoodOnTheRoads) {
    MillAndStore f;
    Simulation& sim = *f;
    for (int k = 0; k < 4; ++k)
        stockItem(sim, f.mill, Good::log);
    const std::int64_t coming = stockItem(sim, f.store, Good::log, ItemSlot::storage);
    sim.assign(coming, f.mill, "Test", 5, 0); // the mill now lacks one log
    const std::int64_t stored = stockItem(sim, f.store, Good::log, ItemSlot::storage);
    const std::int64_t lying = atFlag(sim, Good::log, f.storeFlag);
    EconomySystem::dispatch(sim);
    EXPECT_EQ(item(sim, lying).destination, f.mill);
    EXPECT_FALSE(item(sim, stored).destination);
    EXPECT_FALSE(item(sim, stored).reason);
    EXPECT_EQ(item(sim, stored).location, ItemLocation::building(f.store, ItemSlot::storage));
}

TEST(GoodsDispatch, OfTwoRequestsAtTheSameCostTheEarlierInTheListWins) {
    for (const bool high : {false, true}) {
        auto sim = bareRealm();
        const std::int64_t west = place(*sim, BuildingType::sawmill, {14, 19});
        const std::int64_t east = place(*sim, BuildingType::sawmill, {26, 19});
        layManned(*sim, rowTiles(20, 14, 20));
        layManned(*sim, rowTiles(20, 20, 26));
        if (high) building(*sim, east).priority = BuildingPriority::high;
        hallOf(*sim).policies["log"] = StoragePolicy::reject;
        const std::int64_t log = atFlag(*sim, Good::log, flagAt(*sim, {20, 20}));
        EconomySystem::dispatch(*sim);
        EXPECT_EQ(item(*sim, log).destination, high ? east : west);
        EXPECT_EQ(item(*sim, log).priorityScore, high ? 88 : 58);
    }
}

// A sawmill with its flag at (20, 21) and a flag at (14, 21) joined to it by a direct road of 6
// steps and a detour of 10, all manned; goods at (14, 21) for the mill.
struct Detour {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t mill = 0, from = 0, direct = 0;
    std::vector<std::int64_t> around;
    Detour() {
        mill = place(*sim, BuildingType::sawmill, {20, 20});
        direct = layManned(*sim, rowTiles(21, 14, 20)).front();
        std::vector<Tile> path = columnTiles(14, 21, 23);
        for (const Tile t : rowTiles(23, 15, 20))
            path.push_back(t);
        path.push_back({20, 22});
        path.push_back({20, 21});
        around = layManned(*sim, path);
        from = flagAt(*sim, {14, 21});
    }
    // A good at the start flag bound for the mill and set on the direct road.
    std::int64_t onDirect() {
        const std::int64_t id = atFlag(*sim, Good::log, from);
        sim->assign(id, mill, "Test", 5, 0);
        item(*sim, id).nextSegment = direct;
        return id;
    }
    void dispatch() {
        sim->state.tick += RoadRouter::refreshTicks; // no route tree from before the goods were queued
        EconomySystem::dispatch(*sim);
    }
};

TEST(GoodsDispatch, AGoodSwitchesRoadAroundAJamOnlyForAClearGain) {
    struct Case {
        const char* name;
        bool highDetour;
        int goods;
        bool switches;
    };
    const std::vector<Case> cases{
        // kept 6 (its own queue share left out), the detour 4.7 as a high road: a gain under 2.
        {"gain under two", true, 1, false},
        // kept 12, the detour 10: a gain of 2, under a fifth of 12.
        {"gain under a fifth", false, 2, false},
        // kept 18, the detour 10.
        {"clear gain", false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Detour f;
        if (c.highDetour)
            for (const std::int64_t s : f.around)
                for (int k = 0; k < 3; ++k)
                    f.sim->upgradeSegment(s);
        std::vector<std::int64_t> goods;
        for (int k = 0; k < c.goods; ++k)
            goods.push_back(f.onDirect());
        f.dispatch();
        for (const std::int64_t id : goods) {
            if (c.switches) {
                EXPECT_EQ(item(*f.sim, id).nextSegment, f.around.front());
                EXPECT_EQ(lastLine(*f.sim, id), "Re-routed around a jam: road #" +
                                                    std::to_string(f.around.front()) + " instead of #" +
                                                    std::to_string(f.direct));
            } else {
                EXPECT_EQ(item(*f.sim, id).nextSegment, f.direct);
            }
        }
    }
}

TEST(GoodsDispatch, AtMostEightGoodsSwitchRoadInOneDispatch) {
    Detour f;
    const std::int64_t roadless = f.onDirect();
    item(*f.sim, roadless).nextSegment.reset();
    std::vector<std::int64_t> goods;
    for (int k = 0; k < 9; ++k)
        goods.push_back(f.onDirect());
    const std::size_t roadlessLines = item(*f.sim, roadless).history.size();
    f.dispatch();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(item(*f.sim, goods[k]).nextSegment, f.around.front()) << k;
    EXPECT_EQ(item(*f.sim, goods[8]).nextSegment, f.direct);
    // A good without a road takes the best one, with no history line and not counted among the eight.
    EXPECT_EQ(item(*f.sim, roadless).nextSegment, f.around.front());
    EXPECT_EQ(item(*f.sim, roadless).history.size(), roadlessLines);
    // The queue counts of this dispatch: the nine on the direct road.
    EXPECT_EQ(f.sim->state.segments.find(f.direct)->waiting, 9);
}

TEST(GoodsDispatch, StoreTripsAreDivertedToARequestNoFartherAwayAtMostFourAtATime) {
    auto owned = bareRealm();
    Simulation& sim = *owned;
    const std::int64_t mill = place(sim, BuildingType::sawmill, {20, 19});
    const std::int64_t store = place(sim, BuildingType::storehouse, {26, 19});
    layManned(sim, rowTiles(20, 20, 23));
    layManned(sim, rowTiles(20, 23, 26));
    const std::int64_t mid = flagAt(sim, {23, 20});
    std::vector<std::int64_t> logs;
    for (int k = 0; k < 5; ++k) {
        logs.push_back(atFlag(sim, Good::log, mid));
        sim.assign(logs.back(), store, "Storing", 20, 0);
    }
    EconomySystem::dispatch(sim);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(item(sim, logs[k]).destination, mill);
        const std::vector<ItemEvent>& history = item(sim, logs[k]).history;
        EXPECT_EQ(history[history.size() - 2].text, "Sawmill has room — not storing after all");
    }
    EXPECT_EQ(item(sim, logs[4]).destination, store);
    sim.state.tick += 10; // the next dispatch, on the road costs the first one noted
    EconomySystem::dispatch(sim);
    EXPECT_EQ(item(sim, logs[4]).destination, mill);
}

TEST(GoodsDispatch, AStoreTripIsNotDivertedToAFartherRequestNorPastTheThirtySecondGood) {
    for (const int stones : {0, 31, 32}) {
        SCOPED_TRACE(stones);
        auto sim = bareRealm();
        const std::int64_t mill = place(*sim, BuildingType::sawmill, {14, 19});
        const std::int64_t store = place(*sim, BuildingType::storehouse, {26, 19});
        layManned(*sim, rowTiles(20, 14, 20));
        layManned(*sim, rowTiles(20, 20, 26));
        const std::int64_t at = flagAt(*sim, {20, 20});
        for (int k = 0; k < stones; ++k)
            sim->assign(atFlag(*sim, Good::stone, at), store, "Storing", 20, 0);
        const std::int64_t log = atFlag(*sim, Good::log, at);
        sim->assign(log, store, "Storing", 20, 0);
        sim->state.tick +=
            RoadRouter::refreshTicks; // the dispatch notes road costs that see the crowded flag
        EconomySystem::dispatch(*sim);
        // At the same cost the mill wins; beyond the 32nd good the log is not looked at.
        EXPECT_EQ(item(*sim, log).destination, stones == 32 ? store : mill);
    }
    auto sim = bareRealm();
    const std::int64_t mill = place(*sim, BuildingType::sawmill, {14, 19});
    const std::int64_t store = place(*sim, BuildingType::storehouse, {26, 19});
    layManned(*sim, rowTiles(20, 14, 20));
    layManned(*sim, rowTiles(20, 20, 23));
    layManned(*sim, rowTiles(20, 23, 26));
    const std::int64_t log = atFlag(*sim, Good::log, flagAt(*sim, {23, 20}));
    sim->assign(log, store, "Storing", 20, 0);
    EconomySystem::dispatch(*sim);
    EXPECT_EQ(item(*sim, log).destination, store);
    EXPECT_NE(item(*sim, log).destination, mill);
}

TEST(GoodsDispatch, ThePantryReserveHoldsBackWorkplacesMealsButNotTheHalls) {
    for (const int bread : {3, 5}) {
        SCOPED_TRACE(bread);
        auto sim = bareRealm();
        sim->state.pantryReserve = 4; // 8 half meals must stay in store
        const std::int64_t mine = place(*sim, BuildingType::coalMine, {14, 8});
        layManned(*sim, rowTiles(9, 8, 11));
        layManned(*sim, rowTiles(9, 11, 14));
        for (int k = 0; k < bread; ++k)
            stockItem(*sim, sim->state.hall, Good::bread, ItemSlot::storage);
        hallOf(*sim).policies["fish"] = StoragePolicy::reject;
        hallOf(*sim).policies["meat"] = StoragePolicy::reject;
        const std::int64_t fish = atFlag(*sim, Good::fish, flagAt(*sim, {11, 9}));
        const std::int64_t meat = atFlag(*sim, Good::meat, flagAt(*sim, {11, 9}));
        EconomySystem::dispatch(*sim);
        if (bread == 3) {
            EXPECT_FALSE(item(*sim, fish).destination);
            EXPECT_FALSE(item(*sim, meat).destination);
            EXPECT_EQ(sim->caches.reserveHeld, std::vector<std::int64_t>{mine});
        } else {
            // 10 half meals: the fish and meat may go; a stored bread would leave 8, still enough.
            EXPECT_EQ(item(*sim, fish).destination, mine);
            EXPECT_EQ(item(*sim, meat).destination, mine);
        }
    }
    auto sim = bareRealm();
    sim->state.pantryReserve = 48;
    const std::int64_t fish = atFlag(*sim, Good::fish, flagOf(*sim, sim->state.hall));
    EconomySystem::dispatch(*sim);
    EXPECT_EQ(item(*sim, fish).destination, sim->state.hall);
    EXPECT_EQ(item(*sim, fish).reason, "Provisions for newcomers at the Ostrel Hall (priority 45)");
    EXPECT_TRUE(sim->caches.reserveHeld.empty());
}

TEST(GoodsDispatch, ATradePostIsPassedOverOnceItsGoodMayNoLongerBeExported) {
    auto sim = bareRealm();
    const std::int64_t store = place(*sim, BuildingType::storehouse, {14, 19});
    const std::int64_t smith = place(*sim, BuildingType::toolmaker, {20, 19});
    const std::int64_t post = place(*sim, BuildingType::tradePost, {32, 19});
    layManned(*sim, rowTiles(20, 14, 20));
    layManned(*sim, rowTiles(20, 20, 32));
    sim->state.trade = TradeState{};
    sim->state.trade->wants[std::to_string(post)] = Good::plank;
    for (int k = 0; k < 14; ++k)
        stockItem(*sim, store, Good::plank, ItemSlot::storage); // 2 above the reserve of 12
    const auto asks = [&] {
        for (const EconomySystem::Request& r : EconomySystem::requests(*sim))
            if (r.building == post) return r.missing;
        return std::int64_t{0};
    };
    EXPECT_EQ(asks(), 2);
    EconomySystem::dispatch(*sim);
    // The toolmaker, nearer, fills its 3 places from the store; then only 11 planks are stored and the
    // post, still lacking 2, may export none.
    EXPECT_EQ(boundFor(*sim, smith), 3);
    EXPECT_EQ(boundFor(*sim, post), 0);
    EXPECT_EQ(building(*sim, store).storage.size(), 11u);
}

} // namespace
} // namespace om
