// The demand list: site materials, the hall's provisions and tools, workplace inputs, the keep's
// supplies, what pauses or stops a building's demands, and the order of the list.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;
using EconomySystem::Request;

// A building's requests out of the realm's list; the building's own list holds the same, in that order.
std::vector<Request> requestsOf(const Simulation& sim, std::int64_t b) {
    std::vector<Request> mine;
    for (const Request& r : EconomySystem::requests(sim))
        if (r.building == b) mine.push_back(r);
    EXPECT_EQ(EconomySystem::requests(sim, *sim.state.buildings.find(b)), mine) << "building " << b;
    return mine;
}

// The good and count of each request, in list order.
std::vector<GoodAmount> asked(const std::vector<Request>& list) {
    std::vector<GoodAmount> out;
    for (const Request& r : list)
        out.push_back({r.good, r.missing});
    return out;
}

// A good assigned to the building from the hall's store, with the purpose given.
std::int64_t sentTo(Simulation& sim, std::int64_t b, Good good, std::uint8_t purpose) {
    const std::int64_t id = stockItem(sim, sim.state.hall, good, ItemSlot::storage);
    sim.assign(id, b, "Test", 1, purpose);
    return id;
}

TEST(DemandRequests, ASiteAsksForWhatIsNeitherBuiltInNorThereNorSent) {
    auto sim = bareRealm();
    const std::int64_t site = place(*sim, BuildingType::storehouse, {20, 8}, false);
    building(*sim, site).construction->used = {{Good::plank, 1}};
    stockItem(*sim, site, Good::plank);
    sentTo(*sim, site, Good::plank, 1);
    sentTo(*sim, site, Good::stone, 0); // sent as an input, not as material: still asked for
    const std::vector<Request> list = requestsOf(*sim, site);
    EXPECT_EQ(asked(list), (std::vector<GoodAmount>{{Good::plank, 1}, {Good::stone, 3}}));
    for (const Request& r : list) {
        EXPECT_EQ(r.category, PriorityCategory::construction);
        EXPECT_TRUE(r.pool.empty());
        EXPECT_EQ(r.cap, 0);
        EXPECT_DOUBLE_EQ(r.score, 50.0);
    }
}

TEST(DemandRequests, ASiteGrowsMoreUrgentWithAgeUpToTwenty) {
    const std::vector<std::pair<std::int64_t, double>> cases{
        {0, 50}, {2000, 60}, {3000, 65}, {4000, 70}, {9000, 70}};
    for (const auto& [age, score] : cases) {
        auto sim = bareRealm();
        const std::int64_t site = place(*sim, BuildingType::cottage, {20, 8}, false);
        sim->state.tick = age;
        EXPECT_DOUBLE_EQ(requestsOf(*sim, site).front().score, score) << age;
    }
    auto sim = bareRealm();
    sim->state.priorities["construction"] = PriorityLevel::high;
    const std::int64_t site = place(*sim, BuildingType::cottage, {20, 8}, false);
    building(*sim, site).priority = BuildingPriority::critical;
    EXPECT_DOUBLE_EQ(requestsOf(*sim, site).front().score, 50 * 1.7 * 2.6);
}

TEST(DemandRequests, PausedSitesAndBlueprintsAskForNothingAtAll) {
    auto sim = bareRealm();
    const std::int64_t paused = place(*sim, BuildingType::storehouse, {20, 8}, false);
    building(*sim, paused).construction->paused = true;
    const std::int64_t blueprint = place(*sim, BuildingType::storehouse, {24, 8}, false);
    building(*sim, blueprint).construction->isBlueprint = true;
    const std::int64_t farm = place(*sim, BuildingType::pigFarm, {28, 8});
    building(*sim, farm).upgrade = ConstructionState{};
    ASSERT_TRUE(building(*sim, farm).upgradeCost());
    EXPECT_TRUE(requestsOf(*sim, paused).empty());
    EXPECT_TRUE(requestsOf(*sim, blueprint).empty());

    // An enlargement under way asks for its materials and the usual inputs in the same list.
    std::vector<Request> list = requestsOf(*sim, farm);
    const auto materials = std::ranges::count(list, PriorityCategory::construction, &Request::category);
    EXPECT_EQ(materials, static_cast<std::ptrdiff_t>(building(*sim, farm).upgradeCost()->size()));
    EXPECT_EQ(std::ranges::count(list, PriorityCategory::production, &Request::category), 2);

    // Material in the building's storage counts for an enlargement.
    const GoodAmount first = building(*sim, farm).upgradeCost()->front();
    stockItem(*sim, farm, first.good, ItemSlot::storage);
    list = requestsOf(*sim, farm);
    const auto material = std::ranges::find_if(list, [&](const Request& r) {
        return r.category == PriorityCategory::construction && r.good == first.good;
    });
    ASSERT_NE(material, list.end());
    EXPECT_EQ(material->missing, first.count - 1);

    building(*sim, farm).upgrade->paused = true;
    EXPECT_TRUE(requestsOf(*sim, farm).empty());
}

TEST(DemandRequests, TheHallAsksForItsPantryAndToolStock) {
    auto sim = bareRealm();
    const std::int64_t hall = sim->state.hall;
    std::vector<Request> list = requestsOf(*sim, hall);
    // Tools and weapons score 48, mead 47, cider 46, food 45 and fruit 44; equal scores go by good.
    const std::vector<GoodAmount> expected{
        {Good::tools, 3},   {Good::weapons, 2}, {Good::axe, 2},    {Good::pickaxe, 2}, {Good::hammer, 2},
        {Good::scythe, 1},  {Good::saw, 1},     {Good::shears, 1}, {Good::cleaver, 1}, {Good::mead, 3},
        {Good::cider, 3},   {Good::bread, 3},   {Good::fish, 3},   {Good::meat, 3},    {Good::cheese, 3},
        {Good::venison, 3}, {Good::fruit, 3},
    };
    EXPECT_EQ(asked(list), expected);
    EXPECT_DOUBLE_EQ(list.front().score, 48);
    EXPECT_EQ(list.front().category, PriorityCategory::equipment);
    EXPECT_EQ(list.front().pool, GoodPool{Good::tools});
    EXPECT_EQ(list.front().cap, 3);
    const Request& mead = list[9];
    EXPECT_DOUBLE_EQ(mead.score, 47);
    EXPECT_EQ(mead.category, PriorityCategory::food);
    EXPECT_EQ(mead.cap, 8);
    EXPECT_EQ(mead.pool, GoodPool(Goods::provisions));
    EXPECT_DOUBLE_EQ(list.back().score, 44);

    // Mead rejected, one axe stored and one on its way, 7 bread stored: 2 half-provisions left.
    hallOf(*sim).policies["mead"] = StoragePolicy::reject;
    stockItem(*sim, hall, Good::axe, ItemSlot::storage);
    const std::int64_t otherStore = place(*sim, BuildingType::storehouse, {20, 8});
    const std::int64_t axe = stockItem(*sim, otherStore, Good::axe, ItemSlot::storage);
    sim->assign(axe, hall, "Test", 1, 0);
    for (int k = 0; k < 7; ++k)
        stockItem(*sim, hall, Good::bread, ItemSlot::storage);
    list = requestsOf(*sim, hall);
    EXPECT_EQ(std::ranges::count(list, Good::mead, &Request::good), 0);
    EXPECT_EQ(std::ranges::count(list, Good::axe, &Request::good), 0);
    const auto fruit = std::ranges::find(list, Good::fruit, &Request::good);
    ASSERT_NE(fruit, list.end());
    EXPECT_EQ(fruit->missing, 2);
    const auto cider = std::ranges::find(list, Good::cider, &Request::good);
    ASSERT_NE(cider, list.end());
    EXPECT_EQ(cider->missing, 1);
    EXPECT_EQ(std::ranges::count(list, Good::bread, &Request::good), 1);

    // A full pantry asks for no provisions; from level 1 the pantry holds 12.
    stockItem(*sim, hall, Good::bread, ItemSlot::storage);
    list = requestsOf(*sim, hall);
    EXPECT_EQ(std::ranges::count(list, PriorityCategory::food, &Request::category), 0);
    hallOf(*sim).level = 1;
    list = requestsOf(*sim, hall);
    EXPECT_EQ(std::ranges::find(list, Good::fruit, &Request::good)->missing, 3);
}

TEST(DemandRequests, WorkplaceInputsAskForHalfTheirCapacityMoreThanTheyHold) {
    auto sim = bareRealm();
    const std::int64_t mill = place(*sim, BuildingType::sawmill, {20, 8});
    EXPECT_EQ(asked(requestsOf(*sim, mill)), (std::vector<GoodAmount>{{Good::log, 6}}));
    EXPECT_DOUBLE_EQ(requestsOf(*sim, mill).front().score, 58); // 50, plus 8 with nothing inside

    stockItem(*sim, mill, Good::log);
    stockItem(*sim, mill, Good::log);
    sentTo(*sim, mill, Good::log, 0);
    const std::vector<Request> list = requestsOf(*sim, mill);
    EXPECT_EQ(asked(list), (std::vector<GoodAmount>{{Good::log, 3}}));
    EXPECT_DOUBLE_EQ(list.front().score, 50);
    EXPECT_EQ(list.front().category, PriorityCategory::production);
    EXPECT_EQ(list.front().cap, 4);

    building(*sim, mill).workStopped = true;
    EXPECT_TRUE(requestsOf(*sim, mill).empty());
}

TEST(DemandRequests, CiderBesideBeerIsLimitedToTheCapacityInItems) {
    auto sim = bareRealm();
    const std::int64_t lodge = place(*sim, BuildingType::roadwatchLodge, {20, 8});
    for (int k = 0; k < 3; ++k)
        stockItem(*sim, lodge, Good::cider);
    const std::vector<Request> list = requestsOf(*sim, lodge);
    // Drinks: 4 kegs × 2 units + half again = 12 units, 3 of them held.
    const auto beer = std::ranges::find(list, Good::beer, &Request::good);
    const auto cider = std::ranges::find(list, Good::cider, &Request::good);
    ASSERT_NE(beer, list.end());
    ASSERT_NE(cider, list.end());
    EXPECT_EQ(beer->missing, 4);
    EXPECT_EQ(cider->missing, 1);
    EXPECT_EQ(beer->category, PriorityCategory::food); // a line of the lodge holds food
    EXPECT_DOUBLE_EQ(beer->score, 50);
    // Meals: nothing held, 12 units: fruit 12, the rest 6 each, with the empty-slot bonus.
    const auto fruit = std::ranges::find(list, Good::fruit, &Request::good);
    EXPECT_EQ(fruit->missing, 12);
    EXPECT_EQ(std::ranges::find(list, Good::bread, &Request::good)->missing, 6);
    EXPECT_DOUBLE_EQ(fruit->score, 58);
}

TEST(DemandRequests, BarracksAskUnderTheEquipmentCategory) {
    auto sim = bareRealm();
    sim->state.priorities["equipment"] = PriorityLevel::low;
    const std::int64_t barracks = place(*sim, BuildingType::barracks, {20, 8});
    const std::vector<Request> list = requestsOf(*sim, barracks);
    ASSERT_FALSE(list.empty());
    for (const Request& r : list) {
        EXPECT_EQ(r.category, PriorityCategory::equipment);
        EXPECT_DOUBLE_EQ(r.score, 50 * 0.55 + 8);
    }
}

TEST(DemandRequests, TheKeepAsksForMaterialsUntilFinishedThenForItsGarrisonsSupplies) {
    auto sim = bareRealm();
    const std::int64_t keep = place(*sim, BuildingType::ostrelwardKeep, {20, 8}, false);
    for (const Request& r : requestsOf(*sim, keep))
        EXPECT_EQ(r.category, PriorityCategory::construction);

    building(*sim, keep).construction.reset();
    std::vector<Request> list = requestsOf(*sim, keep);
    // Meals and drink: 8 × 2 units + half again = 24 units each, fruit and cider counting one.
    const std::vector<GoodAmount> expected{{Good::bread, 12}, {Good::fish, 12},   {Good::meat, 12},
                                           {Good::fruit, 24}, {Good::cider, 8},   {Good::cheese, 12},
                                           {Good::beer, 12},  {Good::venison, 12}};
    EXPECT_EQ(asked(list), expected);
    for (const Request& r : list) {
        EXPECT_DOUBLE_EQ(r.score, 50); // 44, plus 6 while nothing of the pool is inside
        EXPECT_EQ(r.cap, 8);
        EXPECT_EQ(r.category,
                  contains(Goods::meals, r.good) ? PriorityCategory::food : PriorityCategory::equipment);
    }

    for (int k = 0; k < 20; ++k)
        stockItem(*sim, keep, Good::bread);
    list = requestsOf(*sim, keep);
    EXPECT_EQ(std::ranges::count(list, PriorityCategory::food, &Request::category), 0);
}

TEST(DemandRequests, EqualScoresAreOrderedByBuildingThenByGood) {
    auto sim = bareRealm();
    const std::int64_t second = place(*sim, BuildingType::brickKiln, {24, 8});
    const std::int64_t first = place(*sim, BuildingType::storehouse, {20, 8}, false);
    sim->state.tick = 0;
    const std::vector<Request> all = EconomySystem::requests(*sim);
    std::vector<std::pair<std::int64_t, Good>> order;
    for (const Request& r : all)
        if (r.building == first || r.building == second) order.emplace_back(r.building, r.good);
    // The kiln's lines score 58, the site 50: the kiln first; within each, goods in their order.
    const std::vector<std::pair<std::int64_t, Good>> expected{
        {second, Good::log}, {second, Good::clay}, {first, Good::plank}, {first, Good::stone}};
    EXPECT_EQ(order, expected);

    const std::int64_t kiln2 = place(*sim, BuildingType::brickKiln, {28, 8});
    std::vector<std::int64_t> kilns;
    for (const Request& r : EconomySystem::requests(*sim))
        if (r.good == Good::log) kilns.push_back(r.building);
    EXPECT_EQ(kilns, (std::vector<std::int64_t>{second, kiln2}));
}

} // namespace
} // namespace om
