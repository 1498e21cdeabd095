// Producers that rest: a well whose water lies in store above its mark while nobody asks for more rests
// and says so, and draws again when the stock falls to the mark or a demand the store cannot meet comes;
// a stopped workplace keeps its own status, and an AI realm's brain keeps its own rules.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/ProducerRest.hpp"
#include "OstrelCoreTests/Systems/StaffSystem/StaffFixture.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace om {
namespace {

using test::StaffRealm;

// The realm of one case: a well with its keeper inside and water in the hall's store.
struct WellRealm {
    StaffRealm realm;
    std::int64_t well = realm.place(BuildingType::well, {20, 8});
    std::int64_t keeper = realm.staff(well);

    explicit WellRealm(std::int64_t stored) { test::stockHall(realm.s(), Good::water, stored); }

    // A bakery joined only to the well's flag: the hall's water cannot reach it, so its want of water
    // stays open after a dispatch.
    void bakeryAsks() {
        realm.place(BuildingType::bakery, {26, 8});
        test::lay(realm.s(), test::rowTiles(9, 20, 26));
    }
    // One jug of water leaves the store.
    void drinkOne() {
        Building& hall = test::hallOf(realm.s());
        const std::int64_t jug = hall.storage.back();
        unlistItem(realm.s(), hall, StockList::storage, jug);
        realm.s().consumeItem(jug, "Drunk in the test");
    }
    // A dispatch, then the keeper's step inside: true when a cycle started.
    bool dispatchAndWork() {
        EconomySystem::dispatch(realm.s());
        realm.worker(keeper).timer = 0;
        realm.update(keeper, well);
        return realm.worker(keeper).phase == WorkerPhase::crafting;
    }
    const BuildingStatus& status() { return realm.building(well).status; }
};

const std::string restText = "Resting — more than 16 water in store, and nobody asks for more";

TEST(ProducerRest, AWellRestsOnlyAboveItsMarkWithNobodyAsking) {
    const std::int64_t mark = ProducerRest::mark(Good::water).value();
    ASSERT_EQ(mark, 16);
    struct Case {
        const char* name;
        std::int64_t stored;
        bool asked;
        bool rests;
    };
    const Case cases[] = {
        {"nothing in store, nobody asking", 0, false, false},
        {"at the mark, nobody asking", mark, false, false},
        {"above the mark, nobody asking", mark + 1, false, true},
        {"above the mark, a bakery the store cannot serve asks", mark + 1, true, false},
        {"nothing in store, a bakery asks", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellRealm r(c.stored);
        if (c.asked) r.bakeryAsks();
        EXPECT_EQ(r.dispatchAndWork(), !c.rests);
        EXPECT_EQ(ProducerRest::isResting(r.realm.building(r.well)), c.rests);
        if (c.rests) {
            EXPECT_EQ(r.status(), BuildingStatus::idle(restText));
            RouteReader routes;
            EXPECT_EQ(Inspector::effectiveStatus(r.realm.s(), routes, r.realm.building(r.well)).text(),
                      restText)
                << "the card shows why";
            EXPECT_EQ(r.realm.worker(r.keeper).phase, WorkerPhase::inside);
            EXPECT_EQ(r.realm.worker(r.keeper).timer, 20) << "it looks again after its usual pause";
        }
    }
}

TEST(ProducerRest, ARestingWellWorksAgainWhenTheStockFallsOrADemandComes) {
    struct Case {
        const char* name;
        std::function<void(WellRealm&)> change;
        bool works;
    };
    const Case cases[] = {
        {"nothing changes", [](WellRealm&) {}, false},
        {"the stock falls to the mark", [](WellRealm& r) { r.drinkOne(); }, true},
        {"a demand comes that the store cannot meet", [](WellRealm& r) { r.bakeryAsks(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WellRealm r(ProducerRest::mark(Good::water).value() + 1);
        ASSERT_FALSE(r.dispatchAndWork());
        c.change(r);
        EXPECT_EQ(r.dispatchAndWork(), c.works);
        EXPECT_EQ(ProducerRest::isResting(r.realm.building(r.well)), !c.works);
        if (c.works) {
            EXPECT_EQ(r.status(), BuildingStatus::working());
        }
    }
}

TEST(ProducerRest, AStoppedWorkplaceAnAIRealmAndGoodsMadeToOrderAreLeftAlone) {
    WellRealm r(40);
    ASSERT_FALSE(r.realm.s().stopWork(r.well));
    EconomySystem::dispatch(r.realm.s());
    EXPECT_EQ(r.status(), BuildingStatus::idle("Stopped — empty until resumed"));

    // An AI realm's brain rests its workplaces by its own rules.
    WellRealm ai(40);
    ai.realm.s().state.brain = RivalBrainState{};
    EXPECT_TRUE(ai.dispatchAndWork());

    // Tools and arms are made to order: their makers never rest for a full store.
    for (const Good good : {Good::axe, Good::weapons, Good::sword, Good::coin, Good::leather})
        EXPECT_FALSE(ProducerRest::mark(good)) << caseName(good);
    const std::int64_t toolmaker = r.realm.place(BuildingType::toolmaker, {20, 14});
    r.realm.staff(toolmaker);
    EXPECT_FALSE(ProducerRest::restsFor(r.realm.building(toolmaker)));
}

} // namespace
} // namespace om
