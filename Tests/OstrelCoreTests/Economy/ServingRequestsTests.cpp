// Serving a request: the reason texts, scores and purposes a good gets; and storehouse balancing:
// rejected and preferred goods, the hall keeping its pantry and tools, at most two moves a store.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;
using EconomySystem::Request;

TEST(ServingRequests, TheReasonTextSaysWhyTheGoodTravels) {
    struct Case {
        BuildingType type;
        bool site;
        std::int64_t level;
        bool upgrade;
        Good good;
        PriorityCategory category;
        double score;
        std::string text;
    };
    using C = PriorityCategory;
    using T = BuildingType;
    const std::vector<Case> cases{
        {T::sawmill, true, 0, false, Good::plank, C::construction, 62.5,
         "Construction site needs planks (priority 63)"},
        {T::sawmill, false, 0, false, Good::log, C::production, 27.5, "Sawmill demands logs (priority 28)"},
        {T::ostrelHall, false, 0, true, Good::stone, C::construction, 50,
         "Ostrel Hall is being rebuilt and needs stone (priority 50)"},
        {T::watchtower, false, 0, true, Good::stone, C::construction, 50,
         "Lookout Tower is being enlarged into a Stone Watchtower and needs stone (priority 50)"},
        {T::watchtower, false, 1, true, Good::stone, C::construction, 50,
         "Stone Watchtower is being enlarged into a stone tower and needs stone (priority 50)"},
        {T::cottage, false, 0, true, Good::bricks, C::construction, 50,
         "Cottage is being enlarged into a Family House and needs bricks (priority 50)"},
        {T::pigFarm, false, 1, true, Good::plank, C::construction, 50,
         "Large Pig Farm is being enlarged into a bigger home and needs planks (priority 50)"},
        {T::ostrelwardKeep, true, 0, false, Good::stone, C::construction, 50,
         "Construction site needs stone (priority 50)"},
        {T::ostrelwardKeep, false, 0, false, Good::fruit, C::food, 50,
         "Ostrelward Keep keeps meals for its garrison (priority 50)"},
        {T::ostrelwardKeep, false, 0, false, Good::beer, C::equipment, 44,
         "Ostrelward Keep keeps beer and cider for its garrison (priority 44)"},
        {T::roadwatchLodge, false, 0, false, Good::bread, C::food, 50,
         "Roadwatch Lodge keeps meals for the soldiers on watch (priority 50)"},
        {T::roadwatchLodge, false, 0, false, Good::cider, C::food, 50,
         "Roadwatch Lodge keeps beer and cider for the soldiers on watch (priority 50)"},
        {T::ostrelHall, false, 0, false, Good::fish, C::food, 45,
         "Provisions for newcomers at the Ostrel Hall (priority 45)"},
        {T::coalMine, false, 0, false, Good::fish, C::food, 58,
         "Coal Mine needs meals for its workers (priority 58)"},
        {T::barracks, false, 0, false, Good::beer, C::equipment, 50,
         "Barracks keeps beer (or cider) for its soldiers (priority 50)"},
        {T::barracks, false, 0, false, Good::sword, C::equipment, 50,
         "Barracks needs sword to kit out a recruit (priority 50)"},
        {T::ostrelHall, false, 0, false, Good::axe, C::equipment, 81.6,
         "Ostrel Hall keeps axes for new workers (priority 82)"},
        {T::storehouse, false, 0, false, Good::coal, C::storage, 20, "Storehouse demands coal (priority 20)"},
        {T::sawmill, false, 0, false, Good::log, C::production, -2.5, "Sawmill demands logs (priority -3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto sim = bareRealm();
        const std::int64_t b =
            c.type == T::ostrelHall ? sim->state.hall : place(*sim, c.type, {20, 20}, !c.site);
        building(*sim, b).level = c.level;
        if (c.upgrade) building(*sim, b).upgrade = ConstructionState{};
        const std::int64_t id = atFlag(*sim, c.good, flagOf(*sim, sim->state.hall));
        Request request{b, c.good, 2, c.score, c.category, {}, 0};
        EconomySystem::serve(*sim, id, request);
        EXPECT_EQ(request.missing, 1);
        const Item& it = item(*sim, id);
        EXPECT_EQ(it.destination, b);
        EXPECT_EQ(it.reason, c.text);
        EXPECT_EQ(it.priorityScore, std::llround(c.score));
        EXPECT_EQ(it.purpose, c.category == C::construction ? 1 : 0);
        EXPECT_EQ(lastLine(*sim, id), "Assigned to " + std::string(building(*sim, b).name()) + " #" +
                                          std::to_string(b) + ": " + c.text);
    }
}

// The hall and two storehouses in a row, joined by manned roads: hall flag (8, 9), stores' flags at
// (14, 9) and (20, 9). A `counted` run keeps the stock counts of all three from before any good is
// stocked, so that every later move must keep them in step; the other counts them first as it balances.
// Both check the counts against the lists at every read.
struct StoreRow {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t hall = 0, near = 0, far = 0;
    bool counted = false;
    explicit StoreRow(bool counted = false) : counted(counted) {
        Simulation& s = *sim;
        hall = s.state.hall;
        near = place(s, BuildingType::storehouse, {14, 8});
        far = place(s, BuildingType::storehouse, {20, 8});
        layManned(s, rowTiles(9, 8, 14));
        layManned(s, rowTiles(9, 14, 20));
        s.caches.stockCounts.verify = true;
        if (counted) {
            for (const std::int64_t id : {hall, near, far})
                s.caches.stockCounts.of(s, building(s, id));
        }
    }
    void fill(std::int64_t store, Good good, int n) {
        for (int k = 0; k < n; ++k)
            stockItem(*sim, store, good, ItemSlot::storage);
    }
    void balance() {
        const std::vector<std::int64_t> stores{hall, near, far};
        EconomySystem::balanceStores(*sim, stores, weight(sim->state.priority(PriorityCategory::storage)));
    }
    std::int64_t boundFor(std::int64_t to) {
        std::int64_t n = 0;
        for (const std::int64_t id : sim->state.items.ids())
            if (item(*sim, id).destination == to) n += 1;
        return n;
    }
};

TEST(ServingRequests, AStoreSendsGoodsItRejectsToTheNearestStoreThatTakesThemTwoAtATime) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "walked");
        StoreRow s(counted);
        Simulation& sim = *s.sim;
        building(sim, s.far).policies["bread"] = StoragePolicy::reject;
        hallOf(sim).policies["bread"] = StoragePolicy::reject; // the near store is the only taker
        s.fill(s.far, Good::bread, 5);
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 2);
        const std::int64_t first = building(sim, s.far).outputs.front();
        EXPECT_EQ(item(sim, first).reason, "Storehouse #" + std::to_string(s.far) + " does not accept bread");
        EXPECT_EQ(item(sim, first).priorityScore, 15);
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 4); // goods already bound are passed over

        // With no other store that takes bread, or none reachable, the bread stays.
        building(sim, s.near).policies["bread"] = StoragePolicy::reject;
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 4);
    }
}

TEST(ServingRequests, AnAcceptingStoreSendsGoodsOnlyToOneThatPrefersThem) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "walked");
        StoreRow s(counted);
        Simulation& sim = *s.sim;
        s.fill(s.far, Good::coal, 3);
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 0);
        sim.state.priorities["storage"] = PriorityLevel::high;
        building(sim, s.near).policies["coal"] = StoragePolicy::prefer;
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 2);
        const Item& moved = item(sim, building(sim, s.far).outputs.front());
        EXPECT_EQ(moved.reason, "Storehouse #" + std::to_string(s.near) + " prefers coal");
        EXPECT_EQ(moved.priorityScore, 25);

        // A store that prefers the good never sends it on.
        building(sim, s.far).policies["coal"] = StoragePolicy::prefer;
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 2);
    }
}

TEST(ServingRequests, TheHallKeepsItsPantryAndToolsUnlessItRejectsThem) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "walked");
        for (const int bread : {8, 10}) {
            SCOPED_TRACE(bread);
            StoreRow s(counted);
            Simulation& sim = *s.sim;
            building(sim, s.near).policies["bread"] = StoragePolicy::prefer;
            s.fill(s.hall, Good::bread, bread);
            s.fill(s.hall, Good::axe, 3);
            s.balance();
            // 10 bread are 20 half-provisions against a pantry of 16: two may go. Axes are not preferred.
            EXPECT_EQ(s.boundFor(s.near), bread == 10 ? 2 : 0);
            s.balance();
            EXPECT_EQ(s.boundFor(s.near), bread == 10 ? 2 : 0);
        }
        StoreRow s(counted);
        Simulation& sim = *s.sim;
        s.fill(s.hall, Good::axe, 2);
        building(sim, s.near).policies["axe"] = StoragePolicy::prefer;
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 0);
        s.fill(s.hall, Good::axe, 1);
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 1);

        hallOf(sim).policies["axe"] = StoragePolicy::reject;
        s.balance();
        EXPECT_EQ(s.boundFor(s.near), 3);
        EXPECT_EQ(item(sim, hallOf(sim).outputs.back()).reason,
                  "Ostrel Hall #" + std::to_string(s.hall) + " does not accept axes");
    }
}

} // namespace
} // namespace om
