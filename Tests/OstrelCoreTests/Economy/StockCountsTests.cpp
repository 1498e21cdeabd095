// Stock counts: the buildings' lists counted by good while a dispatch runs, kept in step by its
// assignments, and answering exactly as a walk over the lists does.
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"
#include "Support/MidGameMatch.hpp"
#include "Support/ProductionVillage.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace om {
namespace {

using namespace test;

// The realm's open counts of the building against a fresh count of its lists.
void expectInStep(Simulation& sim, std::int64_t id) {
    const Building& b = building(sim, id);
    const StockCounts::Lists* counted = sim.caches.stockCounts.of(sim, b);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->byList, StockCounts::count(sim, b).byList) << "building #" << id;
}

TEST(StockCounts, AssignmentsKeepTheOpenCountsInStep) {
    auto sim = bareRealm();
    const std::int64_t hall = sim->state.hall;
    const std::int64_t store = place(*sim, BuildingType::storehouse, {14, 8});
    std::vector<std::int64_t> bread;
    for (int k = 0; k < 3; ++k)
        bread.push_back(stockItem(*sim, hall, Good::bread, ItemSlot::storage));
    const std::int64_t log = stockItem(*sim, hall, Good::log, ItemSlot::storage);

    StockCounts& counts = sim->caches.stockCounts;
    EXPECT_EQ(counts.of(*sim, hallOf(*sim)), nullptr); // closed: nothing is counted
    counts.open(sim->state.buildings.nextID());
    expectInStep(*sim, hall);
    expectInStep(*sim, store);
    EXPECT_EQ(countIn(*sim, hallOf(*sim), StockList::storage, Good::bread), 3);

    // Stored goods given a destination move to the outputs and join the destination's incoming list.
    sim->assign(bread[0], store, "test", 0, 0);
    sim->assign(log, store, "test", 0, 0);
    expectInStep(*sim, hall);
    expectInStep(*sim, store);
    EXPECT_EQ(countIn(*sim, hallOf(*sim), StockList::output, Good::bread), 1);
    EXPECT_EQ(countIn(*sim, building(*sim, store), StockList::incoming, Good::log), 1);

    // A new destination withdraws the good from the former one; no destination withdraws it too.
    sim->assign(bread[0], hall, "test", 0, 0);
    sim->unassign(log, "test");
    expectInStep(*sim, hall);
    expectInStep(*sim, store);
    EXPECT_EQ(countIn(*sim, building(*sim, store), StockList::incoming, Good::log), 0);
    EXPECT_EQ(countIn(*sim, hallOf(*sim), StockList::incoming, Good::bread), 1);

    counts.close();
    EXPECT_EQ(counts.of(*sim, hallOf(*sim)), nullptr);

    // A list written behind the counts' back while they are open is caught at the next checked read.
    counts.open(sim->state.buildings.nextID());
    counts.verify = true;
    counts.of(*sim, hallOf(*sim));
    stockItem(*sim, hall, Good::stone, ItemSlot::storage);
    EXPECT_THROW(counts.of(*sim, hallOf(*sim)), std::logic_error);
    counts.close();
}

TEST(StockCounts, UnitsAreThoseOfAWalkOverTheList) {
    auto sim = bareRealm();
    Building& hall = hallOf(*sim);
    for (const Good good : {Good::bread, Good::bread, Good::fruit, Good::fruit, Good::fruit, Good::log})
        stockItem(*sim, hall.id, good, ItemSlot::storage);
    const std::int64_t gone = stockItem(*sim, hall.id, Good::bread, ItemSlot::storage);
    sim->consumeItem(gone, "test"); // a dead id left in the list counts for nothing

    const std::array<Good, 1> logs{Good::log};
    const std::array<Good, 2> twice{Good::bread, Good::bread};
    const std::array<Good, 1> stone{Good::stone};
    const std::vector<std::span<const Good>> pools{Goods::provisions, logs, twice, stone};
    for (const std::span<const Good> pool : pools) {
        const std::int64_t walked = sim->units(hall.storage, pool);
        EXPECT_EQ(unitsIn(*sim, hall, StockList::storage, pool), walked);
        sim->caches.stockCounts.open(sim->state.buildings.nextID());
        EXPECT_EQ(unitsIn(*sim, hall, StockList::storage, pool), walked);
        sim->caches.stockCounts.close();
    }
}

TEST(StockCounts, EveryCountReadInALongRunMatchesTheLists) {
    // Checked at every read: a list written behind the counts' back during a dispatch throws here.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Simulation>()> make;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {"settler life", [] { return productionVillage(21, /*withHomes=*/true).sim; }, 6000},
        {"mid-game match", [] { return midGameMatch(0); }, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto world = c.make();
        world->caches.stockCounts.verify = true;
        for (const auto& rival : world->rivals)
            rival->caches.stockCounts.verify = true;
        EXPECT_NO_THROW(world->run(c.ticks));
    }
}

} // namespace
} // namespace om
