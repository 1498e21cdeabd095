// The rival hand's searches and their tie-breaks, the site finder's order of trial, the turning of a
// two-tile site, and the core walls with their clean-up.
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace om {
namespace {

using test::floraAt;
using test::handRealm;
using test::setBiome;

Flora rock(std::uint8_t amount) { return Flora{FloraKind::rock, 0, 0, amount}; }

void survey(Simulation& sim, Tile t, Deposit d) {
    const auto i = static_cast<std::size_t>(sim.state.terrain.index(t));
    sim.state.surveyed[i] = true;
    sim.state.deposits[i] = d;
}

TEST(RivalHandSearches, EachSearchBreaksTiesAsItsOrderSays) {
    const Tile c{8, 30};
    const struct {
        const char* name;
        std::function<void(Simulation&)> setup;
        std::function<std::optional<Tile>(RivalHand&)> search;
        std::optional<Tile> expected;
    } cases[] = {
        {"seen rock: the smaller row among the nearest",
         [&](Simulation& s) {
             s.state.owned.assign(s.state.tileCount(), false);
             floraAt(s, c + Tile{0, 1}) = rock(5);
             floraAt(s, c + Tile{0, -1}) = rock(5);
         },
         [&](RivalHand& h) { return h.nearestSeenRock(c, 4); }, c + Tile{0, -1}},
        {"seen rock: own land does not count",
         [&](Simulation& s) {
             floraAt(s, c + Tile{0, 1}) = rock(5);
         },
         [&](RivalHand& h) { return h.nearestSeenRock(c, 4); }, std::nullopt},
        {"rock to survey: mountains ringed by mountains and water are passed over",
         [&](Simulation& s) {
             for (std::int64_t r = 0; r <= 2; ++r)
                 for (const Tile t : c.ring(r))
                     setBiome(s, t, r < 2 ? Biome::mountain : Biome::water);
             setBiome(s, c + Tile{0, 5}, Biome::rocky);
         },
         [&](RivalHand& h) { return h.unsurveyedRock(c, 6, false, {}); }, c + Tile{0, 5}},
        {"rock to survey: skipped tiles are passed over",
         [&](Simulation& s) {
             setBiome(s, c + Tile{0, 1}, Biome::rocky);
             setBiome(s, c + Tile{0, 3}, Biome::rocky);
         },
         [&](RivalHand& h) {
             return h.unsurveyedRock(c, 6, false, {c + Tile{0, 1}});
         },
         c + Tile{0, 3}},
        {"rock to survey: surveyed ground is done",
         [&](Simulation& s) {
             setBiome(s, c, Biome::rocky);
             survey(s, c, Deposit{});
         },
         [&](RivalHand& h) { return h.unsurveyedRock(c, 3, false, {}); }, std::nullopt},
        {"shore: the first of the nearest in walk order",
         [&](Simulation& s) {
             setBiome(s, c + Tile{0, 3}, Biome::water);
             setBiome(s, c + Tile{0, -3}, Biome::water);
         },
         [&](RivalHand& h) { return h.shore(c, 5); }, c + Tile{0, -2}},
        {"rich rock farther off beats a poor one nearby",
         [&](Simulation& s) {
             floraAt(s, c + Tile{0, 2}) = rock(10);  // key 4 − 6
             floraAt(s, c + Tile{0, -3}) = rock(40); // key 9 − 24
         },
         [&](RivalHand& h) { return h.nearestRock(c, 4); }, c + Tile{0, -3}},
        {"densest trees: mature trees only",
         [&](Simulation& s) {
             floraAt(s, c) = Flora{FloraKind::tree, 0, 999};
         },
         [&](RivalHand& h) { return h.densestTrees(c, 2); }, std::nullopt},
    };
    for (const auto& k : cases) {
        const auto sim = handRealm();
        k.setup(*sim);
        RivalHand hand(*sim, *sim);
        EXPECT_EQ(k.search(hand), k.expected) << k.name;
    }
}

TEST(RivalHandSearches, StoneInReachCountsSeenRockWithinSevenSpacings) {
    const auto sim = handRealm();
    const Tile c{8, 30};
    std::int64_t inside = 0;
    for (const DiscEntry& e : HexGrid::disc(8)) {
        if (e.off == Tile{0, 0}) continue;
        floraAt(*sim, c + e.off) = rock(1);
        inside += e.d2 <= 49 ? 1 : 0;
    }
    RivalHand hand(*sim, *sim);
    EXPECT_EQ(hand.stoneInReach(c), static_cast<double>(inside));
    sim->state.explored[static_cast<std::size_t>(sim->state.terrain.index(c + Tile{0, 1}))] = false;
    EXPECT_EQ(hand.stoneInReach(c), static_cast<double>(inside - 1)) << "unseen rock does not count";
}

TEST(RivalHandSearches, KnownDepositsAreSurveyedLiveSeamsNearestFirst) {
    const auto sim = handRealm();
    const Tile c{8, 30};
    survey(*sim, c + Tile{0, 2}, Deposit{DepositKind::iron, 3});
    survey(*sim, c + Tile{0, -1}, Deposit{DepositKind::iron, 3});
    survey(*sim, c + Tile{0, 1}, Deposit{DepositKind::iron, 0}); // used up
    survey(*sim, c + Tile{0, -2}, Deposit{DepositKind::coal, 3});
    const auto unsurveyed = static_cast<std::size_t>(sim->state.terrain.index(c));
    sim->state.deposits[unsurveyed] = Deposit{DepositKind::iron, 9};
    RivalHand hand(*sim, *sim);
    EXPECT_EQ(hand.knownDeposits(DepositKind::iron, c, 4),
              (std::vector<Tile>{c + Tile{0, -1}, c + Tile{0, 2}}));
    EXPECT_EQ(hand.biome({-1, 3}), std::nullopt);
    EXPECT_EQ(hand.biome(c), Biome::meadow);
}

TEST(RivalHandSearches, BestMeadowKeepsItsDistanceFromTheCentreAndFromForesters) {
    const auto sim = handRealm();
    const Tile near{8, 30};
    RivalHand hand(*sim, *sim);
    const std::optional<Tile> best = hand.bestMeadow(near, 8, 1.0);
    ASSERT_TRUE(best);
    EXPECT_GE(best->hexDistance(near), 5);
    sim->placeBuildingUnchecked(BuildingType::forester, *best, true, Facing::south);
    const std::optional<Tile> next = hand.bestMeadow(near, 8, 1.0);
    ASSERT_TRUE(next);
    EXPECT_GE(next->hexDistance(*best), 9);
}

TEST(RivalHandSites, EqualSitesAreTriedNearerFirstThenLowerOnTheMapThenFurtherRight) {
    const auto sim = handRealm();
    sim->state.buildings.find(sim->state.hall)->population = 30;
    // Rock on the centre and below it leaves four sites at distance 1: (15,27), (17,27), (15,28), (17,28).
    const Tile near{16, 28};
    floraAt(*sim, near) = rock(3);
    floraAt(*sim, {16, 29}) = rock(3);
    RivalHand hand(*sim, *sim);
    const auto id = hand.build(BuildingType::well, near, 3, 1, nullptr, 0.0);
    ASSERT_TRUE(id);
    EXPECT_EQ(sim->state.buildings.find(*id)->tile, (Tile{17, 28}));
    EXPECT_TRUE(PlayerCommand::connected(*sim, *id));
}

// A woodcutter, quarry, fishery or clay pit site is only taken where its worker finds trees, rock or
// water; the water must lie within the worker's reach, not merely near the tile asked about.
TEST(RivalHandSites, AGathererGoesOnlyWhereItsWorkerFindsWork) {
    using B = BuildingType;
    const Tile resource{4, 20};
    const struct {
        B type;
        std::function<void(Simulation&)> provide;
    } cases[] = {
        {B::woodcutter,
         [&](Simulation& sim) {
             floraAt(sim, resource) = Flora{FloraKind::tree, 0, Flora::mature, 0};
         }},
        {B::quarry, [&](Simulation& sim) { floraAt(sim, resource) = rock(3); }},
        {B::fishery, [&](Simulation& sim) { setBiome(sim, resource, Biome::water); }},
        {B::clayPit, [&](Simulation& sim) { setBiome(sim, resource, Biome::water); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(caseName(c.type)));
        const auto sim = handRealm();
        sim->state.buildings.find(sim->state.hall)->population = 30;
        sim->state.chapter = static_cast<std::int64_t>(CivicChapter::community);
        RivalHand hand(*sim, *sim);
        EXPECT_FALSE(hand.build(c.type, {8, 20}, 3, 10, nullptr, 1.0)) << "nothing to work anywhere";
        c.provide(*sim);
        const auto id = hand.build(c.type, {10, 20}, 3, 10, nullptr, 1.0);
        ASSERT_TRUE(id);
        // The worker's reach is the disc of the work radius round the building.
        const Building& placed = *sim->state.buildings.find(*id);
        const auto reach = HexGrid::disc(placed.spec().workRadius);
        EXPECT_TRUE(std::any_of(reach.begin(), reach.end(), [&](const DiscEntry& e) {
            return placed.tile + e.off == resource;
        })) << placed.tile.description();
    }
}

TEST(RivalHandSites, RoadCostIsTheRingOfTheNearestFlagOrRoad) {
    const auto sim = handRealm();
    RivalHand hand(*sim, *sim);
    const Tile hallFlag = sim->hall()->flagTile();
    EXPECT_EQ(hand.roadCost(BuildingType::well, hallFlag + Tile{0, -1}), 0.0)
        << "its flag would stand on a flag";
    EXPECT_EQ(hand.roadCost(BuildingType::well, hallFlag + Tile{0, 2}), 3.0);
    EXPECT_EQ(hand.roadCost(BuildingType::well, {2, 2}), 9.0);
}

TEST(RivalHandSites, TurningATwoTileSiteKeepsTheBuildingGridWhole) {
    const auto sim = handRealm();
    sim->state.buildings.find(sim->state.hall)->population = 0; // no road can be afforded
    const std::int64_t id = sim->placeBuildingUnchecked(BuildingType::farm, {6, 30}, false, Facing::south);
    ASSERT_EQ(BuildingCatalog::spec(BuildingType::farm).size, 2);
    RivalHand hand(*sim, *sim);
    EXPECT_FALSE(hand.turnToConnect(id));
    const Building& farm = *sim->state.buildings.find(id);
    std::vector<Tile> marked;
    for (std::size_t i = 0; i < sim->state.buildingAt.size(); ++i)
        if (sim->state.buildingAt[i] == id)
            marked.push_back({static_cast<std::int64_t>(i) % 32, static_cast<std::int64_t>(i) / 32});
    std::vector<Tile> footprint = farm.footprint();
    std::sort(footprint.begin(), footprint.end());
    EXPECT_EQ(marked, footprint) << "the grid holds the farm where it stands now, and nowhere else";
    EXPECT_NE(farm.facing(), Facing::south) << "the farm was turned";
}

// Walls on every tile of the hall's rings of the given radii, as planned palisades.
void ringWalls(Simulation& sim, Tile hall, std::initializer_list<std::int64_t> radii) {
    if (!sim.state.walls) sim.state.walls.emplace(sim.state.tileCount(), 0);
    for (const std::int64_t r : radii)
        for (const Tile t : hall.ring(r))
            (*sim.state.walls)[static_cast<std::size_t>(sim.state.terrain.index(t))] = 1;
}

TEST(RivalHandWalls, MisplacedWallsGoOnlyInARealmTheAIPlays) {
    const struct {
        const char* name;
        std::optional<RealmInfo> realm;
        bool cleared;
    } cases[] = {
        {"an AI realm", RealmInfo{"Fernhollow", true, RivalDifficulty::steady, std::nullopt, std::nullopt},
         true},
        {"a realm without a record", std::nullopt, true},
        {"a person's seat minded by the AI",
         RealmInfo{"Oakmere", false, std::nullopt, std::nullopt, std::nullopt}, false},
    };
    for (const auto& c : cases) {
        const auto sim = handRealm();
        sim->state.realm = c.realm;
        const Tile hall = sim->hall()->tile;
        ringWalls(*sim, hall, {4, 6});
        ringWalls(*sim, hall, {});
        const Tile stray = hall + Tile{0, 3};
        const Tile partial = hall.ring(5).front();
        (*sim->state.walls)[static_cast<std::size_t>(sim->state.terrain.index(stray))] = 1;
        (*sim->state.walls)[static_cast<std::size_t>(sim->state.terrain.index(partial))] = 1;
        RivalHand hand(*sim, *sim);
        hand.removeMisplacedWalls();
        EXPECT_EQ(Walls::wall(*sim, stray).has_value(), !c.cleared) << c.name;
        EXPECT_EQ(Walls::wall(*sim, partial).has_value(), !c.cleared) << c.name;
        EXPECT_TRUE(Walls::wall(*sim, hall.ring(4).front())) << c.name;
        EXPECT_TRUE(Walls::wall(*sim, hall.ring(6).back())) << c.name;
    }
}

TEST(RivalHandWalls, TheCoreRingStartsBeyondTheCoreAndSkipsBlockedRings) {
    const auto sim = handRealm();
    const Tile hall = sim->hall()->tile;
    RivalHand hand(*sim, *sim);
    auto ring = hand.coreWallRing();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->front().hexDistance(hall), 4) << "the hall alone reaches 1";
    floraAt(*sim, hall.ring(4)[3]) = rock(3);
    ring = hand.coreWallRing();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->front().hexDistance(hall), 5);
    sim->placeBuildingUnchecked(BuildingType::well, hall + Tile{0, 5}, true, Facing::south);
    ring = hand.coreWallRing();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->front().hexDistance(hall), 6) << "a core building at 5 pushes the ring out";
    EXPECT_EQ(hand.wallCost(hall + Tile{0, 9}, WallKind::stone), 2);
    EXPECT_EQ(hand.wallCost(sim->hall()->flagTile(), WallKind::stone), 4);
    (*ring).clear();
    EXPECT_FALSE(hand.canPlanWall({-1, 0}));
}

} // namespace
} // namespace om
