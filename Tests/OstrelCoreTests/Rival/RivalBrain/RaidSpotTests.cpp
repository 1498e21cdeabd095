// The raid spot: the search over one stand field picks exactly what a nearest-stand search per
// candidate picks, on a straight border, on ragged land with water, buildings and fog, and on a far
// island; and the spot beside a target tile.
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace om {
namespace {

using test::BrainMatch;

constexpr double reaches[] = {-1.0, 0.0, 0.9, 2.5, 10.0, 28.1, 75.0, 500.0};

// A small deterministic scramble for ragged fixtures.
struct Lcg {
    std::uint64_t s;
    std::uint64_t next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return s >> 33;
    }
};

std::vector<Tile> everyTile(const Simulation& sim) {
    std::vector<Tile> all;
    for (std::int64_t y = 0; y < sim.state.terrain.height; ++y)
        for (std::int64_t x = 0; x < sim.state.terrain.width; ++x)
            all.push_back({x, y});
    return all;
}

void expectSameChoice(const RivalHand& hand, const std::vector<Tile>& candidates, const char* fixture) {
    for (const double reach : reaches) {
        EXPECT_EQ(RivalBrain::raidSpot(hand, candidates, reach),
                  RivalBrain::raidSpotRingByRing(hand, candidates, reach))
            << fixture << ", reach " << reach;
    }
    // Candidate by candidate, so that every in-reach decision is held to the yardstick, not just the winner.
    for (const double reach : {2.5, 28.1}) {
        for (const Tile c : candidates) {
            ASSERT_EQ(RivalBrain::raidSpot(hand, {c}, reach),
                      RivalBrain::raidSpotRingByRing(hand, {c}, reach))
                << fixture << ", reach " << reach << " at " << c.description();
        }
    }
}

TEST(RaidSpot, TheFieldSearchChoosesAsTheRingSearchDoesOnAStraightBorder) {
    BrainMatch m;
    m.knowEnemyLand();
    const RivalHand hand = m.hand();
    expectSameChoice(hand, hand.knownEnemyLand(), "straight border");
    const auto spot = RivalBrain::raidSpot(hand, hand.knownEnemyLand(), 28.1);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->x, 22) << "the known enemy column next to the border (every second tile is known)";
}

TEST(RaidSpot, TheFieldSearchChoosesAsTheRingSearchDoesOnRaggedLand) {
    for (const std::uint64_t seed : {1u, 7u, 42u}) {
        BrainMatch m;
        Simulation& ai = m.ai();
        Lcg rng{seed};
        // Blobs of own land, lakes, fog and buildings scattered over the whole map.
        ai.state.owned.assign(ai.state.tileCount(), false);
        for (int blob = 0; blob < 4; ++blob) {
            const Tile centre{static_cast<std::int64_t>(rng.next() % test::pairWidth),
                              static_cast<std::int64_t>(rng.next() % test::pairHeight)};
            for (const Tile t : centre.within(static_cast<std::int64_t>(2 + rng.next() % 4)))
                if (ai.state.terrain.contains(t))
                    ai.state.owned[static_cast<std::size_t>(ai.state.terrain.index(t))] = true;
        }
        for (std::size_t i = 0; i < ai.state.tileCount(); ++i) {
            const std::uint64_t roll = rng.next() % 100;
            if (roll < 12)
                ai.state.terrain.biome[i] = Biome::water;
            else if (roll < 18)
                ai.state.explored[i] = false;
        }
        for (int b = 0; b < 6; ++b) {
            const Tile at{static_cast<std::int64_t>(rng.next() % test::pairWidth),
                          static_cast<std::int64_t>(rng.next() % test::pairHeight)};
            ai.placeBuildingUnchecked(BuildingType::woodcutter, at, true, Facing::south);
        }
        const RivalHand hand = m.hand();
        expectSameChoice(hand, everyTile(ai), "ragged land");
    }
}

TEST(RaidSpot, TheFieldSearchChoosesAsTheRingSearchDoesFromAFarIsland) {
    BrainMatch m;
    Simulation& ai = m.ai();
    ai.state.owned.assign(ai.state.tileCount(), false);
    for (const Tile t : Tile{2, 2}.within(1))
        if (ai.state.terrain.contains(t))
            ai.state.owned[static_cast<std::size_t>(ai.state.terrain.index(t))] = true;
    const RivalHand hand = m.hand();
    std::vector<Tile> far{{-1, 3}, {2, -1}}; // off the map, beside tiles on it
    for (const Tile t : everyTile(ai))
        if (t.x % 5 == 0) far.push_back(t);
    expectSameChoice(hand, far, "far island");
}

TEST(RaidSpot, OfTwoSpotsEquallyFarBeyondTheBorderTheFirstCandidateWins) {
    BrainMatch m;
    const RivalHand hand = m.hand();
    const Tile a{22, 4};
    const Tile b{22, 14};
    EXPECT_EQ(hand.beyondBorder(a), hand.beyondBorder(b));
    EXPECT_EQ(RivalBrain::raidSpot(hand, {a, b}, 28.1), a);
    EXPECT_EQ(RivalBrain::raidSpot(hand, {b, a}, 28.1), b);
    EXPECT_FALSE(RivalBrain::raidSpot(hand, {}, 28.1));
}

TEST(RaidSpot, AKnownStructureInReachIsRaidedElseTheKnownLandInReach) {
    BrainMatch m;
    m.knowEnemyLand(true);
    const RivalHand hand = m.hand();
    const std::vector<Tile> land = hand.knownEnemyLand();
    const std::vector<Tile> structures = hand.knownEnemyStructures();
    ASSERT_FALSE(structures.empty());
    // The player's buildings lie deeper in than the short reach, his land's edge within it.
    ASSERT_FALSE(RivalBrain::raidSpot(hand, structures, 2.5));
    ASSERT_TRUE(RivalBrain::raidSpot(hand, land, 2.5));
    ASSERT_NE(RivalBrain::raidSpot(hand, structures, 28.1), RivalBrain::raidSpot(hand, land, 28.1));
    EXPECT_EQ(RivalBrain::knownRaidSpot(hand, land, 28.1), RivalBrain::raidSpot(hand, structures, 28.1));
    EXPECT_EQ(RivalBrain::knownRaidSpot(hand, land, 2.5), RivalBrain::raidSpot(hand, land, 2.5));
    EXPECT_FALSE(RivalBrain::knownRaidSpot(hand, {}, 2.5));
}

TEST(RaidSpot, StandBesideTakesTheTileElseItsFirstStandableNeighbour) {
    BrainMatch m;
    Simulation& ai = m.ai();
    const Tile open{30, 4};
    const Tile built{30, 8};
    ai.placeBuildingUnchecked(BuildingType::woodcutter, built, true, Facing::south);
    const Tile lake{30, 16};
    for (const Tile t : lake.within(1))
        ai.state.terrain.biome[static_cast<std::size_t>(ai.state.terrain.index(t))] = Biome::water;
    const Tile fogged{34, 4};
    for (const Tile t : fogged.within(1))
        ai.state.explored[static_cast<std::size_t>(ai.state.terrain.index(t))] = false;
    ai.state.explored[static_cast<std::size_t>(ai.state.terrain.index(fogged.neighbor(4)))] = true;
    const RivalHand hand = m.hand();
    EXPECT_EQ(RivalBrain::standBeside(hand, open), open);
    EXPECT_EQ(RivalBrain::standBeside(hand, built), built.neighbor(0)) << "the first direction, south";
    EXPECT_FALSE(RivalBrain::standBeside(hand, lake)) << "water all round";
    EXPECT_EQ(RivalBrain::standBeside(hand, fogged), fogged.neighbor(4)) << "only explored tiles will do";
    EXPECT_FALSE(RivalBrain::standBeside(hand, {-3, -3}));
}

} // namespace
} // namespace om
