// The rival hand's economy and trade orders: demolition with its flag pruning and its wait for room at
// the flag for the goods it leaves, orders that leave a building already in the wanted state alone, and
// answering another realm's trade road.
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "../../Roads/RoadFixture.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

// A finished well seven tiles below the hall's flag.
std::int64_t wellBelowHall(Simulation& sim) {
    return sim.placeBuildingUnchecked(BuildingType::well, sim.hall()->flagTile() + Tile{0, 7}, true,
                                      Facing::south);
}

// A settler put on the building's staff.
std::int64_t staffOf(Simulation& sim, std::int64_t building) {
    const std::int64_t worker = test::settler(sim);
    sim.state.buildings.find(building)->workers.push_back(worker);
    return worker;
}

// `count` logs lying at the flag.
void logsAt(Simulation& sim, std::int64_t flag, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        sim.putAtNode(sim.createItem(Good::log, std::nullopt, ItemLocation::node(flag)), flag);
}

TEST(RivalHandOrders, DemolishingABranchEndClearsTheFlagsThatLedOnlyToIt) {
    const auto sim = test::handRealm();
    const Tile hallFlag = sim->hall()->flagTile();
    // A well whose flag stands at the end of a chain of three roads from the hall's flag.
    const std::int64_t well =
        sim->placeBuildingUnchecked(BuildingType::well, hallFlag + Tile{0, 7}, true, Facing::south);
    const Tile wellFlag = sim->state.buildings.find(well)->flagTile();
    test::lay(*sim, test::columnTiles(hallFlag.x, hallFlag.y, hallFlag.y + 3));
    test::lay(*sim, test::columnTiles(hallFlag.x, hallFlag.y + 3, hallFlag.y + 6));
    test::lay(*sim, {hallFlag + Tile{0, 6},
                     {hallFlag.x + 1, hallFlag.y + 6},
                     {hallFlag.x + 1, hallFlag.y + 7},
                     wellFlag});
    RivalHand hand(*sim, *sim);
    hand.demolish(well);
    EXPECT_FALSE(sim->state.buildings.contains(well));
    std::int64_t bare = 0;
    sim->state.nodes.forEach([&](std::int64_t, const RoadNode& f) { bare += !f.building ? 1 : 0; });
    EXPECT_EQ(bare, 0) << "no building-less flag of the chain is left";
    EXPECT_EQ(sim->state.segments.count(), 0);

    hand.demolish(sim->state.hall); // refused: the hall stays, nothing is pruned
    EXPECT_TRUE(sim->hall());
}

// A well holding `goods` water, its worker carrying `carried` more, is pulled down while its flag holds
// `lying` goods and has `coming` places kept: it comes down only when what it leaves at its flag fits
// there, or, leaving more than any flag can take, once its flag is empty.
TEST(RivalHandOrders, APullDownWaitsForRoomAtTheFlagForTheGoodsItLeaves) {
    struct Case {
        std::int64_t goods, carried, lying, coming;
        bool down;
    };
    const Case cases[] = {
        {4, 0, 4, 0, true},  // the flag is just full after it
        {4, 0, 5, 0, false}, // one above its room
        {4, 0, 3, 2, false}, // the kept places count as taken
        {3, 1, 4, 0, true},  // the good in its worker's hands is set down too
        {3, 1, 5, 0, false}, //
        {0, 0, 8, 0, true},  // nothing to leave
        {1, 0, 7, 0, true},  //
        {1, 0, 8, 0, false}, // a full flag takes not one
        {9, 0, 1, 0, false}, // more than a flag holds: it waits for the flag to be empty
        {9, 0, 0, 0, true},  //
        {9, 0, 0, 1, false}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.goods << "+" << c.carried << " goods, flag " << c.lying << "+" << c.coming);
        const auto sim = test::handRealm();
        const std::int64_t well = wellBelowHall(*sim);
        const std::int64_t flag = sim->state.buildings.find(well)->flagNode;
        std::vector<std::int64_t> held;
        for (std::int64_t i = 0; i < c.goods; ++i)
            held.push_back(test::itemIn(*sim, well, Good::water, i % 2 ? ItemSlot::output : ItemSlot::input));
        std::vector<std::int64_t> carried;
        for (std::int64_t i = 0; i < c.carried; ++i)
            carried.push_back(test::handTo(*sim, staffOf(*sim, well), Good::water));
        logsAt(*sim, flag, c.lying);
        sim->state.nodes.find(flag)->incoming = c.coming;
        RivalHand hand(*sim, *sim);

        EXPECT_EQ(hand.pullDownWaits(well), !c.down);
        EXPECT_EQ(hand.demolish(well), c.down);
        EXPECT_EQ(sim->state.buildings.contains(well), !c.down);
        if (c.down) continue;
        const RoadNode& node = *sim->state.nodes.find(flag);
        EXPECT_EQ(static_cast<std::int64_t>(node.items.size()), c.lying);
        for (const std::int64_t item : held)
            EXPECT_TRUE(sim->state.items.find(item)->location.isBuilding()) << "kept in the well";
        for (const std::int64_t item : carried)
            EXPECT_FALSE(sim->state.items.find(item)->location.isNode()) << "still in its worker's hands";

        // Once the flag has made room, the same order brings it down with its goods set there.
        sim->state.nodes.find(flag)->incoming = 0;
        for (auto& lying = sim->state.nodes.find(flag)->items;
             !lying.empty() &&
             static_cast<std::int64_t>(lying.size()) + c.goods + c.carried > Logistics::nodeCapacity;)
            sim->removeFromNode(lying.front(), flag);
        EXPECT_TRUE(hand.demolish(well));
        EXPECT_FALSE(sim->state.buildings.contains(well));
        held.insert(held.end(), carried.begin(), carried.end());
        for (const std::int64_t item : held)
            EXPECT_TRUE(sim->state.items.find(item)->location.isNode()) << "left at its flag";
    }
}

// A well whose worker carries `carried` water (it holds four more inside) is stopped while its flag holds
// `lying` goods: the stop sets the carried water down at the flag, so it waits while that would put the
// flag over its room; the water inside stays inside and does not count.
TEST(RivalHandOrders, AStopWaitsForRoomAtTheFlagForWhatItsStaffCarry) {
    const struct {
        std::int64_t carried, lying;
        bool stops;
    } cases[] = {{0, 8, true}, {1, 7, true}, {1, 8, false}, {1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carried << " carried, flag " << c.lying);
        const auto sim = test::handRealm();
        const std::int64_t well = wellBelowHall(*sim);
        const std::int64_t flag = sim->state.buildings.find(well)->flagNode;
        for (std::int64_t i = 0; i < 4; ++i)
            test::itemIn(*sim, well, Good::water, ItemSlot::output);
        const std::int64_t worker = staffOf(*sim, well);
        const std::int64_t water = c.carried > 0 ? test::handTo(*sim, worker, Good::water) : 0;
        logsAt(*sim, flag, c.lying);
        RivalHand hand(*sim, *sim);

        EXPECT_EQ(hand.stopWaits(well), !c.stops);
        hand.work(well, false);
        EXPECT_EQ(sim->state.buildings.find(well)->isWorkStopped(), c.stops);
        EXPECT_LE(static_cast<std::int64_t>(sim->state.nodes.find(flag)->items.size()),
                  Logistics::nodeCapacity)
            << "never over the flag's room";
        if (c.stops) continue;
        ASSERT_GT(c.carried, 0);
        EXPECT_FALSE(sim->state.items.find(water)->location.isNode()) << "still in its worker's hands";
        sim->removeFromNode(sim->state.nodes.find(flag)->items.front(), flag);
        hand.work(well, false);
        EXPECT_TRUE(sim->state.buildings.find(well)->isWorkStopped()) << "once the flag has room";
        EXPECT_TRUE(sim->state.items.find(water)->location.isNode()) << "set down at its flag";
    }
}

TEST(RivalHandOrders, OrdersLeaveABuildingAlreadyInTheWantedStateAlone) {
    const auto sim = test::handRealm();
    const std::int64_t hall = sim->state.hall;
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {6, 30}, true, Facing::south);
    const std::int64_t site = sim->placeBuildingUnchecked(BuildingType::well, {10, 30}, false, Facing::south);
    RivalHand hand(*sim, *sim);

    hand.setStorage(Good::log, true);
    EXPECT_TRUE(sim->state.buildings.find(hall)->policies.empty()) << "no entry already means accept";
    sim->state.buildings.find(hall)->policies["log"] = StoragePolicy::prefer;
    hand.setStorage(Good::log, true);
    EXPECT_EQ(sim->state.buildings.find(hall)->policy(Good::log), StoragePolicy::accept);
    hand.setStorage(Good::stone, false);
    EXPECT_EQ(sim->state.buildings.find(hall)->policy(Good::stone), StoragePolicy::reject);

    hand.work(mill, true);
    EXPECT_FALSE(sim->state.buildings.find(mill)->workStopped) << "never stopped: nothing to resume";
    hand.work(mill, false);
    EXPECT_TRUE(sim->state.buildings.find(mill)->isWorkStopped());
    hand.work(site, false);
    EXPECT_FALSE(sim->state.buildings.find(site)->workStopped) << "a site is left alone";

    hand.pauseSite(site, false);
    EXPECT_FALSE(sim->state.buildings.find(site)->construction->paused)
        << "resuming an unpaused site does nothing";
    hand.pauseSite(site, true);
    EXPECT_TRUE(hand.isPausedSite(site));
    hand.pauseSite(mill, true);
    EXPECT_FALSE(hand.isPausedSite(mill));

    sim->state.chapter = 1;
    EXPECT_EQ(hand.canAdvanceChapter(), CivicChapters::canAdvance(*sim));
    EXPECT_FALSE(hand.hallUpgradeReady() && sim->state.buildings.find(hall)->level > 0);
}

TEST(RivalHandTrade, AnsweringAnIncomingRoadSetsWhatTheOwnerTakes) {
    auto world = test::flatMeadowRealm(32, 40, {8, 8}, 3);
    std::vector<std::unique_ptr<Simulation>> rivals;
    rivals.push_back(test::flatMeadowRealm(32, 40, {24, 30}, 4));
    Frontier::attach(*world, std::move(rivals));
    Simulation& rival = *world->rivals[0];
    world->state.trade = TradeState{};
    rival.state.trade = TradeState{};
    TradeRoute road;
    road.id = 1;
    road.post = 40;
    road.partnerRealm = 1;
    road.partnerPost = 7;
    road.give = Good::log;
    world->state.trade->routes.push_back(road);

    RivalHand hand(rival, *world);
    EXPECT_EQ(hand.tradePartners(), (std::vector<std::int64_t>{0}));
    const std::vector<TradeRoute> incoming = hand.incomingTradeRoutes();
    ASSERT_EQ(incoming.size(), 1u);

    hand.answerTrade(incoming.front(), Good::fish, 3);
    EXPECT_EQ(world->state.trade->routes.front().take, Good::fish);
    EXPECT_EQ(rival.state.trade->wants.at("7"), Good::fish);
    EXPECT_EQ(rival.state.trade->reserves->at("7"), 3);

    // While the rider is out only the same good is renewed; another one clears the post's supply.
    TradeRoute out = hand.incomingTradeRoutes().front();
    out.phase = TradeRoute::Phase::outbound;
    hand.answerTrade(out, Good::stone, 1);
    EXPECT_EQ(world->state.trade->routes.front().take, Good::fish);
    EXPECT_FALSE(rival.state.trade->wants.contains("7"));

    hand.reserveTrade(7, 5);
    EXPECT_FALSE(rival.state.trade->wants.contains("7")) << "no good was chosen, none is set";
    EXPECT_EQ(rival.state.trade->reserves->at("7"), 5);

    world->state.diplomacy = DiplomacyState{};
    EXPECT_EQ(hand.tradePartners(), (std::vector<std::int64_t>{0}))
        << "nothing stored between the two is peace";
    ASSERT_EQ(world->declareWar(0, 1), std::nullopt);
    EXPECT_TRUE(hand.tradePartners().empty()) << "no trade at war";
}

} // namespace
} // namespace om
