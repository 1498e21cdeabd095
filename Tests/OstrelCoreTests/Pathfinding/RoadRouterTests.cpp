// The shared heap's order and the road router: costs, ties, one-way and waterway rules, pending
// removals, and how long cached trees live.
#include "OstrelCore/Pathfinding/Pathfinding/MinHeap.hpp"
#include "OstrelCore/Pathfinding/Pathfinding/RoadRouter.hpp"

#include "../Roads/RoadFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;
using test::rowTiles;

TEST(MinHeap, PopsByKeyAndKeepsEqualKeysInHeapOrder) {
    MinHeap heap;
    // Equal keys: a new entry never rises past an equal parent, and of two equal children the left
    // one moves up, so the order among equals is fixed by these two rules.
    const std::pair<double, std::int64_t> pushes[] = {{2, 1}, {1, 2}, {2, 3}, {1, 4}, {0, 5}, {1, 6}};
    for (const auto& [k, v] : pushes)
        heap.push(k, v);
    EXPECT_EQ(heap.keys, (std::vector<double>{0, 1, 1, 2, 1, 2}));
    EXPECT_EQ(heap.vals, (std::vector<std::int64_t>{5, 2, 6, 1, 4, 3}));
    std::vector<std::int64_t> order;
    while (const auto top = heap.pop())
        order.push_back(top->second);
    EXPECT_EQ(order, (std::vector<std::int64_t>{5, 2, 4, 6, 1, 3}));
    EXPECT_FALSE(heap.pop());

    heap.push(3, 9);
    const auto capacity = heap.keys.capacity();
    heap.removeAll();
    EXPECT_TRUE(heap.empty());
    EXPECT_EQ(heap.keys.capacity(), capacity);
}

TEST(RoadRouterCosts, SegmentCostTermsAndPenalties) {
    RoadSegment s;
    s.tiles = columnTiles(2, 0, 4); // 4 steps
    EXPECT_EQ(RoadRouter::segmentCost(s), 4.0 + 25.0);
    s.carriers = {7};
    EXPECT_EQ(RoadRouter::segmentCost(s), 4.0);

    struct Case {
        RoadLevel level;
        std::int64_t waiting, carriers, expected;
    };
    const Case cases[] = {{RoadLevel::trail, 3, 2, 6},
                          {RoadLevel::highRoad, 3, 2, 4},
                          {RoadLevel::trail, -2, 1, 0},
                          {RoadLevel::road, 1, 0, 4}};
    for (const Case& c : cases) {
        s.level = c.level;
        s.carriers.assign(static_cast<std::size_t>(c.carriers), 1);
        EXPECT_EQ(RoadRouter::queuePenalty(s, c.waiting), c.expected)
            << caseName(c.level) << " " << c.waiting;
    }
    s.level = RoadLevel::trail;
    s.waiting = 3;
    s.carriers = {1, 2};
    EXPECT_EQ(RoadRouter::queuePenalty(s, std::nullopt), 6);
    EXPECT_EQ(RoadRouter::jamPenalty(s), 8);
    s.level = RoadLevel::highRoad;
    EXPECT_EQ(RoadRouter::jamPenalty(s), 6);
    // A high road: 4 / 1.7 × 0.8 plus its queue term 6 × 4 / 5.
    EXPECT_EQ(RoadRouter::segmentCost(s), 4.0 / 1.7 * 0.8 + 4.0);
}

// Flags A (2,0), B (2,4), C (6,4) joined A–B down a column and B–C along a row.
struct Line {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    std::int64_t ab = 0, bc = 0, a = 0, b = 0, c = 0;
    Line() {
        ab = lay(*sim, columnTiles(2, 0, 4)).at(0);
        bc = lay(*sim, rowTiles(4, 2, 6)).at(0);
        a = flagAt(*sim, {2, 0});
        b = flagAt(*sim, {2, 4});
        c = flagAt(*sim, {6, 4});
    }
};

TEST(RoadRouter, BasicQuestions) {
    Line line;
    Simulation& sim = *line.sim;
    EXPECT_EQ(sim.caches.router.nodePath(line.a, line.a, sim, false), (std::vector<std::int64_t>{line.a}));
    EXPECT_FALSE(sim.caches.router.nextSegment(line.a, line.a, sim));
    EXPECT_EQ(sim.caches.router.distance(line.a, line.a, sim, false), 0.0);
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), (4.0 + 25.0) + (4.0 + 25.0));
    EXPECT_EQ(sim.caches.router.nextSegment(line.a, line.c, sim), line.ab);
    EXPECT_EQ(sim.caches.router.nodePath(line.a, line.c, sim, true),
              (std::vector<std::int64_t>{line.a, line.b, line.c}));
    EXPECT_EQ(sim.caches.router.distance(0, line.c, sim, false), RoadRouter::infinity);
    EXPECT_EQ(sim.caches.router.distance(99, line.c, sim, false), RoadRouter::infinity);

    const std::int64_t built = sim.caches.router.treesBuilt();
    const RoadRouter::Tree& none = sim.caches.router.tree(77, sim, false);
    EXPECT_TRUE(std::all_of(none.dist.begin(), none.dist.end(), [](double d) { return std::isinf(d); }));
    EXPECT_EQ(sim.caches.router.treesBuilt(), built);
}

TEST(RoadRouter, FullFlagMakesLeavingDearer) {
    Line line;
    Simulation& sim = *line.sim;
    for (int i = 0; i < 7; ++i)
        test::goodAt(sim, line.b);
    const double base = sim.caches.router.distance(line.b, line.a, sim, false);
    test::goodAt(sim, line.b);
    sim.topologyChanged();
    EXPECT_EQ(sim.caches.router.distance(line.b, line.a, sim, false), base + 8.0);
    // Hops toward the full flag are not affected.
    EXPECT_EQ(sim.caches.router.distance(line.a, line.b, sim, false), 4.0 + 25.0);
    test::segment(sim, line.ab).level = RoadLevel::highRoad;
    sim.topologyChanged();
    EXPECT_EQ(sim.caches.router.distance(line.b, line.a, sim, false), 4.0 / 1.7 * 0.8 + 25.0 + 6.0);
}

TEST(RoadRouter, OneWayBindsGoodsNotWalkers) {
    Line line;
    Simulation& sim = *line.sim;
    sim.setOneWay(line.ab, line.a);
    EXPECT_EQ(sim.caches.router.nextSegment(line.a, line.b, sim), line.ab);
    EXPECT_FALSE(sim.caches.router.nextSegment(line.b, line.a, sim));
    EXPECT_FALSE(sim.caches.router.hopCost(line.ab, line.b, line.a, sim, false));
    EXPECT_TRUE(sim.caches.router.nodePath(line.b, line.a, sim, true));
}

TEST(RoadRouter, WaterwaysCarryGoodsButNotWalkers) {
    Line line;
    Simulation& sim = *line.sim;
    test::segment(sim, line.ab).waterway = true;
    sim.topologyChanged();
    EXPECT_EQ(sim.caches.router.distance(line.b, line.a, sim, false), 4.0 / 1.2 + 25.0);
    EXPECT_EQ(sim.caches.router.distance(line.b, line.a, sim, true), RoadRouter::infinity);
    EXPECT_FALSE(sim.caches.router.nodePath(line.b, line.a, sim, true));
}

TEST(RoadRouter, PendingRemovalClosesAFlagToGoods) {
    Line line;
    Simulation& sim = *line.sim;
    test::flag(sim, line.b).removalPending = true;
    sim.topologyChanged();
    // Goods pass no pending flag and reach a pending destination from nowhere else ...
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), RoadRouter::infinity);
    EXPECT_EQ(sim.caches.router.distance(line.a, line.b, sim, false), RoadRouter::infinity);
    EXPECT_FALSE(sim.caches.router.hopCost(line.ab, line.a, line.c, sim, false));
    // ... but goods lying at it still get a way out, and walkers go as before.
    EXPECT_EQ(sim.caches.router.nextSegment(line.b, line.c, sim), line.bc);
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, true), 58.0);
}

TEST(RoadRouter, CachedTreesLiveThirtyNineTicks) {
    Line line;
    Simulation& sim = *line.sim;
    sim.state.tick = 100;
    const double before = sim.caches.router.distance(line.a, line.c, sim, false);
    const std::int64_t built = sim.caches.router.treesBuilt();
    test::segment(sim, line.ab).carriers = {1}; // a change the tree does not see until rebuilt
    sim.state.tick = 139;
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built);
    sim.state.tick = 140;
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before - 25.0);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 1);
    // Any change of the topology makes the tree stale at once.
    test::segment(sim, line.bc).carriers = {2};
    sim.topologyChanged();
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before - 50.0);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 2);
    sim.caches.router.invalidate();
    sim.caches.router.distance(line.a, line.c, sim, false);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 3);
}

TEST(RoadRouter, RebuildsReuseTheStorageOfStaleTrees) {
    Line line;
    Simulation& sim = *line.sim;
    const std::int64_t flags[] = {line.a, line.b, line.c};
    const auto storage = [&] {
        std::set<const double*> held;
        for (const std::int64_t f : flags)
            held.insert(sim.caches.router.tree(f, sim, false).dist.data());
        return held;
    };
    const std::set<const double*> before = storage();
    sim.topologyChanged();
    EXPECT_EQ(storage(), before);
    sim.state.tick += RoadRouter::refreshTicks;
    EXPECT_EQ(storage(), before);
    sim.caches.router.invalidate();
    EXPECT_EQ(storage(), before);
}

TEST(RoadRouter, LockstepHoldBuildsEveryTimeAndStoresNothing) {
    Line line;
    Simulation& sim = *line.sim;
    sim.lockstepHeld = true;
    const std::int64_t built = sim.caches.router.treesBuilt();
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), 58.0);
    test::segment(sim, line.ab).carriers = {1};
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), 33.0);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built);
    sim.lockstepHeld = false;
    sim.caches.router.distance(line.a, line.c, sim, false);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 1);
}

TEST(RoadRouter, EqualCostRoutesKeepTheFirstRelaxed) {
    // A square: A (2,0) – B (2,4) – D (6,4) and A – C (6,0) – D, every side 4 steps.
    auto sim = test::flatRealm();
    const std::int64_t ab = lay(*sim, columnTiles(2, 0, 4)).at(0);
    const std::int64_t ac = lay(*sim, rowTiles(0, 2, 6)).at(0);
    const std::int64_t bd = lay(*sim, rowTiles(4, 2, 6)).at(0);
    const std::int64_t cd = lay(*sim, columnTiles(6, 0, 4)).at(0);
    const std::int64_t a = flagAt(*sim, {2, 0});
    const std::int64_t d = flagAt(*sim, {6, 4});
    // From D the search relaxes B before C (D lists bd before cd), so A is reached first from B.
    EXPECT_EQ(sim->caches.router.distance(a, d, *sim, false), 58.0);
    EXPECT_EQ(sim->caches.router.nextSegment(a, d, *sim), ab);
    EXPECT_EQ(sim->caches.router.nodePath(a, d, *sim, false),
              (std::vector<std::int64_t>{a, flagAt(*sim, {2, 4}), d}));
    (void)ac;
    (void)bd;
    (void)cd;
}

TEST(RoadRouter, HopCostMatchesTheTreeAndQueuedDropsTheGoodsOwnShare) {
    Line line;
    Simulation& sim = *line.sim;
    RoadSegment& ab = test::segment(sim, line.ab);
    ab.carriers = {1, 2};
    ab.waiting = 3;
    sim.topologyChanged();
    const double unqueued = *sim.caches.router.hopCost(line.ab, line.a, line.c, sim, false);
    EXPECT_EQ(unqueued, sim.caches.router.distance(line.a, line.c, sim, false));
    EXPECT_EQ(*sim.caches.router.hopCost(line.ab, line.a, line.c, sim, true), unqueued - 2.0);
    EXPECT_FALSE(sim.caches.router.hopCost(line.bc, line.a, line.c, sim, false)); // not an end of bc
    EXPECT_FALSE(sim.caches.router.hopCost(999, line.a, line.c, sim, false));
}

} // namespace
} // namespace om
