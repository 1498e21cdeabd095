// Deer: the herd seeded on forest tiles (6 to 40, in the woods around the hall while they hold the herd,
// away from every realm's land when it can be),
// wandering without the generator inside the map, walls, buildings and water, shying from settlers,
// fawns every 2400 ticks up to the herd's size, and the same herd from the same seed.
#include "OstrelCore/Systems/DeerSystem/DeerSystem.hpp"

#include "../Simulation/RealmFixture.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

// A meadow realm with its hall in a corner whose first `forest` tiles (in index order) are forest.
std::shared_ptr<Simulation> forestRealm(std::int64_t width, std::int64_t height, std::int64_t forest,
                                        std::uint64_t seed = 11) {
    auto sim = test::meadowRealm(width, height, {2, 2}, seed);
    for (std::int64_t i = 0; i < forest; ++i)
        sim->state.terrain.biome[static_cast<std::size_t>(i)] = Biome::forest;
    return sim;
}

Deer deerAt(std::int64_t id, Tile t) {
    Deer d;
    d.id = id;
    d.pos = t.center();
    d.prevPos = d.pos;
    d.goal = d.pos;
    return d;
}

void runDeer(Simulation& sim, std::int64_t ticks) {
    for (std::int64_t k = 0; k < ticks; ++k) {
        DeerSystem::update(sim);
        sim.state.tick += 1;
    }
}

TEST(DeerHerd, SeededOnForestTilesSixToFortyByTheForest) {
    struct Case {
        std::int64_t width, height, forest, deer;
    };
    const Case cases[] = {
        {32, 32, 0, 0}, {32, 32, 1, 6}, {32, 32, 399, 6}, {80, 80, 4000, 10}, {160, 128, 16400, 40},
    };
    for (const Case& c : cases) {
        auto sim = forestRealm(c.width, c.height, c.forest);
        const SplitMix64 before = sim->state.rng;
        DeerSystem::update(*sim);
        ASSERT_TRUE(sim->state.herd);
        const Herd& herd = *sim->state.herd;
        ASSERT_EQ(static_cast<std::int64_t>(herd.deer.size()), c.deer) << c.forest;
        EXPECT_EQ(herd.nextID, c.deer + 1) << c.forest;
        if (c.forest > 0) {
            EXPECT_EQ(DeerSystem::herdSize(*sim), c.deer);
        } else {
            EXPECT_EQ(sim->state.rng, before);
        }
        for (std::size_t k = 0; k < herd.deer.size(); ++k) {
            const Deer& d = herd.deer[k];
            EXPECT_EQ(d.id, static_cast<std::int64_t>(k) + 1);
            const Tile at = d.prevPos.tile();
            EXPECT_EQ(d.prevPos, at.center());
            EXPECT_EQ(sim->state.terrain.biomeAt(at), Biome::forest) << at.description();
        }
    }
}

TEST(DeerHerd, SeedingAvoidsEveryRealmsLandWhenItCan) {
    // Forest at indices 0 … 3999: even indices free, 4k + 1 another realm's land, 4k + 3 this realm's.
    auto sim = forestRealm(80, 80, 4000);
    sim->state.foreign = std::vector<std::uint8_t>(sim->state.tileCount(), 0);
    for (std::size_t i = 0; i < 4000; ++i) {
        sim->state.owned[i] = i % 4 == 3;
        if (i % 4 == 1) (*sim->state.foreign)[i] = 1;
    }
    DeerSystem::update(*sim);
    ASSERT_EQ(sim->state.herd->deer.size(), 10u);
    for (const Deer& d : sim->state.herd->deer)
        EXPECT_EQ(sim->state.terrain.index(d.prevPos.tile()) % 2, 0) << d.id;

    // With every forest tile owned, each deer takes all ten tries and stands on its last, drawn among the
    // woods within the herd's reach of the hall.
    auto owned = forestRealm(80, 80, 4000);
    std::vector<std::int64_t> woods;
    for (std::int64_t i = 0; i < 4000; ++i)
        if (owned->state.terrain.tile(i).hexDistance(owned->hall()->tile) <= DeerSystem::herdReach)
            woods.push_back(i);
    SplitMix64 expected = owned->state.rng;
    DeerSystem::update(*owned);
    ASSERT_EQ(owned->state.herd->deer.size(), 10u);
    std::int64_t last = 0;
    for (int k = 0; k < 100; ++k)
        last = woods[static_cast<std::size_t>(expected.nextInt(static_cast<std::int64_t>(woods.size())))];
    EXPECT_EQ(owned->state.rng, expected);
    EXPECT_EQ(owned->state.terrain.index(owned->state.herd->deer.back().prevPos.tile()), last);
}

TEST(DeerHerd, SeededInTheWoodsAroundTheHallWhileTheyHoldOneTileADeer) {
    // A 100 × 100 realm with its hall at (2, 2): woods everywhere; or woods only beyond the hall's reach
    // but for three tiles by the hall, too few for the herd of twelve the map's woods call for.
    const struct {
        const char* name;
        bool everywhere;
        bool allNear;
    } cases[] = {{"woods everywhere", true, true}, {"three trees by the hall", false, false}};
    for (const auto& c : cases) {
        auto sim = forestRealm(100, 100, 0);
        const Tile hall = sim->hall()->tile;
        for (std::int64_t i = 0; i < 100 * 100; ++i) {
            const Tile t = sim->state.terrain.tile(i);
            if (c.everywhere || t.x >= 50 || (t.y == 5 && t.x >= 5 && t.x < 8))
                sim->state.terrain.biome[static_cast<std::size_t>(i)] = Biome::forest;
        }
        DeerSystem::update(*sim);
        const std::vector<Deer>& deer = sim->state.herd->deer;
        ASSERT_EQ(static_cast<std::int64_t>(deer.size()), DeerSystem::herdSize(*sim)) << c.name;
        std::int64_t near = 0;
        for (const Deer& d : deer) {
            EXPECT_EQ(sim->state.terrain.biomeAt(d.pos.tile()), Biome::forest) << c.name;
            near += d.pos.tile().hexDistance(hall) <= DeerSystem::herdReach ? 1 : 0;
        }
        if (c.allNear)
            EXPECT_EQ(near, static_cast<std::int64_t>(deer.size())) << c.name;
        else
            EXPECT_LT(near, 3) << c.name;
    }
}

TEST(DeerHerd, WanderingNeverDrawsFromTheGenerator) {
    auto sim = forestRealm(48, 48, 48 * 48);
    DeerSystem::update(*sim);
    sim->state.tick += 1;
    const SplitMix64 seeded = sim->state.rng;
    const std::vector<Deer> start = sim->state.herd->deer;
    runDeer(*sim, 3000);
    EXPECT_EQ(sim->state.rng, seeded);
    EXPECT_NE(sim->state.herd->deer, start); // they did move
}

TEST(DeerHerd, StayOnTheMapAndOutOfWallsBuildingsAndWater) {
    auto sim = forestRealm(24, 24, 24 * 24);
    Simulation& s = *sim;
    const Tile pen{14, 14};
    for (const Tile& t : pen.ring(3))
        Walls::setWall(s, s.state.terrain.index(t), WallTile{WallKind::palisade, true});
    s.createNode(pen.ring(3).front()); // a gate stops deer too
    for (std::int64_t y = 0; y < 24; ++y) {
        s.state.buildingAt[static_cast<std::size_t>(s.state.terrain.index({6, y}))] =
            static_cast<std::int32_t>(s.state.hall);
        s.state.terrain.biome[static_cast<std::size_t>(s.state.terrain.index({19, y}))] = Biome::water;
    }
    Herd herd;
    herd.deer = {deerAt(1, pen), deerAt(2, {0, 0}), deerAt(3, {4, 23}), deerAt(4, {22, 5}),
                 deerAt(5, {23, 23})};
    herd.nextID = 6;
    s.state.herd = herd;

    for (std::int64_t k = 0; k < 20000; ++k) {
        DeerSystem::update(s);
        s.state.tick += 1;
        for (const Deer& d : s.state.herd->deer) {
            const Tile at = d.pos.tile();
            ASSERT_TRUE(s.state.terrain.contains(at)) << d.id << " at tick " << k;
            const auto i = static_cast<std::size_t>(s.state.terrain.index(at));
            ASSERT_FALSE(Walls::wallBlocks(s, static_cast<std::int64_t>(i), true))
                << d.id << " at tick " << k;
            ASSERT_EQ(s.state.buildingAt[i], 0) << d.id << " at tick " << k;
            ASSERT_NE(s.state.terrain.biome[i], Biome::water) << d.id << " at tick " << k;
        }
    }
    const auto& deer = s.state.herd->deer;
    EXPECT_LE(deer[0].pos.tile().hexDistance(pen), 2);
    EXPECT_LT(deer[1].pos.tile().x, 6);
    EXPECT_LT(deer[2].pos.tile().x, 6);
    EXPECT_GT(deer[3].pos.tile().x, 19);
    EXPECT_GT(deer[4].pos.tile().x, 19);
    EXPECT_NE(deer[4].pos, Tile(23, 23).center()); // the corner deer moved about
}

TEST(DeerHerd, ShyAwayFromWalkingSettlers) {
    for (const bool walking : {true, false}) {
        auto sim = forestRealm(32, 32, 32 * 32);
        Herd herd;
        herd.deer = {deerAt(1, {20, 20})};
        herd.deer[0].wait = 100;
        herd.nextID = 2;
        sim->state.herd = herd;
        const Vec2 start = herd.deer[0].pos;
        const std::int64_t id = test::settler(*sim);
        Worker& w = *sim->state.workers.find(id);
        w.pos = start + Vec2{-2.0, 0};
        if (walking) w.path = {w.pos + Vec2{0, 0.001}};
        sim->state.tick = 5;

        DeerSystem::update(*sim);
        const Deer& d = sim->state.herd->deer[0];
        if (walking) {
            EXPECT_EQ(d.wait, 0);
            EXPECT_NEAR(d.goal.x, start.x + DeerSystem::fleeDistance, 1e-9);
            EXPECT_NEAR(d.goal.y, start.y, 1e-9);
            EXPECT_NEAR(d.pos.x, start.x + DeerSystem::speed, 1e-9);
        } else {
            EXPECT_EQ(d.wait, 99);
            EXPECT_EQ(d.pos, start);
        }
    }
}

TEST(DeerHerd, AFawnEvery2400TicksUpToTheHerdsSize) {
    auto sim = forestRealm(80, 80, 4000);
    DeerSystem::update(*sim); // tick 0: seeded at full size, no fawn
    ASSERT_EQ(sim->state.herd->deer.size(), 10u);
    ASSERT_EQ(sim->state.herd->nextID, 11);

    ASSERT_NE(DeerSystem::find(*sim, 3), nullptr);
    EXPECT_TRUE(DeerSystem::remove(*sim, 3)); // two hunters' kills
    EXPECT_TRUE(DeerSystem::remove(*sim, 7));
    EXPECT_FALSE(DeerSystem::remove(*sim, 7));
    EXPECT_EQ(DeerSystem::find(*sim, 7), nullptr);

    struct Step {
        std::int64_t tick;
        std::size_t count;
        std::int64_t nextID;
    };
    const Step steps[] = {{2399, 8, 11}, {2400, 9, 12}, {2401, 9, 12}, {4800, 10, 13}, {7200, 10, 13}};
    for (const Step& step : steps) {
        sim->state.tick = step.tick;
        DeerSystem::update(*sim);
        ASSERT_EQ(sim->state.herd->deer.size(), step.count) << step.tick;
        EXPECT_EQ(sim->state.herd->nextID, step.nextID) << step.tick;
        if (step.tick % 2400 == 0 && step.tick < 7200) {
            const Deer& fawn = sim->state.herd->deer.back();
            EXPECT_EQ(fawn.id, step.nextID - 1);
            const auto& all = sim->state.herd->deer;
            EXPECT_TRUE(std::any_of(all.begin(), all.end() - 1, [&](const Deer& d) {
                return d.pos == fawn.pos;
            })) << "born beside its mother";
        }
    }
}

TEST(DeerHerd, SameSeedSameHerd) {
    const auto run = [](std::uint64_t seed) {
        auto sim = forestRealm(64, 64, 3000, seed);
        runDeer(*sim, 5000);
        return sim->state.herd->deer;
    };
    EXPECT_EQ(run(21), run(21));
    EXPECT_NE(run(21), run(22));
}

} // namespace
} // namespace om
