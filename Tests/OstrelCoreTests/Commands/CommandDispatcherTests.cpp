// The dispatcher: the outcome texts of the orders, their refusals, seats, and orders naming ids that
// are no ids of the realm.
#include "CommandFixture.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

namespace O = Orders;
using Outcome = PlayerCommand::Outcome;
using test::openRealm;

constexpr auto run = test::runOrder;

TEST(CommandDispatcher, BuildTexts) {
    auto sim = openRealm();
    sim->state.terrain.biome[*sim->state.tileIndex({20, 20})] = Biome::rocky;
    const Outcome mine = run(*sim, O::Build{BuildingType::ironMine, {20, 20}, Facing::north});
    EXPECT_TRUE(mine.ok);
    ASSERT_TRUE(mine.building);
    EXPECT_EQ(sim->state.buildings.find(*mine.building)->facing(), Facing::south);
    EXPECT_EQ(mine.message, "Placed Iron Mine — connect its flag with a road (R)");

    // Beside the hall, sharing nothing but joined by a road: connected.
    const Tile hallFlag = sim->state.nodes.find(sim->hall()->flagNode)->tile;
    test::layRoad(*sim, test::rowTiles(hallFlag.y, hallFlag.x, hallFlag.x + 4));
    const Outcome joined =
        run(*sim, O::Build{BuildingType::well, {hallFlag.x + 4, hallFlag.y - 1}, Facing::south});
    EXPECT_EQ(joined.message, "Placed Village Well");

    const Outcome refused = run(*sim, O::Build{BuildingType::well, {-1, 4}, Facing::south});
    EXPECT_EQ(refused, Outcome("Outside the map", false));
}

TEST(CommandDispatcher, RoadWaypostAndFlagTexts) {
    auto sim = openRealm();
    const Tile hallFlag = sim->state.nodes.find(sim->hall()->flagNode)->tile;
    const Tile next = hallFlag.neighbor(1);
    Outcome road = run(*sim, O::Road{hallFlag, next, true});
    EXPECT_EQ(road.message, "One-way road built: 1 tiles, 1 segment");
    EXPECT_EQ(road.count, 2);
    const std::int64_t segment = sim->state.segments.liveIds().back();
    EXPECT_EQ(sim->state.segments.find(segment)->oneWayFrom, sim->state.segments.find(segment)->a);

    road = run(*sim, O::Road{{20, 20}, {20, 33}, false});
    EXPECT_EQ(road, Outcome("No road possible here", false));
    road = run(*sim, O::Road{{16, 20}, {28, 20}, false});
    EXPECT_EQ(road.message, "Road built: 12 tiles, 2 segments");

    const Tile inner = sim->state.segments.find(sim->state.segments.liveIds().back())->tiles[2];
    EXPECT_EQ(run(*sim, O::Waypost{inner}).message, "Waypost added — the road now has an extra carrier");
    EXPECT_EQ(run(*sim, O::Waypost{{25, 5}}), Outcome("Click on a road to add a waypost", false));
    EXPECT_EQ(run(*sim, O::Waypost{hallFlag}),
              Outcome("A building flag can only be removed with its building", false));
    EXPECT_EQ(run(*sim, O::Waypost{inner}), Outcome("Waypost removed", true));
}

TEST(CommandDispatcher, OneWayCycleTexts) {
    auto sim = openRealm();
    test::layRoad(*sim, test::rowTiles(20, 16, 20));
    const std::int64_t segment = sim->state.segments.liveIds().back();
    EXPECT_EQ(run(*sim, O::CycleOneWay{segment}),
              Outcome("One-way road — goods flow along the arrows", true));
    EXPECT_EQ(run(*sim, O::CycleOneWay{segment}),
              Outcome("One-way road — goods flow along the arrows", true));
    EXPECT_EQ(run(*sim, O::CycleOneWay{segment}), Outcome("Road is two-way again", true));
    EXPECT_EQ(run(*sim, O::CycleOneWay{segment + 1}), Outcome("That road is gone", false));
    EXPECT_EQ(run(*sim, O::RemoveRoad{segment}), Outcome("Road removed", true));
    EXPECT_EQ(run(*sim, O::RemoveRoad{segment}), Outcome("That road is gone", false));
}

TEST(CommandDispatcher, WallTexts) {
    auto sim = openRealm();
    Outcome wall = run(*sim, O::Wall{{20, 20}, {20, 20}, WallKind::palisade});
    EXPECT_EQ(wall.count, 1);
    EXPECT_EQ(wall.message, "Palisade: 1 tiles planned · 1 logs — build a Mason's Lodge to raise it");
    wall = run(*sim, O::Wall{{20, 20}, {20, 20}, WallKind::palisade});
    EXPECT_EQ(wall, Outcome("Nothing to wall here", false));

    sim->placeBuildingUnchecked(BuildingType::masonry, {4, 20}, false, Facing::south);
    sim->state.flora[*sim->state.tileIndex({22, 22})] = Flora{.kind = FloraKind::rock};
    wall = run(*sim, O::Wall{{22, 20}, {22, 24}, WallKind::stone});
    EXPECT_EQ(
        wall.message,
        "Stone Wall: 4 tiles planned · 8 stone · 1 blocked by trees, rocks or buildings — mind the gaps");

    EXPECT_EQ(PlayerCommand::wallPath({0, 0}, {0, 150}).size(), PlayerCommand::wallPathLimit);
    std::vector<Tile> line = Tile(0, 0).line({0, 150});
    line.resize(PlayerCommand::wallPathLimit);
    EXPECT_EQ(PlayerCommand::wallPath({0, 0}, {0, 150}), line);

    EXPECT_EQ(run(*sim, O::RemoveWall{{10, 2}}), Outcome("No wall here", false));
    EXPECT_EQ(run(*sim, O::RemoveWall{{20, 20}}), Outcome("Wall removed", true));
    EXPECT_FALSE(Walls::wall(*sim, {20, 20}));
}

TEST(CommandDispatcher, DemolishUndoAndSurvey) {
    auto sim = openRealm();
    EXPECT_EQ(run(*sim, O::Demolish{sim->state.hall}), Outcome("The Ostrel Hall can't be demolished", false));
    EXPECT_EQ(run(*sim, O::Demolish{0}), Outcome("That building is gone", false));
    EXPECT_EQ(run(*sim, O::Undo{}), Outcome("Nothing recent to undo", false));
    const Outcome placed = run(*sim, O::Build{BuildingType::woodcutter, {20, 20}, Facing::south});
    EXPECT_EQ(run(*sim, O::Undo{}), Outcome("Undid: Place Woodcutter's Lodge", true));
    EXPECT_FALSE(sim->state.buildings.contains(*placed.building));
    const Outcome again = run(*sim, O::Build{BuildingType::woodcutter, {20, 20}, Facing::south});
    EXPECT_EQ(run(*sim, O::Demolish{*again.building}), Outcome("Demolished Woodcutter's Lodge", true));
    EXPECT_EQ(run(*sim, O::Undo{}),
              Outcome("Undid: Place Woodcutter's Lodge", true)); // already gone: skipped

    EXPECT_EQ(run(*sim, O::Survey{{-4, 3}}), Outcome("Outside the map", false));
}

TEST(CommandDispatcher, SeatsAndTheWorld) {
    const auto world = Simulation::newGame(5, MapSize::standard, RivalDifficulty::steady, false);
    EXPECT_EQ(PlayerCommand(O::Pace{2}).run(7, *world), Outcome("There is no such seat", false));
    EXPECT_EQ(PlayerCommand(O::Pace{2}).run(-1, *world), Outcome("There is no such seat", false));

    EXPECT_EQ(PlayerCommand(O::Pace{3}).run(0, *world), Outcome("There is no such speed", false));
    EXPECT_FALSE(world->state.sharedPace);
    EXPECT_EQ(PlayerCommand(O::Pace{4}).run(1, *world), Outcome("Speed 4×", true));
    EXPECT_EQ(world->state.sharedPace, 4);
    EXPECT_EQ(PlayerCommand(O::Pace{0}).run(0, *world), Outcome("Paused", true));
    EXPECT_EQ(PlayerCommand(O::Pace{1}).run(0, *world), Outcome("Normal speed", true));
    EXPECT_FALSE(world->state.sharedPace);

    // The AI's own seat cannot be handed to it, nor taken from it.
    for (const bool on : {true, false})
        EXPECT_EQ(PlayerCommand(O::AiPlays{on}).run(1, *world),
                  Outcome("Only a player's seat can be handed to the AI", false));
}

TEST(CommandDispatcher, HandingASeatToTheAI) {
    auto sim = openRealm();
    Walls::planWall(*sim, {{20, 20}, {21, 20}}, WallKind::stone);
    const auto walls = sim->state.walls;
    EXPECT_EQ(run(*sim, O::AiPlays{false}), Outcome("Your seat is yours again", true));
    EXPECT_EQ(run(*sim, O::AiPlays{true}),
              Outcome("The AI plays your seat — it builds and keeps the stores, never goes to war", true));
    EXPECT_EQ(sim->state.aiPlays, true);
    ASSERT_TRUE(sim->state.brain);
    EXPECT_EQ(sim->state.brain->difficulty, RivalDifficulty::steady);
    sim->state.brain->status = "Busy";
    run(*sim, O::AiPlays{true});
    EXPECT_EQ(sim->state.brain->status, "Busy"); // kept while on
    run(*sim, O::AiPlays{false});
    EXPECT_FALSE(sim->state.aiPlays);
    EXPECT_FALSE(sim->state.brain);
    run(*sim, O::AiPlays{true});
    EXPECT_EQ(*sim->state.brain, RivalBrainState(RivalDifficulty::steady));
    // A player's walls are the player's: handing the seat over touches none of them.
    EXPECT_EQ(sim->state.walls, walls);
}

TEST(CommandDispatcher, RealmWideOrders) {
    auto sim = openRealm();
    EXPECT_EQ(run(*sim, O::AdvanceChapter{}), Outcome("Every chapter is already open", false));
    sim->state.chapter = 0;
    const Outcome advanced = run(*sim, O::AdvanceChapter{});
    EXPECT_EQ(advanced.ok, sim->state.chapter == 1);
    EXPECT_EQ(advanced.message->rfind(advanced.ok ? "The settlement enters Crafts — new buildings: "
                                                  : "The Ostrel Hall still needs ",
                                      0),
              0u)
        << *advanced.message;

    EXPECT_EQ(run(*sim, O::Rations{Rations::extra}), Outcome(std::nullopt, true));
    EXPECT_EQ(sim->state.rations, Rations::extra);
    EXPECT_EQ(run(*sim, O::Tithe{Tithe::heavy}), Outcome(std::nullopt, true));
    EXPECT_EQ(sim->state.tithe, Tithe::heavy);
    run(*sim, O::GlobalPriority{PriorityCategory::food, PriorityLevel::medium});
    EXPECT_EQ(sim->state.priorities.at("food"), PriorityLevel::medium);
    EXPECT_EQ(run(*sim, O::WithdrawPromise{}), Outcome(std::nullopt, false));
    EXPECT_EQ(run(*sim, O::Promise{Rations::half}),
              Outcome("Only Normal or Extra rations can be promised", false));
    EXPECT_EQ(run(*sim, O::Promise{Rations::extra}),
              Outcome("Promised: Extra rations or better from dawn until the next", true));
    EXPECT_EQ(run(*sim, O::WithdrawPromise{}), Outcome("Promise taken back before dawn", true));
}

TEST(CommandDispatcher, PostingOrdersOnWrongBuildingsAnswerAndChangeNothing) {
    auto sim = openRealm();
    const std::string before = sim->canonicalState();
    const std::pair<PlayerCommand, Outcome> cases[] = {
        {O::GarrisonKeep{{1}, 999}, Outcome("That is not a Ostrelward Keep", true)},
        {O::GarrisonTower{{1}, 999}, Outcome("That is not a Lookout Tower", true)},
        {O::OccupyTower{{1}, 1, 2}, Outcome("That is not an enemy Lookout Tower", true)},
        {O::PostToLodge{{1}, 999}, Outcome("Not a Roadwatch Lodge", true)},
        // Nobody to release or stand down: nothing done, so no success.
        {O::ReleaseLodge{999}, Outcome("No soldiers are posted at that lodge", false)},
        {O::StandDownTower{999}, Outcome("No archers are posted on that tower", false)},
        {O::StandDownKeep{999}, Outcome("No garrison is in that keep", false)},
        {O::DismissSoldier{1}, Outcome("That soldier is gone", false)},
        {O::TowerUpgrade{999, true},
         Outcome("Only a Lookout Tower can be enlarged into a Stone Watchtower", false)},
        {O::TowerUpgrade{999, false}, Outcome("Not a tower", false)},
        {O::Construction{999, true}, Outcome("Nothing is being built here", false)},
        {O::Construction{999, false}, Outcome("Nothing is being built here", false)},
    };
    for (const auto& [order, outcome] : cases)
        EXPECT_EQ(run(*sim, order), outcome) << order.text();
    EXPECT_EQ(sim->canonicalState(), before);
}

TEST(CommandDispatcher, OrdersOfSystemsNotBuiltAreRefused) {
    auto sim = openRealm();
    const std::vector<PlayerCommand> orders{
        O::TradeFlag{{3, 3}},
        O::AcceptTrade{1, 1},
        O::Relation{1, DiploStatus::war},
    };
    const std::string before = sim->canonicalState();
    for (const PlayerCommand& order : orders) {
        const Outcome outcome = run(*sim, order);
        EXPECT_FALSE(outcome.ok) << order.text();
        EXPECT_TRUE(outcome.message) << order.text();
    }
    EXPECT_EQ(sim->canonicalState(), before);
}

// Tiles from a peer's text may lie as far off the map as the reader lets them.
TEST(CommandDispatcher, TilesFarOffTheMapChangeNothing) {
    auto sim = openRealm();
    const std::int64_t far = PlayerCommand::maxCoordinate;
    const std::string before = sim->canonicalState();
    const std::vector<PlayerCommand> orders{
        O::Build{BuildingType::well, {far, far}, Facing::south},
        O::Build{BuildingType::ostrelwardKeep, {-far, 0}, Facing::north},
        O::Road{{-far, -far}, {far, far}, false},
        O::Road{sim->hall()->tile, {far, 3}, true},
        O::Waypost{{far, 0}},
        O::Wall{{far, far}, {far - 5, far}, WallKind::stone},
        O::RemoveWall{{-far, far}},
        O::Survey{{far, -far}},
    };
    for (const PlayerCommand& order : orders) {
        const PlayerCommand read = PlayerCommand::decode(order.text());
        EXPECT_FALSE(run(*sim, read).ok) << order.text();
    }
    EXPECT_EQ(sim->canonicalState(), before);
    // A wall drawn off the map plans its first 80 tiles, those on the map.
    EXPECT_EQ(PlayerCommand::wallPath({0, 0}, {far, far}).size(), PlayerCommand::wallPathLimit);
    const std::int64_t planned = run(*sim, O::Wall{{0, 0}, {far, far}, WallKind::palisade}).count;
    EXPECT_GT(planned, 0);
    EXPECT_LT(planned, 80);
}

// Ids from a peer's text may name nothing: negative, 0, past the end or an emptied slot.
TEST(CommandDispatcher, OrdersNamingNothingChangeNothingOrAreRefused) {
    auto sim = openRealm();
    const std::int64_t gone = sim->placeBuildingUnchecked(BuildingType::well, {20, 20}, true, Facing::south);
    sim->demolishBuilding(gone);
    for (const std::int64_t id : {std::int64_t{-7}, std::int64_t{0}, gone, std::int64_t{1} << 40}) {
        const std::vector<PlayerCommand> orders{
            O::Rotate{id, Facing::north},
            O::Demolish{id},
            O::RemoveRoad{id},
            O::RemoveFlag{id},
            O::CycleOneWay{id},
            O::UpgradeRoad{id},
            O::OrderRoadUpgrade{id, true},
            O::Work{id, true},
            O::Work{id, false},
            O::Policy{id, Good::log, StoragePolicy::reject},
            O::Accepts{id, Good::log, false},
            O::WorkRate{id, WorkRate::half},
            O::WorkplaceUpgrade{id, true},
            O::WorkplaceUpgrade{id, false},
            O::Makes{id, std::nullopt},
            O::HomeUpgrade{id, true},
            O::HomeUpgrade{id, false},
            O::Priority{id, BuildingPriority::high},
            O::WorkPriority{{EntityRef::Kind::building, id}, WorkPriority::high},
            O::WorkPriority{{EntityRef::Kind::segment, id}, WorkPriority::high},
            O::ActivateBlueprint{id},
        };
        const std::string before = sim->canonicalState();
        for (const PlayerCommand& order : orders)
            run(*sim, order);
        EXPECT_EQ(sim->canonicalState(), before) << id;
        EXPECT_EQ(run(*sim, O::Rotate{id, Facing::north}), Outcome("That building is gone", false));
        EXPECT_EQ(run(*sim, O::Work{id, true}), Outcome("No building here", false));
        EXPECT_EQ(run(*sim, O::RemoveFlag{id}), Outcome("That waypost is gone", false));
        EXPECT_EQ(run(*sim, O::DismissSoldier{id}), Outcome("That soldier is gone", false));
        EXPECT_EQ(run(*sim, O::WorkPriority{{EntityRef::Kind::segment, id}, WorkPriority::low}),
                  Outcome("That road is gone", false));
    }
    EXPECT_EQ(run(*sim, O::WorkPriority{{EntityRef::Kind::node, 1}, WorkPriority::low}),
              Outcome("Only buildings and roads have a work priority", false));
}

} // namespace
} // namespace om
