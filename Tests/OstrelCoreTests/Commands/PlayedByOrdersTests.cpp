// A realm played by order texts alone, as a peer or a saved ledger would play it, and the same texts
// replayed on a second copy of the match.
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

struct Given {
    std::int64_t tick;
    std::string text;
};

// The first tile, ring by ring around the hall, where the type may stand facing south.
Tile siteFor(Simulation& sim, BuildingType type) {
    const Tile hall = sim.hall()->tile;
    for (std::int64_t radius = 3; radius < 12; ++radius)
        for (const Tile& t : hall.ring(radius))
            if (!sim.checkPlacement(type, t, Facing::south)) return t;
    throw std::runtime_error("no site");
}

Tile flagTileOf(const Simulation& sim, std::int64_t building) {
    return sim.state.nodes.find(sim.state.buildings.find(building)->flagNode)->tile;
}

PlayerCommand::Outcome give(Simulation& world, std::vector<Given>& log, const PlayerCommand& order) {
    const std::string text = order.text();
    log.push_back({world.state.tick, text});
    const std::optional<PlayerCommand> read = PlayerCommand::fromText(text);
    EXPECT_TRUE(read) << text;
    return read ? read->run(0, world) : PlayerCommand::Outcome("unread", false);
}

TEST(PlayedByOrders, ANewRealmIsBuiltByTextsAndTheReplayAgrees) {
    namespace O = Orders;
    const auto world = Simulation::newGame(17, MapSize::standard, std::nullopt, false);
    std::vector<Given> log;
    const Tile hallFlag = flagTileOf(*world, world->state.hall);

    const auto build = [&](BuildingType type) {
        const PlayerCommand::Outcome placed =
            give(*world, log, O::Build{type, siteFor(*world, type), Facing::south});
        EXPECT_TRUE(placed.ok) << placed.message.value_or("");
        world->run(20);
        return placed.building.value_or(0);
    };
    const auto joinToHall = [&](std::int64_t building) {
        const PlayerCommand::Outcome road =
            give(*world, log, O::Road{flagTileOf(*world, building), hallFlag, false});
        EXPECT_TRUE(road.ok) << road.message.value_or("");
        world->run(20);
    };

    const std::int64_t cutter = build(BuildingType::woodcutter);
    joinToHall(cutter);
    const std::int64_t mill = build(BuildingType::sawmill);
    joinToHall(mill);
    const std::int64_t store = build(BuildingType::storehouse);
    EXPECT_EQ(give(*world, log, O::Priority{mill, BuildingPriority::high}).ok, true);
    EXPECT_EQ(give(*world, log, O::Demolish{store}).message, "Demolished Storehouse");
    const std::int64_t well = build(BuildingType::well);
    EXPECT_EQ(give(*world, log, O::Undo{}).message, "Undid: Place Village Well");
    world->run(3000);

    EXPECT_TRUE(PlayerCommand::connected(*world, cutter));
    EXPECT_TRUE(PlayerCommand::connected(*world, mill));
    EXPECT_FALSE(world->state.buildings.contains(store));
    EXPECT_FALSE(world->state.buildings.contains(well));
    EXPECT_EQ(world->state.buildings.find(mill)->priority, BuildingPriority::high);
    const Building& woodcutter = *world->state.buildings.find(cutter);
    EXPECT_TRUE(!woodcutter.construction || woodcutter.construction->builder ||
                woodcutter.construction->stepsDone > 0);

    const auto replay = Simulation::newGame(17, MapSize::standard, std::nullopt, false);
    for (const Given& g : log) {
        replay->run(g.tick - replay->state.tick);
        PlayerCommand::decode(g.text).run(0, *replay);
    }
    replay->run(world->state.tick - replay->state.tick);
    EXPECT_EQ(replay->fingerprint(), world->fingerprint());
    EXPECT_EQ(replay->canonicalState(), world->canonicalState());
}

} // namespace
} // namespace om
