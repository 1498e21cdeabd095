// Flora growth: trees and fields growing, stumps rotting, falling trees toppling, fish coming back.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorldSystems/FloraSystem.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::meadowRealm;

Flora plant(FloraKind kind, std::uint16_t growth = 0, std::uint16_t timer = 0, std::uint8_t amount = 0) {
    return Flora{kind, 2, growth, amount, 0, timer};
}

TEST(FloraSystem, OneGrowthCallMovesEveryKindByItsRule) {
    struct Case {
        const char* what;
        Biome biome;
        Flora before;
        std::int64_t tick;
        Flora after;
    };
    const Case cases[] = {
        {"sapling", Biome::meadow, plant(FloraKind::tree, 0), 11, plant(FloraKind::tree, 6)},
        {"tree near full size", Biome::meadow, plant(FloraKind::tree, 995), 11, plant(FloraKind::tree, 1000)},
        {"full-grown tree", Biome::meadow, plant(FloraKind::tree, 1000), 11, plant(FloraKind::tree, 1000)},
        {"sown field", Biome::meadow, plant(FloraKind::field, 0), 11, plant(FloraKind::field, 9)},
        {"field near ripe", Biome::meadow, plant(FloraKind::field, 996), 11, plant(FloraKind::field, 1000)},
        {"stump at 20", Biome::meadow, plant(FloraKind::stump, 0, 20), 11, Flora::empty},
        {"stump at 21", Biome::meadow, plant(FloraKind::stump, 0, 21), 11, plant(FloraKind::stump, 0, 1)},
        {"falling tree", Biome::meadow, plant(FloraKind::fallingTree, 1000, 9), 11,
         plant(FloraKind::fallingTree, 1000, 9)},
        {"rock", Biome::rocky, plant(FloraKind::rock, 0, 0, 5), 11, plant(FloraKind::rock, 0, 0, 5)},
        {"fish on the restock tick", Biome::water, plant(FloraKind::none, 0, 0, 3), 1011,
         plant(FloraKind::none, 0, 0, 4)},
        {"fish in deep water", Biome::deepWater, plant(FloraKind::none, 0, 0, 0), 2019,
         plant(FloraKind::none, 0, 0, 1)},
        {"fish off the restock tick", Biome::water, plant(FloraKind::none, 0, 0, 3), 1031,
         plant(FloraKind::none, 0, 0, 3)},
        {"full fish stock", Biome::water, plant(FloraKind::none, 0, 0, 4), 1011,
         plant(FloraKind::none, 0, 0, 4)},
        {"bare land", Biome::meadow, plant(FloraKind::none), 1011, plant(FloraKind::none)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sim = meadowRealm();
        const auto i = static_cast<std::size_t>(sim->state.terrain.index({3, 20}));
        sim->state.terrain.biome[i] = c.biome;
        sim->state.flora[i] = c.before;
        sim->state.tick = c.tick;
        FloraSystem::grow(*sim, 20);
        EXPECT_EQ(sim->state.flora[i], c.after);
    }
}

TEST(FloraSystem, PlantsMatureAtTheirTickCounts) {
    auto sim = meadowRealm();
    const auto at = [&](Tile t) { return static_cast<std::size_t>(sim->state.terrain.index(t)); };
    sim->state.flora[at({2, 20})] = plant(FloraKind::tree, 0);
    sim->state.flora[at({3, 20})] = plant(FloraKind::field, 0);
    sim->state.flora[at({4, 20})] = plant(FloraKind::stump, 0, FloraSystem::stumpTicks);
    std::int64_t treeCalls = 0, fieldCalls = 0, stumpCalls = 0;
    for (std::int64_t call = 1; call <= 200; ++call) {
        FloraSystem::grow(*sim, 20);
        if (!treeCalls && sim->state.flora[at({2, 20})].isMatureTree()) treeCalls = call;
        if (!fieldCalls && sim->state.flora[at({3, 20})].isRipeField()) fieldCalls = call;
        if (!stumpCalls && sim->state.flora[at({4, 20})] == Flora::empty) stumpCalls = call;
    }
    EXPECT_EQ(treeCalls, 167);
    EXPECT_EQ(fieldCalls, 112);
    EXPECT_EQ(stumpCalls, 90);

    // A small count still makes a step, and a larger count makes a larger one.
    sim->state.flora[at({2, 20})] = plant(FloraKind::tree, 0);
    FloraSystem::grow(*sim, 1);
    EXPECT_EQ(sim->state.flora[at({2, 20})].growth, 1);
    FloraSystem::grow(*sim, 300);
    EXPECT_EQ(sim->state.flora[at({2, 20})].growth, 101);
}

TEST(FloraSystem, FallingTreesTopplesIntoStumpsAndClearedTilesLeaveTheList) {
    auto sim = meadowRealm();
    const std::int64_t a = sim->state.terrain.index({2, 20});
    const std::int64_t b = sim->state.terrain.index({3, 20});
    const std::int64_t c = sim->state.terrain.index({4, 20});
    const std::int64_t d = sim->state.terrain.index({5, 20});
    sim->state.flora[a] = Flora{FloraKind::fallingTree, 3, 1000, 0, 17, 3};
    sim->state.flora[b] = Flora::empty; // a flag was put there meanwhile
    sim->state.flora[c] = plant(FloraKind::fallingTree, 1000, 0);
    sim->state.flora[d] = plant(FloraKind::fallingTree, 1000, 9);
    sim->state.fallingTrees = {a, b, c, d};

    FloraSystem::updateFalling(*sim);
    EXPECT_EQ(sim->state.fallingTrees, (std::vector<std::int64_t>{a, d}));
    EXPECT_EQ(sim->state.flora[c], plant(FloraKind::stump, 1000, FloraSystem::stumpTicks));
    EXPECT_EQ(sim->state.flora[a].timer, 2);
    FloraSystem::updateFalling(*sim);
    EXPECT_EQ(sim->state.flora[a].kind, FloraKind::fallingTree);
    EXPECT_EQ(sim->state.flora[a].timer, 1);
    FloraSystem::updateFalling(*sim);
    EXPECT_EQ(sim->state.flora[a], (Flora{FloraKind::stump, 3, 1000, 0, 17, 1800}));
    EXPECT_EQ(sim->state.fallingTrees, (std::vector<std::int64_t>{d}));
    EXPECT_EQ(sim->state.flora[d].timer, 6);
}

TEST(FloraSystem, AFollowerRealmTopplesTreesButGrowsNothingOfItsOwn) {
    for (const bool follower : {false, true}) {
        SCOPED_TRACE(follower);
        auto sim = meadowRealm();
        sim->natureFollower = follower;
        const std::int64_t sapling = sim->state.terrain.index({2, 24});
        const std::int64_t falling = sim->state.terrain.index({3, 24});
        sim->state.flora[sapling] = plant(FloraKind::tree, 0);
        sim->state.flora[falling] = plant(FloraKind::fallingTree, 1000, 28);
        sim->state.fallingTrees = {falling};
        sim->run(40);
        EXPECT_EQ(sim->state.flora[sapling].growth, follower ? 0 : 12);
        EXPECT_EQ(sim->state.flora[falling].kind, FloraKind::stump);
    }
}

} // namespace
} // namespace om
