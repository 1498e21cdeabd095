// The presentation settlement: the same seed grows the same settlement, with its homes, kiln and work;
// its clay pit candidates are those a scan over every water tile finds.
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace om {
namespace {

TEST(PresentationSettlement, SameSeedGrowsTheSameSettlement) {
    const auto first = PresentationSettlement::make(7);
    const auto second = PresentationSettlement::make(7);
    EXPECT_EQ(first->state.tick, second->state.tick);
    EXPECT_EQ(first->canonicalState(), second->canonicalState());

    std::map<BuildingType, int> kinds;
    first->state.buildings.forEach([&](std::int64_t, const Building& b) {
        ++kinds[b.type];
        EXPECT_EQ(b.priority, BuildingPriority::normal); // the kiln's rush is over
    });
    EXPECT_EQ(first->state.chapter, 2);
    EXPECT_GE(kinds[BuildingType::cottage] + kinds[BuildingType::longhouse], 1);
    EXPECT_GE(first->state.tick, 4000 + 1600);
    EXPECT_FALSE(first->isNight());
}

TEST(PresentationSettlement, ClayPitCandidatesAreTheOwnTilesWithinFourOfAnyWater) {
    const auto sim = test::flatMeadowRealm(40, 30, {20, 15}, 3);
    WorldState& s = sim->state;
    const auto at = [&](Tile t) { return static_cast<std::size_t>(s.terrain.index(t)); };
    // A pond, a lone deep pool, water on the map's edge, and land not owned beside some of it.
    for (const Tile t : Tile{8, 8}.within(2))
        s.terrain.biome[at(t)] = Biome::water;
    s.terrain.biome[at({30, 20})] = Biome::deepWater;
    for (std::int64_t y = 0; y < 30; ++y)
        s.terrain.biome[at({39, y})] = Biome::water;
    for (std::int64_t x = 0; x < 40; ++x)
        s.owned[at({x, 3})] = false;

    std::vector<Tile> water;
    for (std::int64_t y = 0; y < 30; ++y)
        for (std::int64_t x = 0; x < 40; ++x)
            if (isWater(s.terrain.biomeAt({x, y}))) water.push_back({x, y});
    std::vector<Tile> want;
    for (std::int64_t y = 0; y < 30; ++y)
        for (std::int64_t x = 0; x < 40; ++x)
            if (s.owned[at({x, y})] && std::any_of(water.begin(), water.end(), [&](Tile w) {
                    return w.hexDistance({x, y}) < 5;
                }))
                want.push_back({x, y});
    const Tile hall{20, 15};
    std::stable_sort(want.begin(), want.end(), [&](Tile a, Tile b) {
        const auto da = a.distanceSquared(hall);
        const auto db = b.distanceSquared(hall);
        return da != db ? da < db : a < b;
    });
    ASSERT_GT(want.size(), 100u);
    EXPECT_EQ(PresentationSettlement::clayPitCandidates(*sim, hall), want);
}

} // namespace
} // namespace om
