// The goods audit ledger: what creating and consuming goods records, the ledgers of a match made
// with them, and books that balance after a run.
#include "OstrelCore/Economy/Goods/ItemLedger.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

// A meadow realm like `meadowRealm`, made with an empty ledger.
std::shared_ptr<Simulation> ledgerRealm() {
    auto sim = std::make_shared<Simulation>(flatMeadowWorld(32, 32, {8, 8}, 11), 11, Tile{8, 8}, std::nullopt,
                                            ItemLedger{});
    sim->state.owned.assign(sim->state.tileCount(), true);
    sim->state.explored.assign(sim->state.tileCount(), true);
    return sim;
}

TEST(ItemLedger, FoundingGoodsAreOnTheBooksFromTheStart) {
    const auto sim = ledgerRealm();
    ASSERT_TRUE(sim->ledger);
    const ItemLedger& ledger = *sim->ledger;
    ASSERT_EQ(ledger.entries.size(), 111u);
    for (const ItemLedger::Entry& entry : ledger.entries)
        EXPECT_EQ(entry, (ItemLedger::Entry{entry.good, ItemSource::founding, std::nullopt, false, 0}));
    EXPECT_EQ(ledger.entries.front().good, Good::plank);
    EXPECT_EQ(ledger.entries.back().good, Good::fish);
    EXPECT_TRUE(ledger.consumedCount.empty());

    EXPECT_FALSE(meadowRealm()->ledger);
}

TEST(ItemLedger, CreationRecordsTheSourceAndTheMakingBuilding) {
    const auto sim = ledgerRealm();
    const std::int64_t mill = place(*sim, BuildingType::sawmill, {14, 8}, true);
    const std::int64_t site = place(*sim, BuildingType::bakery, {14, 14}, false);
    sim->state.tick = 250;
    struct Case {
        std::optional<std::int64_t> origin;
        std::optional<ItemSource> source;
        ItemLedger::Entry recorded;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {Good::plank, ItemSource::unknown, std::nullopt, false, 250}},
        {mill, std::nullopt, {Good::plank, ItemSource::production, BuildingType::sawmill, true, 250}},
        {site, std::nullopt, {Good::plank, ItemSource::production, BuildingType::bakery, false, 250}},
        {mill, ItemSource::trade, {Good::plank, ItemSource::trade, BuildingType::sawmill, true, 250}},
        {std::nullopt, ItemSource::chronicle, {Good::plank, ItemSource::chronicle, std::nullopt, false, 250}},
        {999, std::nullopt, {Good::plank, ItemSource::production, std::nullopt, false, 250}},
        {0, std::nullopt, {Good::plank, ItemSource::production, std::nullopt, false, 250}},
    };
    for (const Case& c : cases) {
        const std::size_t before = sim->ledger->entries.size();
        sim->createItem(Good::plank, c.origin, ItemLocation::building(mill, ItemSlot::output), c.source);
        ASSERT_EQ(sim->ledger->entries.size(), before + 1);
        EXPECT_EQ(sim->ledger->entries.back(), c.recorded)
            << "origin " << c.origin.value_or(-1) << ", source " << (c.source ? caseName(*c.source) : "none");
    }
}

TEST(ItemLedger, ConsumptionCountsLiveItemsByGood) {
    const auto sim = ledgerRealm();
    Building& hall = hallOf(*sim);
    std::vector<std::int64_t> bread, plank;
    for (const std::int64_t id : hall.storage) {
        if (item(*sim, id).good == Good::bread) bread.push_back(id);
        if (item(*sim, id).good == Good::plank) plank.push_back(id);
    }
    sim->consumeItem(bread[0], "Eaten");
    sim->consumeItem(bread[1], "Eaten");
    sim->consumeItem(plank[0], "Used");
    sim->consumeItem(plank[0], "Used again"); // gone already: nothing more is counted
    sim->consumeItem(5000, "Never existed");
    EXPECT_EQ(sim->ledger->consumedCount, (std::map<Good, std::int64_t>{{Good::plank, 1}, {Good::bread, 2}}));

    const auto plain = meadowRealm();
    plain->consumeItem(hallOf(*plain).storage.front(), "Used");
    EXPECT_FALSE(plain->ledger);
}

TEST(ItemLedger, EveryRealmOfAMatchMadeWithTheLedgerKeepsItsOwn) {
    const auto world = Simulation::newGame(5, MapSize::standard, RivalDifficulty::steady, true);
    ASSERT_EQ(world->rivals.size(), 1u);
    for (const Simulation* realm : {world.get(), world->rivals[0].get()}) {
        ASSERT_TRUE(realm->ledger);
        EXPECT_EQ(realm->ledger->entries.size(), 111u);
        EXPECT_EQ(realm->ledger->entries.front().source, ItemSource::founding);
    }
    EXPECT_NE(&*world->ledger, &*world->rivals[0]->ledger);

    EXPECT_FALSE(Simulation::newGame(5, MapSize::standard, std::nullopt, false)->ledger);
}

TEST(ItemLedger, BooksBalanceAfterARun) {
    const auto sim = ledgerRealm();
    place(*sim, BuildingType::storehouse, {20, 8}, false);
    lay(*sim, rowTiles(9, 8, 20));
    const std::int64_t mill = place(*sim, BuildingType::sawmill, {14, 14}, true);
    sim->run(1500);
    // A few goods made and used up by hand halfway, besides what the realm does itself.
    sim->createItem(Good::plank, mill, ItemLocation::building(mill, ItemSlot::output));
    Building& hall = hallOf(*sim);
    const std::int64_t used = hall.storage.back();
    hall.storage.pop_back();
    sim->consumeItem(used, "Used for the test");
    sim->run(1500);

    const std::map<Good, ItemLedger::Balance> books = sim->ledger->audit(*sim);
    std::int64_t live = 0;
    std::int64_t consumed = 0;
    for (const auto& [good, balance] : books) {
        EXPECT_EQ(balance.created - balance.consumed, balance.live) << caseName(good);
        live += balance.live;
        consumed += balance.consumed;
    }
    EXPECT_EQ(live, sim->state.items.count());
    EXPECT_GE(consumed, 1);
    EXPECT_GT(sim->ledger->entries.size(), 111u);
}

} // namespace
} // namespace om
