// Orders on standing buildings: turning (with the building grid following a large building), stopping
// and resuming work, priorities, storage stances, enlargements, work rate and blueprints.
#include "CommandFixture.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

namespace O = Orders;
using Outcome = PlayerCommand::Outcome;
using test::openRealm;
using test::settler;
using test::stockItem;

constexpr auto dispatch = test::runOrder;

// The tiles of the building grid that hold the id, in grid order.
std::vector<Tile> cellsOf(const Simulation& sim, std::int64_t id) {
    std::vector<Tile> cells;
    for (std::size_t i = 0; i < sim.state.buildingAt.size(); ++i)
        if (sim.state.buildingAt[i] == id)
            cells.push_back(sim.state.terrain.tile(static_cast<std::int64_t>(i)));
    return cells;
}

std::vector<Tile> sorted(std::vector<Tile> tiles) {
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

TEST(Turning, RefusalsInTheirOrder) {
    auto sim = openRealm();
    const std::int64_t well = sim->placeBuildingUnchecked(BuildingType::well, {20, 20}, true, Facing::south);
    using RK = RotateError::Kind;
    EXPECT_EQ(sim->rotateBuilding(sim->state.hall, Facing::north), (RotateError{RK::cannotRotate, {}}));
    EXPECT_EQ(sim->rotateBuilding(0, Facing::north), (RotateError{RK::cannotRotate, {}}));
    EXPECT_EQ(dispatch(*sim, O::Rotate{well, Facing::south}),
              Outcome("Village Well: door and flag now face south", true));

    test::layRoad(*sim, test::rowTiles(21, 20, 23));
    EXPECT_EQ(dispatch(*sim, O::Rotate{well, Facing::north}),
              Outcome("Its flag is in use — remove the road or goods at the flag first", false));
    sim->removeSegment(sim->state.segments.liveIds().back());
    sim->state.flora[*sim->state.tileIndex(Tile(20, 20) + step(Facing::north))] =
        Flora{.kind = FloraKind::rock};
    EXPECT_EQ(dispatch(*sim, O::Rotate{well, Facing::north}),
              Outcome("No room for the flag on that side", false));
    const Outcome turned = dispatch(*sim, O::Rotate{well, Facing::southEast});
    EXPECT_TRUE(turned.ok) << *turned.message;
    const Building& b = *sim->state.buildings.find(well);
    EXPECT_EQ(b.facing(), Facing::southEast);
    EXPECT_EQ(sim->state.nodes.find(b.flagNode)->tile, Tile(20, 20) + step(Facing::southEast));
    EXPECT_EQ(dispatch(*sim, O::Rotate{well, Facing::south}).ok, true);
    EXPECT_FALSE(sim->state.buildings.find(well)->facingRaw);
}

// A keep covers four tiles behind its door: turned, the grid marks exactly its new footprint, and a
// demolition clears exactly the cells that hold it.
TEST(Turning, ALargeBuildingsGroundFollowsTheTurn) {
    auto sim = openRealm();
    const std::int64_t keep =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {20, 20}, true, Facing::south);
    const std::int64_t other = sim->placeBuildingUnchecked(BuildingType::well, {24, 24}, true, Facing::south);
    ASSERT_EQ(sorted(cellsOf(*sim, keep)),
              sorted(Building::footprint(BuildingType::ostrelwardKeep, {20, 20}, Facing::south)));
    ASSERT_TRUE(dispatch(*sim, O::Rotate{keep, Facing::southEast}).ok);
    EXPECT_EQ(sorted(cellsOf(*sim, keep)),
              sorted(Building::footprint(BuildingType::ostrelwardKeep, {20, 20}, Facing::southEast)));

    // Ground the turned keep would need is taken: the turn is refused and nothing moves.
    const Tile blocker = Building::footprint(BuildingType::ostrelwardKeep, {20, 20}, Facing::south)[3];
    const std::vector<Tile> before = cellsOf(*sim, keep);
    sim->state.flora[*sim->state.tileIndex(blocker)] = Flora{.kind = FloraKind::tree};
    EXPECT_EQ(dispatch(*sim, O::Rotate{keep, Facing::south}),
              Outcome("Trees or rocks are in the way", false));
    EXPECT_EQ(cellsOf(*sim, keep), before);
    EXPECT_EQ(sim->state.buildings.find(keep)->facing(), Facing::southEast);

    sim->demolishBuilding(keep);
    EXPECT_TRUE(cellsOf(*sim, keep).empty());
    EXPECT_EQ(cellsOf(*sim, other), std::vector<Tile>{Tile(24, 24)});
}

TEST(StoppingWork, StopAndResume) {
    auto sim = openRealm();
    const std::int64_t cutter =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {20, 20}, true, Facing::south);
    const std::int64_t hand = settler(*sim);
    const std::int64_t carried = test::handTo(*sim, hand, Good::log);
    const std::int64_t incoming =
        sim->createItem(Good::plank, std::nullopt, ItemLocation::node(sim->hall()->flagNode));
    const std::int64_t forEnlarging =
        sim->createItem(Good::stone, std::nullopt, ItemLocation::node(sim->hall()->flagNode));
    sim->state.items.find(incoming)->destination = cutter;
    sim->state.items.find(forEnlarging)->destination = cutter;
    sim->state.items.find(forEnlarging)->purpose = 1;
    {
        Building& b = *sim->state.buildings.find(cutter);
        b.workers = {hand};
        b.hiredTools = std::vector<Good>{Good::axe};
        b.incoming = {incoming, forEnlarging};
        b.training = Profession::woodcutter;
    }
    const std::int64_t population = sim->hall()->population;

    EXPECT_EQ(dispatch(*sim, O::Work{cutter, false}), Outcome("Work isn't stopped here", false));
    EXPECT_EQ(dispatch(*sim, O::Work{cutter, true}), Outcome("Work stopped", true));
    const Building& b = *sim->state.buildings.find(cutter);
    EXPECT_TRUE(b.workers.empty());
    EXPECT_EQ(b.hiredTools, std::vector<Good>{});
    EXPECT_EQ(b.status, BuildingStatus::idle("Stopped — empty until resumed"));
    EXPECT_EQ(sim->hall()->population, population + 1);
    EXPECT_EQ(sim->state.workers.find(hand)->intent, "Workplace stopped — walking home");
    EXPECT_TRUE(std::ranges::count(sim->state.nodes.find(b.flagNode)->items, carried));
    EXPECT_FALSE(sim->state.items.find(incoming)->destination);
    EXPECT_EQ(sim->state.items.find(forEnlarging)->destination, cutter);
    EXPECT_EQ(dispatch(*sim, O::Work{cutter, true}), Outcome("Work is already stopped here", false));

    EXPECT_EQ(dispatch(*sim, O::Work{cutter, false}),
              Outcome("Work resumed — a settler will be hired here again", true));
    EXPECT_FALSE(sim->state.buildings.find(cutter)->workStopped);
    EXPECT_EQ(sim->state.buildings.find(cutter)->status,
              BuildingStatus::waiting("Waiting for a settler to move in"));

    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {26, 20}, false, Facing::south);
    EXPECT_EQ(dispatch(*sim, O::Work{site, true}),
              Outcome("The building isn't finished — pause construction instead", false));
    EXPECT_EQ(dispatch(*sim, O::Work{sim->state.hall, true}), Outcome("Ostrel Hall can't be stopped", false));
}

TEST(Priorities, SettingsStoreTheirDefaultsAsTheRulesSay) {
    auto sim = openRealm();
    const std::int64_t store =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {20, 20}, true, Facing::south);
    dispatch(*sim, O::Priority{store, BuildingPriority::critical});
    EXPECT_EQ(sim->state.buildings.find(store)->priority, BuildingPriority::critical);
    dispatch(*sim, O::WorkPriority{{EntityRef::Kind::building, store}, WorkPriority::high});
    EXPECT_EQ(sim->state.buildings.find(store)->workPrioritySetting, WorkPriority::high);
    dispatch(*sim, O::WorkPriority{{EntityRef::Kind::building, store}, WorkPriority::normal});
    EXPECT_FALSE(sim->state.buildings.find(store)->workPrioritySetting);

    dispatch(*sim, O::Accepts{store, Good::plank, true});
    EXPECT_TRUE(sim->state.buildings.find(store)->policies.empty());
    dispatch(*sim, O::Policy{store, Good::stone, StoragePolicy::prefer});
    dispatch(*sim, O::Accepts{store, Good::stone, true});
    EXPECT_EQ(sim->state.buildings.find(store)->policy(Good::stone), StoragePolicy::prefer);
    dispatch(*sim, O::Accepts{store, Good::log, false});
    dispatch(*sim, O::Accepts{store, Good::log, true});
    EXPECT_EQ(sim->state.buildings.find(store)->policies.at("log"), StoragePolicy::accept);

    for (int i = 0; i < 3; ++i)
        stockItem(*sim, store, Good::plank, ItemSlot::storage);
    for (int i = 0; i < 2; ++i) {
        const std::int64_t item =
            sim->createItem(Good::plank, std::nullopt, ItemLocation::node(sim->hall()->flagNode));
        sim->state.buildings.find(store)->incoming.push_back(item);
    }
    const auto overview = sim->stockOverview(store);
    for (const Good g : allCases<Good>())
        EXPECT_EQ(overview[enumIndex(g)],
                  (g == Good::plank ? Simulation::StockCount{3, 2} : Simulation::StockCount{}))
            << caseName(g);
    EXPECT_EQ(sim->stockOverview(-1), (std::array<Simulation::StockCount, enumCount<Good>>{}));
}

TEST(Enlargement, TheHallRebuild) {
    auto sim = openRealm();
    for (const Good good : {Good::bricks, Good::plank, Good::stone, Good::gold})
        for (const std::int64_t id : CivicChapters::freeInHall(*sim, good)) {
            sim->consumeItem(id, "Cleared for the test");
            std::erase(sim->state.buildings.find(sim->state.hall)->storage, id);
        }
    sim->bringAlong({{Good::bricks, 8}, {Good::plank, 8}, {Good::stone, 6}, {Good::gold, 1}}, "Test");
    EXPECT_EQ(sim->hallUpgradeShortfall(), (std::vector<GoodAmount>{{Good::gold, 1}}));
    EXPECT_EQ(dispatch(*sim, O::HallUpgrade{true}), Outcome("The Ostrel Hall still needs 1 gold bar", false));
    sim->bringAlong({{Good::gold, 1}}, "Test");
    EXPECT_EQ(dispatch(*sim, O::HallUpgrade{true}),
              Outcome("Builders will rebuild the hall while it keeps working", true));
    EXPECT_EQ(sim->hall()->upgrade->stepsTotal, 24);
    EXPECT_EQ(dispatch(*sim, O::HallUpgrade{true}), Outcome("The hall is already being rebuilt", false));
    const std::int64_t delivered = stockItem(*sim, sim->state.hall, Good::bricks);
    EXPECT_EQ(dispatch(*sim, O::HallUpgrade{false}),
              Outcome("Rebuild cancelled — unused materials are back in the hall", true));
    EXPECT_TRUE(std::ranges::count(sim->hall()->storage, delivered));
    EXPECT_EQ(sim->state.items.find(delivered)->history.back().text,
              "Returned to the stores — the rebuild was cancelled");
    EXPECT_EQ(dispatch(*sim, O::HallUpgrade{false}), Outcome("The hall is not being rebuilt", false));
}

TEST(Enlargement, HomesAndFarms) {
    auto sim = openRealm();
    const std::int64_t home =
        sim->placeBuildingUnchecked(BuildingType::cottage, {20, 20}, true, Facing::south);
    sim->state.chapter = 0;
    EXPECT_FALSE(sim->homeUpgradeBlocker(home));
    sim->state.buildings.find(home)->level = 1;
    EXPECT_EQ(sim->homeUpgradeBlocker(home), "A Manor House needs bricks — unlocks in Crafts");
    sim->state.chapter.reset();
    EXPECT_EQ(dispatch(*sim, O::HomeUpgrade{home, true}),
              Outcome("Builders will enlarge the home — the family stays in meanwhile", true));
    EXPECT_EQ(sim->state.buildings.find(home)->upgrade->stepsTotal, 7);
    EXPECT_EQ(sim->state.buildings.find(home)->status,
              BuildingStatus::waiting("Enlarging into a Manor House — waiting for materials"));
    const std::int64_t plank = stockItem(*sim, home, Good::plank);
    EXPECT_EQ(dispatch(*sim, O::HomeUpgrade{home, false}),
              Outcome("Enlarging cancelled — unused materials go back to the stores", true));
    EXPECT_TRUE(
        std::ranges::count(sim->state.nodes.find(sim->state.buildings.find(home)->flagNode)->items, plank));
    sim->state.buildings.find(home)->level = 2;
    EXPECT_EQ(sim->homeUpgradeBlocker(home), "The Manor House is as big as a home on its plot gets");

    // A pig farm keeps what it eats when its enlargement is called off.
    const std::int64_t farm =
        sim->placeBuildingUnchecked(BuildingType::pigFarm, {26, 24}, true, Facing::south);
    const std::int64_t bakery =
        sim->placeBuildingUnchecked(BuildingType::bakery, {14, 20}, true, Facing::south);
    EXPECT_EQ(sim->workplaceUpgradeBlocker(bakery),
              "Only a Farmstead, Pig Farm or Cattle Pasture can be enlarged");
    EXPECT_EQ(sim->cancelWorkplaceUpgrade(bakery), "Not a farm that can be enlarged");
    EXPECT_EQ(dispatch(*sim, O::WorkplaceUpgrade{farm, true}),
              Outcome("Builders will enlarge it — work goes on meanwhile", true));
    EXPECT_EQ(sim->state.buildings.find(farm)->upgrade->stepsTotal, 9);
    const std::vector<Good> eats = BuildingCatalog::spec(BuildingType::pigFarm).acceptedInputs();
    ASSERT_FALSE(eats.empty());
    const std::int64_t feed = stockItem(*sim, farm, eats.front());
    const std::int64_t stone = stockItem(*sim, farm, Good::stone);
    EXPECT_TRUE(dispatch(*sim, O::WorkplaceUpgrade{farm, false}).ok);
    const Building& f = *sim->state.buildings.find(farm);
    EXPECT_EQ(f.inputs, (std::vector<std::int64_t>{feed}));
    EXPECT_TRUE(std::ranges::count(sim->state.nodes.find(f.flagNode)->items, stone));
    sim->state.buildings.find(farm)->level = 1;
    EXPECT_EQ(sim->workplaceUpgradeBlocker(farm), "This is already a Large Pig Farm");
}

TEST(WorkRateAndBlueprints, RatesAndStarts) {
    auto sim = openRealm();
    const std::int64_t bakery =
        sim->placeBuildingUnchecked(BuildingType::bakery, {20, 20}, true, Facing::south);
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {26, 20}, true, Facing::south);
    const std::int64_t baker = settler(*sim);
    const std::int64_t rest = BuildingCatalog::spec(BuildingType::bakery).restTicks;
    sim->state.workers.find(baker)->phase = WorkerPhase::inside;
    sim->state.workers.find(baker)->timer = 3 * rest;
    sim->state.buildings.find(bakery)->workers = {baker};
    EXPECT_EQ(dispatch(*sim, O::WorkRate{bakery, WorkRate::quarter}), Outcome(std::nullopt, true));
    EXPECT_EQ(sim->state.workers.find(baker)->timer, 3 * rest);
    dispatch(*sim, O::WorkRate{bakery, WorkRate::half});
    EXPECT_EQ(sim->state.workers.find(baker)->timer, 2 * rest);
    EXPECT_EQ(sim->state.buildings.find(bakery)->workRateSetting, WorkRate::half);
    dispatch(*sim, O::WorkRate{bakery, WorkRate::full});
    EXPECT_FALSE(sim->state.buildings.find(bakery)->workRateSetting);
    EXPECT_EQ(dispatch(*sim, O::WorkRate{mill, WorkRate::half}),
              Outcome("Sawmill always works at full pace", false));

    const auto first = std::get<std::int64_t>(
        sim->placeBuilding(BuildingType::ostrelwardKeep, {8, 20}, true, Facing::south));
    const auto second = std::get<std::int64_t>(
        sim->placeBuilding(BuildingType::ostrelwardKeep, {14, 26}, true, Facing::south));
    EXPECT_EQ(dispatch(*sim, O::ActivateBlueprint{first}), Outcome(std::nullopt, true));
    EXPECT_EQ(sim->state.buildings.find(first)->status, BuildingStatus::waiting("Waiting for a builder"));
    EXPECT_EQ(dispatch(*sim, O::ActivateBlueprint{second}),
              Outcome("Only one Ostrelward Keep per settlement — finish or cancel the one you have", false));
    EXPECT_TRUE(sim->state.buildings.find(second)->construction->isBlueprint);

    // Something that is no blueprint is left exactly as it is.
    const std::string before = sim->canonicalState();
    for (const std::int64_t id : {bakery, first, sim->state.hall})
        EXPECT_EQ(dispatch(*sim, O::ActivateBlueprint{id}), Outcome(std::nullopt, true));
    EXPECT_EQ(sim->canonicalState(), before);
}

} // namespace
} // namespace om
