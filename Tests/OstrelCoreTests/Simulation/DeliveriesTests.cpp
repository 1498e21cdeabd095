// Deliveries into buildings: room in the input pools and the hand-over at the building's flag.
#include "RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::meadowRealm;
using test::stockItem;

// A good on its way to the building in the hands of a carrier walking to the flag `toward`.
std::int64_t carriedToward(Simulation& sim, std::int64_t building, Good good, std::int64_t toward) {
    const std::int64_t worker = test::settler(sim);
    sim.state.workers.find(worker)->targetNode = toward;
    const std::int64_t id = test::handTo(sim, worker, good);
    sim.assign(id, building, "Wanted", 1, 0);
    return id;
}

// A loose good lying at the hall's flag, assigned to the building.
std::int64_t offered(Simulation& sim, std::int64_t building, Good good, std::uint8_t purpose = 0) {
    const std::int64_t id = sim.createItem(good, std::nullopt, ItemLocation::node(sim.hall()->flagNode));
    sim.state.nodes.find(sim.hall()->flagNode)->items.push_back(id);
    sim.assign(id, building, "Wanted", 3, purpose);
    return id;
}

TEST(Deliveries, InputRoomCountsEachPoolAgainstItsCapacity) {
    struct Case {
        const char* name;
        BuildingType type;
        std::vector<GoodAmount> inside;
        Good good;
        bool room;
    };
    const std::vector<Case> cases{
        {"sawmill with 3 logs", BuildingType::sawmill, {{Good::log, 3}}, Good::log, true},
        {"sawmill full", BuildingType::sawmill, {{Good::log, 4}}, Good::log, false},
        {"stone at a sawmill", BuildingType::sawmill, {{Good::log, 4}}, Good::stone, true},
        {"bakery full of flour takes water", BuildingType::bakery, {{Good::flour, 4}}, Good::water, true},
        {"bakery full of flour", BuildingType::bakery, {{Good::flour, 4}}, Good::flour, false},
        {"keep with 8 bread, a meal", BuildingType::ostrelwardKeep, {{Good::bread, 8}}, Good::fish, false},
        {"keep with 8 bread, beer", BuildingType::ostrelwardKeep, {{Good::bread, 8}}, Good::beer, true},
        {"keep with 15 fruit", BuildingType::ostrelwardKeep, {{Good::fruit, 15}}, Good::fruit, true},
        {"keep with 16 fruit", BuildingType::ostrelwardKeep, {{Good::fruit, 16}}, Good::fruit, false},
        {"keep with 7 beer, cider",
         BuildingType::ostrelwardKeep,
         {{Good::beer, 7}, {Good::cider, 1}},
         Good::cider,
         true},
        {"keep with 8 beer, cider", BuildingType::ostrelwardKeep, {{Good::beer, 8}}, Good::cider, false},
        {"trade post with 5 planks", BuildingType::tradePost, {{Good::plank, 5}}, Good::plank, true},
        {"trade post with 6 planks", BuildingType::tradePost, {{Good::plank, 6}}, Good::plank, false},
        {"trade post counts per good", BuildingType::tradePost, {{Good::plank, 6}}, Good::stone, true},
        {"hall", BuildingType::ostrelHall, {{Good::log, 40}}, Good::log, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = meadowRealm();
        const std::int64_t b = sim->placeBuildingUnchecked(c.type, {20, 20}, true, Facing::south);
        for (const GoodAmount& amount : c.inside)
            for (std::int64_t k = 0; k < amount.count; ++k)
                stockItem(*sim, b, amount.good);
        const std::int64_t id = offered(*sim, b, c.good);
        EXPECT_EQ(sim->hasInputRoom(*sim->state.items[id], *sim->state.buildings[b]), c.room);
    }
}

TEST(Deliveries, GoodsCarriedToTheFlagCountButNotThoseGoingElsewhere) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t flag = sim->state.buildings.find(mill)->flagNode;
    for (int k = 0; k < 3; ++k)
        stockItem(*sim, mill, Good::log);
    const std::int64_t coming = carriedToward(*sim, mill, Good::log, flag);
    const std::int64_t another = offered(*sim, mill, Good::log);
    EXPECT_FALSE(sim->hasInputRoom(*sim->state.items[another], *sim->state.buildings[mill]));
    // The good being carried is not counted against itself.
    EXPECT_TRUE(sim->hasInputRoom(*sim->state.items[coming], *sim->state.buildings[mill]));

    sim->state.workers.find(sim->state.items.find(coming)->location.id)->targetNode = sim->hall()->flagNode;
    EXPECT_TRUE(sim->hasInputRoom(*sim->state.items[another], *sim->state.buildings[mill]));
}

TEST(Deliveries, SitesAndConstructionMaterialNeverWaitForRoom) {
    auto sim = meadowRealm();
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, false, Facing::south);
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 10}, true, Facing::south);
    for (int k = 0; k < 6; ++k) {
        stockItem(*sim, site, Good::log);
        stockItem(*sim, mill, Good::log);
    }
    const std::int64_t toSite = offered(*sim, site, Good::log);
    const std::int64_t material = offered(*sim, mill, Good::log, 1);
    EXPECT_TRUE(sim->hasInputRoom(*sim->state.items[toSite], *sim->state.buildings[site]));
    EXPECT_TRUE(sim->hasInputRoom(*sim->state.items[material], *sim->state.buildings[mill]));
    sim->deliverIntoBuilding(material, mill);
    EXPECT_EQ(sim->state.items.find(material)->location, ItemLocation::building(mill, ItemSlot::input));
}

TEST(Deliveries, WallMaterialsTakenOutMakeRoomAtTheMasonry) {
    auto sim = meadowRealm();
    const std::int64_t lodge =
        sim->placeBuildingUnchecked(BuildingType::masonry, {20, 20}, true, Facing::south);
    std::vector<std::int64_t> logs;
    for (int k = 0; k < 8; ++k)
        logs.push_back(stockItem(*sim, lodge, Good::log));
    const std::int64_t stone = stockItem(*sim, lodge, Good::stone);
    const std::int64_t another = offered(*sim, lodge, Good::log);
    EXPECT_FALSE(sim->hasInputRoom(*sim->state.items[another], *sim->state.buildings[lodge]));

    const std::int64_t mason = test::settler(*sim, WorkerJob::staff(lodge), Profession::mason);
    sim->state.workers.find(mason)->wallMaterials = std::vector<std::int64_t>{logs[0], stone, 999};
    sim->state.buildings.find(lodge)->workers.push_back(mason);
    EXPECT_TRUE(sim->hasInputRoom(*sim->state.items[another], *sim->state.buildings[lodge]));
}

TEST(Deliveries, AWorkplaceTakesTheGoodIntoItsInputsAndKeepsItsDestination) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t id = carriedToward(*sim, mill, Good::log, sim->state.buildings.find(mill)->flagNode);
    sim->state.items.modify(id, [](Item& item) {
        item.nextSegment = 3;
        item.claimedBy = 2;
    });
    sim->state.tick = 77;
    const std::int64_t before = sim->state.counters.deliveries;
    sim->deliverIntoBuilding(id, mill);

    const Item item = *sim->state.items[id];
    const Building b = *sim->state.buildings[mill];
    EXPECT_EQ(item.location, ItemLocation::building(mill, ItemSlot::input));
    EXPECT_EQ(item.destination, mill);
    EXPECT_EQ(item.reason, "Wanted");
    EXPECT_EQ(item.priorityScore, 1);
    EXPECT_EQ(item.sinceTick, 77);
    EXPECT_FALSE(item.nextSegment);
    EXPECT_EQ(item.claimedBy, 2);
    EXPECT_EQ(item.history.back().text, "Delivered into Sawmill #" + std::to_string(mill));
    EXPECT_EQ(b.inputs, (std::vector<std::int64_t>{id}));
    EXPECT_TRUE(b.incoming.empty());
    EXPECT_EQ(sim->state.counters.deliveries, before + 1);
}

TEST(Deliveries, TheKeepAndTheTradePostTakeGoodsIntoTheirInputs) {
    for (const BuildingType type : {BuildingType::ostrelwardKeep, BuildingType::tradePost}) {
        auto sim = meadowRealm();
        const std::int64_t b = sim->placeBuildingUnchecked(type, {20, 20}, true, Facing::south);
        const std::int64_t id = offered(*sim, b, Good::bread);
        sim->deliverIntoBuilding(id, b);
        EXPECT_EQ(sim->state.items.find(id)->location, ItemLocation::building(b, ItemSlot::input));
        EXPECT_EQ(sim->state.buildings.find(b)->inputs, (std::vector<std::int64_t>{id}));
    }
}

TEST(Deliveries, StoresTakeTheGoodIntoStorageAndItLosesItsDestination) {
    auto sim = meadowRealm();
    const std::int64_t store =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {20, 20}, true, Facing::south);
    for (const std::int64_t b : {store, sim->state.hall}) {
        const std::int64_t id = offered(*sim, b, Good::stone);
        const std::int64_t before = sim->state.counters.deliveries;
        sim->deliverIntoBuilding(id, b);
        const Item item = *sim->state.items[id];
        const Building building = *sim->state.buildings[b];
        EXPECT_EQ(item.location, ItemLocation::building(b, ItemSlot::storage));
        EXPECT_FALSE(item.destination);
        EXPECT_FALSE(item.reason);
        EXPECT_EQ(item.priorityScore, 0);
        EXPECT_EQ(item.history.back().text, "Stored in " + building.spec().name + " #" + std::to_string(b));
        EXPECT_EQ(building.storage.back(), id);
        EXPECT_TRUE(building.incoming.empty());
        EXPECT_EQ(sim->state.counters.deliveries, before + 1);
    }
}

TEST(Deliveries, AFullPoolLeavesTheGoodWaitingAtTheFlagEachTime) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t flag = sim->state.buildings.find(mill)->flagNode;
    for (int k = 0; k < 4; ++k)
        stockItem(*sim, mill, Good::log);
    const std::int64_t id = carriedToward(*sim, mill, Good::log, flag);
    const std::int64_t before = sim->state.counters.deliveries;
    sim->deliverIntoBuilding(id, mill);
    sim->deliverIntoBuilding(id, mill);

    const Item item = *sim->state.items[id];
    EXPECT_EQ(item.location, ItemLocation::node(flag));
    EXPECT_EQ(item.hops, 2);
    EXPECT_FALSE(item.nextSegment);
    EXPECT_EQ(item.destination, mill);
    ASSERT_GE(item.history.size(), 2u);
    EXPECT_EQ(item.history[item.history.size() - 1].text, "Waiting at flag — input buffer is full");
    EXPECT_EQ(item.history[item.history.size() - 2].text, "Waiting at flag — input buffer is full");
    EXPECT_EQ(sim->state.buildings.find(mill)->incoming, (std::vector<std::int64_t>{id}));
    EXPECT_EQ(sim->state.counters.deliveries, before);
}

TEST(Deliveries, AGoodTakenIntoAnotherBuildingIsWithdrawnFromItsDestination) {
    auto sim = meadowRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t id = carriedToward(*sim, mill, Good::log, sim->state.buildings.find(mill)->flagNode);
    sim->deliverIntoBuilding(id, sim->state.hall);
    EXPECT_TRUE(sim->state.buildings.find(mill)->incoming.empty());
    EXPECT_EQ(sim->state.items.find(id)->location,
              ItemLocation::building(sim->state.hall, ItemSlot::storage));
}

TEST(Deliveries, MissingItemsAndBuildingsAreIgnored) {
    auto sim = meadowRealm();
    const std::int64_t before = sim->state.counters.deliveries;
    sim->deliverIntoBuilding(999999, sim->state.hall);
    sim->deliverIntoBuilding(sim->hall()->storage.front(), 999);
    EXPECT_EQ(sim->state.counters.deliveries, before);
}

} // namespace
} // namespace om
