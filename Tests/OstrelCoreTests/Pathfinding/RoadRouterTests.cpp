// The shared heap's order and the road router: costs, ties, one-way and waterway rules, pending
// removals, trees that follow only the noted road costs, trees worked out only as far as asked and kept
// while their costs come out the same, and reachability asked for many flags at once; and a reader that
// asks about every realm of a match in turn.
#include "OstrelCore/Pathfinding/MinHeap.hpp"
#include "OstrelCore/Pathfinding/RoadRouter.hpp"
#include "OstrelCore/Pathfinding/RouteReader.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MidGameMatch.hpp"

#include "../Roads/RoadFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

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
struct RouterLine {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    std::int64_t ab = 0, bc = 0, a = 0, b = 0, c = 0;
    RouterLine() {
        ab = lay(*sim, columnTiles(2, 0, 4)).at(0);
        bc = lay(*sim, rowTiles(4, 2, 6)).at(0);
        a = flagAt(*sim, {2, 0});
        b = flagAt(*sim, {2, 4});
        c = flagAt(*sim, {6, 4});
    }
};

TEST(RoadRouter, BasicQuestions) {
    RouterLine line;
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
    RouterLine line;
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
    RouterLine line;
    Simulation& sim = *line.sim;
    sim.setOneWay(line.ab, line.a);
    EXPECT_EQ(sim.caches.router.nextSegment(line.a, line.b, sim), line.ab);
    EXPECT_FALSE(sim.caches.router.nextSegment(line.b, line.a, sim));
    EXPECT_FALSE(sim.caches.router.hopCost(line.ab, line.b, line.a, sim, false));
    EXPECT_TRUE(sim.caches.router.nodePath(line.b, line.a, sim, true));
}

TEST(RoadRouter, WaterwaysCarryGoodsButNotWalkers) {
    RouterLine line;
    Simulation& sim = *line.sim;
    test::segment(sim, line.ab).waterway = true;
    sim.topologyChanged();
    EXPECT_EQ(sim.caches.router.distance(line.b, line.a, sim, false), 4.0 / 1.2 + 25.0);
    EXPECT_EQ(sim.caches.router.distance(line.b, line.a, sim, true), RoadRouter::infinity);
    EXPECT_FALSE(sim.caches.router.nodePath(line.b, line.a, sim, true));
}

TEST(RoadRouter, PendingRemovalClosesAFlagToGoods) {
    RouterLine line;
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

TEST(RoadRouter, TreesFollowTheRoadCostsTheRealmNoted) {
    RouterLine line;
    Simulation& sim = *line.sim;
    sim.state.tick = 100;
    const double before = sim.caches.router.distance(line.a, line.c, sim, false);
    const std::int64_t built = sim.caches.router.treesBuilt();
    test::segment(sim, line.ab).carriers = {1}; // a change no tree sees until the costs are noted
    sim.state.tick = 500;
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built);
    sim.noteRouteCosts();
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before - 25.0);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 1);
    // A change of the layout notes the costs afresh.
    test::segment(sim, line.bc).carriers = {2};
    sim.topologyChanged();
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before - 50.0);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 2);
    sim.caches.router.invalidate();
    EXPECT_EQ(sim.caches.router.distance(line.a, line.c, sim, false), before - 50.0);
    EXPECT_EQ(sim.caches.router.treesBuilt(), built + 3);
}

TEST(RoadRouter, TheTickNotesTheRoadCostsEveryFortiethTick) {
    RouterLine line;
    Simulation& sim = *line.sim;
    sim.state.tick = 119;
    sim.step();
    const std::int64_t serial = sim.state.routeCosts->serial;
    sim.step();
    EXPECT_EQ(sim.state.routeCosts->serial, serial + 1);
    EXPECT_EQ(sim.state.routeCosts->tick, 3 * RoadRouter::refreshTicks);
}

TEST(RoadRouter, RebuildsReuseTheStorageOfStaleTrees) {
    RouterLine line;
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

// A tree kept since an earlier tick and one worked out afresh later answer alike, however the carriers,
// waiting goods and goods at the flags changed in between: both read the costs the realm noted.
TEST(RoadRouter, ATreeIsTheSameWhenEverItIsWorkedOut) {
    RouterLine kept;
    RouterLine fresh;
    const auto change = [](RouterLine& line) {
        Simulation& s = *line.sim;
        test::segment(s, line.ab).carriers = {1};
        test::segment(s, line.bc).waiting = 5;
        for (int i = 0; i < 8; ++i)
            test::goodAt(s, line.b);
        s.state.tick += 30;
    };
    for (const std::int64_t dest : {kept.a, kept.b, kept.c})
        (void)kept.sim->caches.router.tree(dest, *kept.sim, false);
    change(kept);
    change(fresh);
    for (const bool walking : {false, true}) {
        for (const std::int64_t dest : {kept.a, kept.b, kept.c}) {
            const RoadRouter::Tree& k = kept.sim->caches.router.tree(dest, *kept.sim, walking);
            const RoadRouter::Tree& f = fresh.sim->caches.router.tree(dest, *fresh.sim, walking);
            EXPECT_EQ(k.dist, f.dist) << dest;
            EXPECT_EQ(k.next, f.next) << dest;
        }
    }
    // Held trees are read in place, and only while fit for reuse.
    ASSERT_TRUE(kept.sim->caches.router.held(kept.c, kept.sim->state, false));
    EXPECT_EQ(kept.sim->caches.router.held(kept.c, kept.sim->state, false),
              &kept.sim->caches.router.tree(kept.c, *kept.sim, false));
    kept.sim->noteRouteCosts();
    EXPECT_FALSE(kept.sim->caches.router.held(kept.c, kept.sim->state, false));
}

TEST(RoadRouter, GoodsRouteFollowsTheFirstHopsToTheEnd) {
    RouterLine line;
    Simulation& sim = *line.sim;
    // An island road that no route reaches.
    lay(sim, rowTiles(9, 2, 6));
    const std::int64_t island = flagAt(sim, {6, 9});
    using Route = std::vector<std::int64_t>;
    const struct {
        std::int64_t from, to;
        Route route;
    } cases[] = {
        {line.a, line.c, {line.ab, line.bc}},
        {line.c, line.a, {line.bc, line.ab}},
        {line.b, line.c, {line.bc}},
        {line.a, line.a, {}},
        {line.a, island, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim.caches.router.goodsRoute(c.from, c.to, sim), c.route) << c.from << " -> " << c.to;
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
    RouterLine line;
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

// A grid of 6 × 6 flags two tiles apart, every road with a carrier and a few goods waiting, so that many
// routes cost the same and the order among them shows.
std::shared_ptr<Simulation> routerGrid() {
    constexpr std::int64_t side = 6;
    auto sim = test::flatRealm(2 * side + 1, 2 * side + 1);
    for (std::int64_t y = 0; y < side; ++y) {
        for (std::int64_t x = 0; x < side; ++x) {
            if (x + 1 < side) lay(*sim, rowTiles(2 * y, 2 * x, 2 * x + 2));
            if (y + 1 < side) lay(*sim, columnTiles(2 * x, 2 * y, 2 * y + 2));
        }
    }
    std::int64_t k = 0;
    for (const std::int64_t id : sim->state.segments.ids()) {
        test::segment(*sim, id).carriers = {id};
        test::segment(*sim, id).waiting = (k++ * 7) % 3;
    }
    sim->topologyChanged();
    return sim;
}

// A tree asked only about flags near its end stops its search early and goes on at the next question;
// every answer, and the whole tree once asked for, is the fresh search's, ties included.
TEST(RoadRouter, ATreeWorkedOutAsFarAsAskedAnswersAsTheWholeSearch) {
    const auto partial = routerGrid();
    const auto whole = routerGrid();
    const std::vector<std::int64_t> flags = partial->state.nodes.ids();
    for (const bool walking : {false, true}) {
        for (const std::int64_t dest : flags) {
            RoadRouter& router = partial->caches.router;
            for (const std::int64_t from : {dest, flags[flags.size() / 2], flags.front(), flags.back()}) {
                const RoadRouter::Tree& w = whole->caches.router.tree(dest, *whole, walking);
                EXPECT_EQ(router.distance(from, dest, *partial, walking),
                          w.dist[static_cast<std::size_t>(from)]);
                if (!walking) {
                    EXPECT_EQ(router.nextSegment(from, dest, *partial),
                              whole->caches.router.nextSegment(from, dest, *whole));
                }
                EXPECT_EQ(router.nodePath(from, dest, *partial, walking),
                          whole->caches.router.nodePath(from, dest, *whole, walking));
            }
            const RoadRouter::Tree& p = router.tree(dest, *partial, walking);
            const RoadRouter::Tree& w = whole->caches.router.tree(dest, *whole, walking);
            EXPECT_EQ(p.dist, w.dist) << dest;
            EXPECT_EQ(p.next, w.next) << dest;
        }
    }
    // A tree not worked out to its end is not lent to readers.
    const std::int64_t near = flags[1];
    partial->topologyChanged();
    test::segment(*partial, partial->state.segments.ids().front()).waiting = 9;
    partial->noteRouteCosts();
    (void)partial->caches.router.distance(near, flags.front(), *partial, false);
    EXPECT_FALSE(partial->caches.router.held(flags.front(), partial->state, false));
    (void)partial->caches.router.tree(flags.front(), *partial, false);
    EXPECT_TRUE(partial->caches.router.held(flags.front(), partial->state, false));
}

// A note of the road costs or a change of the layout that leaves every step's cost as it was keeps the
// trees; one that changes a cost works them out again.
TEST(RoadRouter, TreesStayWhileTheirCostsComeOutTheSame) {
    const auto sim = routerGrid();
    RoadRouter& router = sim->caches.router;
    const std::int64_t dest = sim->state.nodes.ids().back();
    const RoadRouter::Tree before = router.tree(dest, *sim, false);
    const std::int64_t built = router.treesBuilt();
    sim->noteRouteCosts();
    sim->topologyChanged();
    const RoadRouter::Tree& kept = router.tree(dest, *sim, false);
    EXPECT_EQ(router.treesBuilt(), built);
    EXPECT_EQ(kept.dist, before.dist);
    EXPECT_EQ(kept.next, before.next);
    EXPECT_EQ(kept.topology, sim->state.topologyVersion);
    EXPECT_TRUE(router.held(dest, sim->state, false));

    // A road of the tree: the search lowered a cost over it, so a dearer road changes the search.
    const std::int64_t flag = sim->state.nodes.ids().front();
    test::segment(*sim, before.next[static_cast<std::size_t>(flag)]).waiting = 9;
    sim->noteRouteCosts();
    (void)router.tree(dest, *sim, false);
    EXPECT_EQ(router.treesBuilt(), built + 1);
}

// A note of the road costs or a change of the layout keeps each tree whose search runs as it did: one
// that has not yet reached a changed road, or reached it only from the far end. Every tree, kept or
// worked out again, and worked out to its end, is then the fresh search's, ties included.
TEST(RoadRouter, TreesKeptOverAChangeAnswerAsFreshSearches) {
    const auto middle = [](const Simulation& s) {
        const std::vector<std::int64_t> ids = s.state.segments.ids();
        return ids[ids.size() / 2];
    };
    const std::function<void(Simulation&)> changes[] = {
        [](Simulation& s) {
            test::segment(s, s.state.segments.ids().back()).waiting = 7;
            s.noteRouteCosts();
        },
        [](Simulation& s) {
            test::segment(s, s.state.segments.ids().front()).carriers.clear();
            s.noteRouteCosts();
        },
        [&](Simulation& s) {
            s.setOneWay(middle(s), test::segment(s, middle(s)).a);
            s.topologyChanged();
        },
    };
    std::size_t kept = 0;
    for (const auto& change : changes) {
        for (const bool walking : {false, true}) {
            const auto cached = routerGrid();
            const auto fresh = routerGrid();
            const std::vector<std::int64_t> flags = cached->state.nodes.ids();
            RoadRouter& router = cached->caches.router;
            for (std::size_t k = 0; k < flags.size(); ++k)
                (void)router.distance(flags[(k * 5) % flags.size()], flags[k], *cached, walking);
            const std::int64_t built = router.treesBuilt();
            change(*cached);
            change(*fresh);
            for (const std::int64_t dest : flags) {
                const RoadRouter::Tree& c = router.tree(dest, *cached, walking);
                const RoadRouter::Tree& f = fresh->caches.router.tree(dest, *fresh, walking);
                EXPECT_EQ(c.dist, f.dist) << dest;
                EXPECT_EQ(c.next, f.next) << dest;
            }
            kept += flags.size() - static_cast<std::size_t>(router.treesBuilt() - built);
        }
    }
    EXPECT_GT(kept, 0u);
}

// Rounds of changed queues and carriers, a few roads at a time, between questions that leave trees
// worked out to different depths: every tree of either kind, kept or worked out again, is the fresh
// search's at every round, ties included, and some trees stay over changes of roads they reached.
TEST(RoadRouter, TreesKeptOverRoundsOfChangedCostsAnswerAsFreshSearches) {
    const auto sim = routerGrid();
    RoadRouter& router = sim->caches.router;
    const std::vector<std::int64_t> flags = sim->state.nodes.ids();
    const std::vector<std::int64_t> roads = sim->state.segments.ids();
    std::uint64_t draw = 0x2545F4914F6CDD1DULL;
    const auto next = [&](std::uint64_t below) {
        draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
        return (draw >> 33) % below;
    };
    std::int64_t keptOverChanges = 0;
    for (int round = 0; round < 60; ++round) {
        for (const bool walking : {false, true})
            for (std::size_t k = 0; k < flags.size(); k += 3)
                (void)router.distance(flags[next(flags.size())], flags[k], *sim, walking);
        const std::int64_t built = router.treesBuilt();
        const auto changed = 1 + next(3);
        for (std::uint64_t c = 0; c < changed; ++c) {
            RoadSegment& road = test::segment(*sim, roads[next(roads.size())]);
            if (next(5) == 0)
                road.carriers =
                    road.carriers.empty() ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{};
            else
                road.waiting = static_cast<std::int64_t>(next(4));
        }
        sim->noteRouteCosts();
        RoadRouter fresh;
        std::int64_t asked = 0;
        for (const bool walking : {false, true}) {
            for (std::size_t k = 0; k < flags.size(); k += 3) {
                const RoadRouter::Tree& c = router.tree(flags[k], *sim, walking);
                const RoadRouter::Tree& f = fresh.tree(flags[k], sim->state, walking);
                ASSERT_EQ(c.dist, f.dist) << "round " << round << " flag " << flags[k];
                ASSERT_EQ(c.next, f.next) << "round " << round << " flag " << flags[k];
                asked += 1;
            }
        }
        keptOverChanges += asked - (router.treesBuilt() - built);
    }
    EXPECT_GT(keptOverChanges, 0);
}

// Flags A (2,0), B (2,4), C (6,4), D (6,8), E (6,0) and a detached pair F (10,10), G (14,10): A–B, B–C,
// A–E one-way from A, E–C, C–D a waterway, F–G; B waits for removal.
struct Web {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    std::vector<std::int64_t> flags;
    Web() {
        Simulation& s = *sim;
        lay(s, columnTiles(2, 0, 4));
        lay(s, rowTiles(4, 2, 6));
        const std::int64_t ae = lay(s, rowTiles(0, 2, 6)).at(0);
        lay(s, columnTiles(6, 0, 4));
        const std::int64_t cd = lay(s, columnTiles(6, 4, 8)).at(0);
        lay(s, rowTiles(10, 10, 14));
        s.setOneWay(ae, flagAt(s, {2, 0}));
        test::segment(s, cd).waterway = true;
        test::flag(s, flagAt(s, {2, 4})).removalPending = true;
        s.topologyChanged();
        for (const Tile t :
             {Tile{2, 0}, Tile{2, 4}, Tile{6, 4}, Tile{6, 8}, Tile{6, 0}, Tile{10, 10}, Tile{14, 10}})
            flags.push_back(flagAt(s, t));
    }
};

TEST(RoadRouterReachable, AnswersAsTheDistancesWould) {
    for (const bool walking : {false, true}) {
        Web reached;
        Web asked;
        std::vector<std::int64_t> dests = reached.flags;
        dests.push_back(0);
        dests.push_back(99);
        std::vector<std::int64_t> sources = dests;
        for (const std::int64_t from : sources) {
            std::vector<std::uint8_t> reach;
            reached.sim->caches.router.reachable(from, dests, *reached.sim, walking, reach);
            ASSERT_EQ(reach.size(), dests.size());
            for (std::size_t i = 0; i < dests.size(); ++i) {
                const double d = asked.sim->caches.router.distance(from, dests[i], *asked.sim, walking);
                EXPECT_EQ(reach[i] != 0, std::isfinite(d))
                    << (walking ? "walking" : "goods") << " from " << from << " to " << dests[i];
            }
        }
        EXPECT_EQ(reached.sim->caches.router.treesBuilt(), 0) << "reachability works out no tree";
    }
}

TEST(RoadRouterReachable, AnswersWithoutATreeAndStoresNone) {
    Web web;
    Simulation& sim = *web.sim;
    std::vector<std::uint8_t> reach;
    sim.caches.router.reachable(web.flags[0], web.flags, sim, false, reach);
    EXPECT_EQ(sim.caches.router.treesBuilt(), 0);
    EXPECT_EQ(reach, (std::vector<std::uint8_t>{1, 0, 1, 1, 1, 0, 0}));
}

// A reader that asks about every realm of a match in turn, as the presentation's reader does, answers
// each realm as a reader of that realm alone would, also after the match has moved on.
TEST(RouteReader, AReaderOfEveryRealmInTurnAnswersEachAsAReaderOfItAlone) {
    const auto match = test::midGameMatch(200);
    RouteReader shared;
    for (int round = 0; round < 2; ++round) {
        const Simulation& world = *match;
        for (const Simulation* realm : world.realmsBySeat()) {
            RouteReader alone;
            const std::vector<std::int64_t>& live = realm->state.nodes.liveIds();
            const std::vector<std::int64_t> flags(
                live.begin(), live.begin() + std::min<std::ptrdiff_t>(6, std::ssize(live)));
            ASSERT_GE(flags.size(), 2u) << "seat " << realm->seatNumber;
            for (const std::int64_t from : flags)
                for (const std::int64_t to : flags) {
                    const auto where = [&] {
                        return ::testing::Message() << "seat " << realm->seatNumber << ", round " << round
                                                    << ", " << from << " to " << to;
                    };
                    for (const bool walking : {false, true})
                        EXPECT_EQ(shared.distance(*realm, from, to, walking),
                                  alone.distance(*realm, from, to, walking))
                            << where();
                    EXPECT_EQ(shared.nextSegment(*realm, from, to), alone.nextSegment(*realm, from, to))
                        << where();
                }
        }
        match->run(150);
    }
}

} // namespace
} // namespace om
