// Items in motion: creating, setting down, assigning, unassigning, counting and taking units.
#include "RealmFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace om {
namespace {

using test::meadowRealm;
using test::stockItem;

// The realm with its items store emptied, so that ids start from 1.
std::shared_ptr<Simulation> emptyStock() {
    auto sim = meadowRealm();
    sim->state.items = Store<Item>{};
    sim->state.buildings.modify(sim->state.hall, [](Building& hall) { hall.storage.clear(); });
    return sim;
}

TEST(Items, FoundingBringsTheFirstGoodsIntoTheHall) {
    auto sim = meadowRealm();
    const Building hall = *sim->hall();
    EXPECT_EQ(hall.storage.size(), 111u);
    EXPECT_EQ(sim->state.items.count(), 111);
    const Item first = *sim->state.items[hall.storage.front()];
    EXPECT_EQ(first.good, Good::plank);
    EXPECT_EQ(first.location, ItemLocation::building(hall.id, ItemSlot::storage));
    ASSERT_EQ(first.history.size(), 1u);
    EXPECT_EQ(first.history[0].text, "Brought along by the first settlers");
}

TEST(Items, BringAlongMakesConsecutiveItemsInTheHallAndNothingWithoutOne) {
    auto sim = meadowRealm();
    const std::int64_t next = sim->state.items.nextID();
    sim->bringAlong({{Good::plank, 3}}, "A gift");
    const Building hall = *sim->hall();
    ASSERT_GE(hall.storage.size(), 3u);
    for (std::int64_t k = 0; k < 3; ++k) {
        const std::int64_t id = hall.storage[hall.storage.size() - 3 + static_cast<std::size_t>(k)];
        EXPECT_EQ(id, next + k);
        const Item item = *sim->state.items[id];
        EXPECT_EQ(item.location, ItemLocation::building(hall.id, ItemSlot::storage));
        ASSERT_EQ(item.history.size(), 1u);
        EXPECT_EQ(item.history[0].text, "A gift");
    }

    sim->state.hall = 0;
    const std::int64_t count = sim->state.items.count();
    sim->bringAlong({{Good::stone, 2}}, "Lost");
    EXPECT_EQ(sim->state.items.count(), count);
}

TEST(Items, CreateItemNumbersFromOneAndNeverReusesIdsOrTouchesLists) {
    auto sim = emptyStock();
    sim->state.tick = 40;
    const std::int64_t hall = sim->state.hall;
    EXPECT_EQ(sim->createItem(Good::log, std::nullopt, ItemLocation::building(hall, ItemSlot::storage)), 1);
    EXPECT_EQ(sim->createItem(Good::log, hall, ItemLocation::building(hall, ItemSlot::output)), 2);
    EXPECT_EQ(sim->createItem(Good::fish, std::nullopt, ItemLocation::node(1), ItemSource::trade), 3);
    sim->consumeItem(3, "Eaten");
    sim->consumeItem(2, "Eaten");
    EXPECT_EQ(sim->createItem(Good::log, std::nullopt, ItemLocation::node(1)), 4);
    EXPECT_EQ(sim->state.items.count(), 2);

    const Item made = *sim->state.items[1];
    EXPECT_EQ(made.createdTick, 40);
    EXPECT_EQ(made.sinceTick, 40);
    EXPECT_FALSE(made.destination);
    EXPECT_EQ(made.hops, 0);
    EXPECT_TRUE(made.history.empty());
    EXPECT_TRUE(sim->hall()->storage.empty());
    EXPECT_TRUE(sim->state.nodes.find(1)->items.empty());
}

TEST(Items, ConsumeItemLeavesListsToTheCallerAndCountingSkipsTheGone) {
    auto sim = emptyStock();
    const std::int64_t hall = sim->state.hall;
    const std::int64_t a = stockItem(*sim, hall, Good::fish, ItemSlot::storage);
    const std::int64_t b = stockItem(*sim, hall, Good::fish, ItemSlot::storage);
    sim->consumeItem(a, "Eaten");
    EXPECT_FALSE(sim->state.items.contains(a));
    EXPECT_EQ(sim->hall()->storage, (std::vector<std::int64_t>{a, b}));
    const std::array pool{Good::fish};
    std::vector<std::int64_t> list = sim->hall()->storage;
    EXPECT_EQ(sim->units(list, pool), 1);
    EXPECT_EQ(sim->takeUnit(list, pool), (std::vector<std::int64_t>{b}));
    EXPECT_EQ(list, (std::vector<std::int64_t>{a}));
}

TEST(Items, PutAtNodeListsTheItemEachTimeAndRestartsItsWait) {
    auto sim = emptyStock();
    const std::int64_t flag = sim->hall()->flagNode;
    const std::int64_t id = sim->createItem(Good::log, std::nullopt, ItemLocation::carried(99));
    sim->state.items.modify(id, [](Item& item) {
        item.claimedBy = 5;
        item.flagSince = 3;
        item.sinceTick = 1;
    });
    EXPECT_TRUE(sim->state.items.find(id)->timedOut());
    sim->state.tick = 70;
    sim->putAtNode(id, flag);
    sim->putAtNode(id, flag);
    const Item item = *sim->state.items[id];
    EXPECT_EQ(item.location, ItemLocation::node(flag));
    EXPECT_EQ(item.hops, 2);
    EXPECT_EQ(item.sinceTick, 70);
    EXPECT_EQ(item.flagSince, 70);
    EXPECT_FALSE(item.claimedBy);
    EXPECT_FALSE(item.timedOut());
    EXPECT_FALSE(item.nextSegment);
    EXPECT_EQ(sim->state.nodes.find(flag)->items, (std::vector<std::int64_t>{id, id}));

    sim->removeFromNode(id, flag);
    EXPECT_TRUE(sim->state.nodes.find(flag)->items.empty());

    // A missing flag or item changes nothing.
    sim->putAtNode(id, 999);
    sim->putAtNode(999, flag);
    EXPECT_EQ(sim->state.items.find(id)->hops, 2);
    EXPECT_TRUE(sim->state.nodes.find(flag)->items.empty());
}

TEST(Items, RemoveFromNodeKeepsTheOrderOfTheRest) {
    auto sim = emptyStock();
    const std::int64_t flag = sim->hall()->flagNode;
    sim->state.nodes.find(flag)->items = {4, 7, 4, 9};
    sim->removeFromNode(4, flag);
    EXPECT_EQ(sim->state.nodes.find(flag)->items, (std::vector<std::int64_t>{7, 9}));
}

TEST(Items, SetLocationMovesTheItemOnly) {
    auto sim = emptyStock();
    const std::int64_t id = sim->createItem(Good::log, std::nullopt, ItemLocation::node(1));
    sim->state.items.modify(id, [](Item& item) {
        item.flagSince = 2;
        item.claimedBy = 8;
    });
    sim->state.tick = 12;
    sim->setLocation(id, ItemLocation::carried(8));
    const Item item = *sim->state.items[id];
    EXPECT_EQ(item.location, ItemLocation::carried(8));
    EXPECT_EQ(item.sinceTick, 12);
    EXPECT_EQ(item.flagSince, 2);
    EXPECT_EQ(item.claimedBy, 8);
}

TEST(Items, NextHopFollowsTheRoadTowardTheDestinationAndStopsAtItsFlag) {
    auto sim = emptyStock();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::windmill, {14, 8}, true, Facing::south);
    const Building hall = *sim->hall();
    const Building windmill = *sim->state.buildings[mill];
    const Tile from = sim->state.nodes.find(hall.flagNode)->tile;
    const Tile to = sim->state.nodes.find(windmill.flagNode)->tile;
    ASSERT_EQ(from.y, to.y);
    // Along the row: south-east from an even column, north-east from an odd one.
    std::vector<Tile> path;
    for (Tile t = from; t != to;) {
        path.push_back(t);
        const Tile east = t.neighbor(1);
        const Tile northEast = t.neighbor(2);
        t = std::abs(east.y - to.y) <= std::abs(northEast.y - to.y) ? east : northEast;
    }
    path.push_back(to);
    const auto built = sim->buildRoad(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(built));
    const std::int64_t first = std::get<std::vector<std::int64_t>>(built).front();

    const std::int64_t id = sim->createItem(Good::grain, std::nullopt, ItemLocation::carried(1));
    sim->assign(id, mill, "Wanted", 10, 0);
    sim->putAtNode(id, hall.flagNode);
    EXPECT_EQ(sim->state.items.find(id)->nextSegment, first);
    sim->putAtNode(id, windmill.flagNode);
    EXPECT_FALSE(sim->state.items.find(id)->nextSegment);
}

TEST(Items, AssignListsTheItemAndTakesStoredGoodsOutToTheStoreOutputs) {
    auto sim = emptyStock();
    const std::int64_t store =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {16, 16}, true, Facing::south);
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {22, 8}, true, Facing::south);
    const std::int64_t id = stockItem(*sim, store, Good::log, ItemSlot::storage);
    sim->state.items.modify(id, [](Item& item) { item.sinceTick = 3; });
    sim->state.tick = 50;
    sim->assign(id, mill, "Needed for planks", 42, 1);

    const Item item = *sim->state.items[id];
    EXPECT_EQ(item.destination, mill);
    EXPECT_EQ(item.reason, "Needed for planks");
    EXPECT_EQ(item.priorityScore, 42);
    EXPECT_EQ(item.purpose, 1);
    EXPECT_EQ(item.location, ItemLocation::building(store, ItemSlot::output));
    EXPECT_EQ(item.sinceTick, 3);
    ASSERT_EQ(item.history.size(), 1u);
    EXPECT_EQ(item.history[0].tick, 50);
    EXPECT_EQ(item.history[0].text, "Assigned to Sawmill #" + std::to_string(mill) + ": Needed for planks");
    EXPECT_TRUE(sim->state.buildings.find(store)->storage.empty());
    EXPECT_EQ(sim->state.buildings.find(store)->outputs, (std::vector<std::int64_t>{id}));
    EXPECT_EQ(sim->state.buildings.find(mill)->incoming, (std::vector<std::int64_t>{id}));
}

TEST(Items, AssignToAStoreItLiesInKeepsBothChanges) {
    auto sim = emptyStock();
    const std::int64_t store =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {16, 16}, true, Facing::south);
    const std::int64_t id = stockItem(*sim, store, Good::log, ItemSlot::storage);
    sim->assign(id, store, "Balancing", 1, 0);
    const Building b = *sim->state.buildings[store];
    EXPECT_EQ(b.incoming, (std::vector<std::int64_t>{id}));
    EXPECT_EQ(b.outputs, (std::vector<std::int64_t>{id}));
    EXPECT_TRUE(b.storage.empty());
}

TEST(Items, ReassigningWithdrawsTheItemFromItsFormerDestination) {
    auto sim = emptyStock();
    const std::int64_t a = sim->placeBuildingUnchecked(BuildingType::sawmill, {16, 16}, true, Facing::south);
    const std::int64_t b = sim->placeBuildingUnchecked(BuildingType::sawmill, {22, 8}, true, Facing::south);
    const std::int64_t id = sim->createItem(Good::log, std::nullopt, ItemLocation::carried(1));
    sim->assign(id, a, "First", 1, 0);
    sim->assign(id, b, "Second", 2, 0);
    EXPECT_TRUE(sim->state.buildings.find(a)->incoming.empty());
    EXPECT_EQ(sim->state.buildings.find(b)->incoming, (std::vector<std::int64_t>{id}));
    sim->assign(id, b, "Again", 3, 0);
    EXPECT_EQ(sim->state.buildings.find(b)->incoming, (std::vector<std::int64_t>{id}));
}

TEST(Items, AssignToAMissingBuildingOrOfAMissingItemDoesNothing) {
    auto sim = emptyStock();
    const std::int64_t id = sim->createItem(Good::log, std::nullopt, ItemLocation::carried(1));
    const std::int64_t gone =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {16, 16}, true, Facing::south);
    sim->state.buildings.remove(gone);
    sim->assign(id, gone, "Nowhere", 5, 1);
    const Item item = *sim->state.items[id];
    EXPECT_FALSE(item.destination);
    EXPECT_EQ(item.purpose, 0);
    EXPECT_TRUE(item.history.empty());
    sim->assign(999, sim->state.hall, "Nothing", 5, 0);
    EXPECT_TRUE(sim->hall()->incoming.empty());
}

TEST(Items, UnassignClearsTheDestinationAndLogsTheReasonAsGiven) {
    auto sim = emptyStock();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {16, 16}, true, Facing::south);
    const std::int64_t id = sim->createItem(Good::log, std::nullopt, ItemLocation::carried(1));
    sim->unassign(id, "Nothing to lose");
    EXPECT_TRUE(sim->state.items.find(id)->history.empty());

    sim->assign(id, mill, "Wanted", 9, 1);
    sim->state.items.modify(id, [](Item& item) {
        item.nextSegment = 4;
        item.claimedBy = 6;
    });
    sim->unassign(id, "Destination demolished — rerouting");
    const Item item = *sim->state.items[id];
    EXPECT_FALSE(item.destination);
    EXPECT_FALSE(item.nextSegment);
    EXPECT_EQ(item.reason, "Destination demolished — rerouting");
    EXPECT_EQ(item.priorityScore, 0);
    EXPECT_EQ(item.purpose, 1);
    EXPECT_EQ(item.claimedBy, 6);
    EXPECT_EQ(item.history.back().text, "Destination demolished — rerouting");
    EXPECT_TRUE(sim->state.buildings.find(mill)->incoming.empty());
}

TEST(Items, ReleaseReservationNeverGoesBelowZero) {
    auto sim = emptyStock();
    const std::int64_t flag = sim->hall()->flagNode;
    sim->state.nodes.find(flag)->incoming = 2;
    sim->releaseReservation(flag);
    EXPECT_EQ(sim->state.nodes.find(flag)->incoming, 1);
    sim->releaseReservation(flag);
    sim->releaseReservation(flag);
    EXPECT_EQ(sim->state.nodes.find(flag)->incoming, 0);
    sim->releaseReservation(999);
}

TEST(Items, TakeUnitTakesAWholeUnitOfThePool) {
    struct Case {
        const char* name;
        std::vector<Good> pool;
        std::vector<Good> list;
        std::optional<std::vector<std::size_t>> taken; // positions in the list
        std::int64_t units;
    };
    const std::vector<Case> cases{
        {"cider alone", {Good::fruit, Good::cider}, {Good::fruit, Good::fruit, Good::cider}, {{2}}, 4},
        {"two fruit", {Good::fruit, Good::cider}, {Good::fruit, Good::log, Good::fruit}, {{0, 2}}, 2},
        {"one fruit", {Good::fruit, Good::cider}, {Good::fruit}, std::nullopt, 1},
        {"single good", {Good::log}, {Good::stone, Good::log, Good::log}, {{1}}, 2},
        {"beer and cider", {Good::beer, Good::cider}, {Good::cider, Good::beer}, {{1}}, 3},
        {"nothing of the pool", {Good::log}, {Good::stone}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = emptyStock();
        std::vector<std::int64_t> list;
        for (const Good g : c.list)
            list.push_back(sim->createItem(g, std::nullopt, ItemLocation::node(1)));
        const std::vector<std::int64_t> before = list;
        EXPECT_EQ(sim->units(list, c.pool), c.units);
        const auto taken = sim->takeUnit(list, c.pool);
        if (!c.taken) {
            EXPECT_FALSE(taken);
            EXPECT_EQ(list, before);
            continue;
        }
        std::vector<std::int64_t> expected;
        std::vector<std::int64_t> rest = before;
        for (const std::size_t p : *c.taken) {
            expected.push_back(before[p]);
            std::erase(rest, before[p]);
        }
        EXPECT_EQ(taken, expected);
        EXPECT_EQ(list, rest);
    }
}

TEST(Items, SupplyNodeIsTheFlagTheItemWillBeHandedOnFrom) {
    auto sim = emptyStock();
    const Building hall = *sim->hall();
    const std::int64_t worker = test::settler(*sim);
    sim->state.workers.find(worker)->targetNode = 7;
    PackDonkey donkey;
    donkey.id = 3;
    donkey.to = 5;
    sim->state.donkeys = std::vector<PackDonkey>{donkey};
    const auto supply = [&](ItemLocation at) {
        Item item;
        item.location = at;
        return sim->supplyNode(item);
    };
    EXPECT_EQ(supply(ItemLocation::node(4)), 4);
    EXPECT_EQ(supply(ItemLocation::carried(worker)), 7);
    EXPECT_EQ(supply(ItemLocation::carried(999)), std::nullopt);
    EXPECT_EQ(supply(ItemLocation::packed(3)), 5);
    EXPECT_EQ(supply(ItemLocation::packed(4)), std::nullopt);
    EXPECT_EQ(supply(ItemLocation::building(hall.id, ItemSlot::output)), hall.flagNode);
    EXPECT_EQ(supply(ItemLocation::building(999, ItemSlot::input)), std::nullopt);
    sim->state.donkeys.reset();
    EXPECT_EQ(supply(ItemLocation::packed(3)), std::nullopt);
}

} // namespace
} // namespace om
