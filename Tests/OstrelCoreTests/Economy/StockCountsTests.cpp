// Stock counts: the storage buildings' lists counted by good once and kept in step at every move of a
// good, answering exactly as a walk over the lists does, in a busy run and after a load.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"
#include "Support/MidGameMatch.hpp"
#include "Support/ProductionVillage.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace om {
namespace {

using namespace test;

// The realm's kept counts of the building against a fresh count of its lists.
void expectInStep(Simulation& sim, std::int64_t id) {
    const Building& b = building(sim, id);
    EXPECT_EQ(sim.caches.stockCounts.of(sim, b).byList, StockCounts::count(sim, b).byList)
        << "building #" << id;
}

// Every storage building of the realm and of its rivals: kept counts against a fresh count, and the
// realm's stock by kind against a walk over the stored goods.
void expectAllInStep(Simulation& world) {
    std::vector<Simulation*> realms{&world};
    for (auto& rival : world.rivals)
        realms.push_back(rival.get());
    for (Simulation* realm : realms) {
        std::int64_t stores = 0;
        for (const std::int64_t id : realm->state.buildings.liveIds()) {
            if (!building(*realm, id).spec().isStorage) continue;
            expectInStep(*realm, id);
            stores += 1;
        }
        EXPECT_GT(stores, 0);
        StockCounts::ByGood walked{};
        Stores::forEachStored(*realm, [&](const Building&, const Item& item) {
            walked[static_cast<std::size_t>(item.good)] += 1;
            return true;
        });
        EXPECT_EQ(Stores::storedByGood(*realm), walked);
        // The realm-wide count takes unfinished storage buildings' stock too.
        for (const std::int64_t id : realm->state.buildings.liveIds()) {
            const Building& b = building(*realm, id);
            if (!b.construction || !b.spec().isStorage) continue;
            for (const std::int64_t item : b.storage)
                if (const Item* it = realm->state.items.find(item))
                    walked[static_cast<std::size_t>(it->good)] += 1;
        }
        for (const Good good : allCases<Good>())
            EXPECT_EQ(storedInRealm(*realm, good), walked[static_cast<std::size_t>(good)]) << name(good);
    }
}

TEST(StockCounts, MovesKeepTheCountsInStep) {
    auto sim = bareRealm();
    const std::int64_t hall = sim->state.hall;
    const std::int64_t store = place(*sim, BuildingType::storehouse, {14, 8});
    StockCounts& counts = sim->caches.stockCounts;
    counts.verify = true;
    EXPECT_FALSE(counts.kept(store));
    expectInStep(*sim, hall);
    expectInStep(*sim, store);
    EXPECT_TRUE(counts.kept(store)); // counted at the first question, kept from then on

    // Goods created into the hall's storage after its counts were taken are counted.
    std::vector<std::int64_t> bread;
    for (int k = 0; k < 3; ++k)
        bread.push_back(stockItem(*sim, hall, Good::bread, ItemSlot::storage));
    const std::int64_t log = stockItem(*sim, hall, Good::log, ItemSlot::storage);
    const std::int64_t stone = stockItem(*sim, hall, Good::stone, ItemSlot::storage);
    expectInStep(*sim, hall);
    EXPECT_EQ(countIn(*sim, hallOf(*sim), StockList::storage, Good::bread), 3);
    EXPECT_EQ(storedInRealm(*sim, Good::bread), 3); // the hall starts empty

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

    // A good delivered into the store is stored there; a good bound for the store and lost leaves its
    // incoming count though its id stays listed.
    sim->assign(log, store, "test", 0, 0);
    sim->deliverIntoBuilding(log, store);
    sim->assign(bread[1], store, "test", 0, 0);
    sim->consumeItem(bread[1], "test");
    expectInStep(*sim, hall);
    expectInStep(*sim, store);
    EXPECT_EQ(countIn(*sim, building(*sim, store), StockList::storage, Good::log), 1);
    EXPECT_EQ(countIn(*sim, building(*sim, store), StockList::incoming, Good::bread), 0);

    // A good consumed while still listed in storage counts no more, and neither does its dead id.
    sim->consumeItem(stone, "test");
    expectInStep(*sim, hall);
    EXPECT_EQ(countIn(*sim, hallOf(*sim), StockList::storage, Good::stone), 0);
    EXPECT_EQ(storedInRealm(*sim, Good::log), 1);

    // A list written behind the counts' back: a checked read throws, an unchecked one counts afresh.
    hallOf(*sim).storage.push_back(
        sim->createItem(Good::coal, std::nullopt, ItemLocation::building(hall, ItemSlot::storage)));
    EXPECT_THROW(counts.of(*sim, hallOf(*sim)), std::logic_error);
    counts.verify = false;
    EXPECT_EQ(countIn(*sim, hallOf(*sim), StockList::storage, Good::coal), 1);
    counts.verify = true;
    expectInStep(*sim, hall);
}

TEST(StockCounts, UnitsAreThoseOfAWalkOverTheList) {
    auto sim = bareRealm();
    Building& hall = hallOf(*sim);
    const std::array<Good, 1> logs{Good::log};
    const std::array<Good, 2> twice{Good::bread, Good::bread};
    const std::array<Good, 1> stone{Good::stone};
    const std::vector<std::span<const Good>> pools{Goods::provisions, logs, twice, stone};
    const auto expectWalked = [&] {
        for (const std::span<const Good> pool : pools)
            EXPECT_EQ(unitsIn(*sim, hall, StockList::storage, pool), sim->units(hall.storage, pool));
    };
    expectWalked(); // the counts are kept from here on
    for (const Good good : {Good::bread, Good::bread, Good::fruit, Good::fruit, Good::fruit, Good::log})
        stockItem(*sim, hall.id, good, ItemSlot::storage);
    expectWalked();
    const std::int64_t gone = stockItem(*sim, hall.id, Good::bread, ItemSlot::storage);
    sim->consumeItem(gone, "test"); // a dead id left in the list counts for nothing
    expectWalked();
}

TEST(StockCounts, EveryCountReadInALongRunMatchesTheListsAndALoadCountsAfresh) {
    // Checked at every read: a list written behind the counts' back throws here.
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
        expectAllInStep(*world);

        // The counts are never saved: a loaded realm counts its lists afresh and keeps them from there.
        const std::string saved = json::write(json::toJson(world->saveState()));
        const auto loaded = Simulation::load(WorldStateLoading::decode(saved));
        EXPECT_EQ(json::write(json::toJson(loaded->saveState())), saved);
        loaded->caches.stockCounts.verify = true;
        for (const auto& rival : loaded->rivals)
            rival->caches.stockCounts.verify = true;
        EXPECT_NO_THROW(loaded->run(200));
        expectAllInStep(*loaded);
    }
}

} // namespace
} // namespace om
