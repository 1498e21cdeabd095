// Shared front flags and moving flags: who may share a flag and how many, handing a flag on, moving
// a building's flag, stub flags put back before their doors, and the way down from a mine's flag.
#include "OstrelCore/Roads/SharedFrontFlag/SharedFrontFlag.hpp"

#include "RoadFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;

const Tile front{6, 6};

// The tile from which a building facing `f` has `front` before its door.
Tile facingFront(Facing f) { return front + step(opposite(f)); }

std::int64_t placeFacing(Simulation& sim, BuildingType type, Facing f) {
    return sim.placeBuildingUnchecked(type, facingFront(f), true, f);
}

Simulation::FlagSite site(const Simulation& sim, BuildingType type, Facing f) {
    return sim.flagSite(type, facingFront(f), f, Building::footprint(type, facingFront(f), f), std::nullopt);
}

TEST(SharedFrontFlags, SmallNeighboursShareUpToFourTiles) {
    auto sim = test::flatRealm();
    const std::int64_t woodcutter = placeFacing(*sim, BuildingType::woodcutter, Facing::south);
    const std::int64_t flag = flagAt(*sim, front);
    ASSERT_NE(flag, 0);
    EXPECT_FALSE(sim->isSharedFlag(flag));
    EXPECT_EQ(site(*sim, BuildingType::forester, Facing::north), (Simulation::FlagSite{front, flag}));
    const std::int64_t forester = placeFacing(*sim, BuildingType::forester, Facing::north);
    EXPECT_EQ(sim->state.buildings.find(forester)->flagNode, flag);
    EXPECT_EQ(test::flag(*sim, flag).building, woodcutter);
    EXPECT_TRUE(sim->isSharedFlag(flag));
    EXPECT_EQ(sim->flagSharers(flag, woodcutter), (std::vector<std::int64_t>{forester}));
    EXPECT_EQ(sim->flagSharers(flag, forester), (std::vector<std::int64_t>{woodcutter}));

    placeFacing(*sim, BuildingType::well, Facing::southEast);
    // Three size-1 buildings: a fourth joins, a size-2 building (5 > 4) gets the front tile alone.
    EXPECT_EQ(site(*sim, BuildingType::shrine, Facing::northWest), (Simulation::FlagSite{front, flag}));
    EXPECT_EQ(site(*sim, BuildingType::sawmill, Facing::northWest),
              (Simulation::FlagSite{front, std::nullopt}));
    placeFacing(*sim, BuildingType::shrine, Facing::northWest);
    EXPECT_EQ(site(*sim, BuildingType::garden, Facing::southWest),
              (Simulation::FlagSite{front, std::nullopt}));

    // Types that never share, as joiners.
    for (const BuildingType type :
         {BuildingType::watchtower, BuildingType::coalMine, BuildingType::ostrelHall,
          BuildingType::ostrelwardKeep, BuildingType::tradePost})
        EXPECT_FALSE(
            sim->sharedFrontFlag(type, facingFront(Facing::northEast), Facing::northEast, {}, std::nullopt))
            << caseName(type);
    // A footprint over the front tile, and the only user ignored, give no share.
    auto lone = test::flatRealm();
    const std::int64_t only = placeFacing(*lone, BuildingType::woodcutter, Facing::south);
    EXPECT_FALSE(lone->sharedFrontFlag(BuildingType::well, facingFront(Facing::north), Facing::north, {front},
                                       std::nullopt));
    EXPECT_FALSE(
        lone->sharedFrontFlag(BuildingType::well, facingFront(Facing::north), Facing::north, {}, only));
    EXPECT_TRUE(lone->sharedFrontFlag(BuildingType::well, facingFront(Facing::north), Facing::north, {},
                                      std::nullopt));
    // A flag no user has at its door is not offered.
    lone->state.buildings.find(only)->flagAt = Tile{1, 1};
    EXPECT_FALSE(lone->sharedFrontFlag(BuildingType::well, facingFront(Facing::north), Facing::north, {},
                                       std::nullopt));
}

TEST(SharedFrontFlags, NonSharingOwnersLendNothing) {
    auto sim = test::flatRealm();
    placeFacing(*sim, BuildingType::watchtower, Facing::south);
    EXPECT_EQ(site(*sim, BuildingType::well, Facing::north), (Simulation::FlagSite{front, std::nullopt}));
    EXPECT_EQ(alongFront(Facing::south),
              (std::array<Tile, 2>{step(Facing::northEast), step(Facing::northWest)}));
}

TEST(SharedFrontFlags, ReleasingAFlagHandsItOn) {
    auto sim = test::flatRealm();
    const std::int64_t owner = placeFacing(*sim, BuildingType::woodcutter, Facing::south);
    const std::int64_t seven = placeFacing(*sim, BuildingType::forester, Facing::north);
    const std::int64_t nine = placeFacing(*sim, BuildingType::well, Facing::southEast);
    const std::int64_t flag = flagAt(*sim, front);
    sim->state.buildings.find(seven)->flagAt = Tile{0, 0}; // no longer at its door
    EXPECT_FALSE(sim->releaseFlag(seven));                 // a sharer leaves nothing changed
    EXPECT_EQ(test::flag(*sim, flag).building, owner);
    EXPECT_FALSE(sim->releaseFlag(owner));
    EXPECT_EQ(test::flag(*sim, flag).building, nine);
    sim->state.buildings.find(nine)->flagAt = Tile{0, 0};
    test::flag(*sim, flag).building = owner;
    EXPECT_FALSE(sim->releaseFlag(owner));
    EXPECT_EQ(test::flag(*sim, flag).building, seven);

    auto alone = test::flatRealm();
    const std::int64_t b = placeFacing(*alone, BuildingType::woodcutter, Facing::south);
    const std::int64_t f = flagAt(*alone, front);
    EXPECT_TRUE(alone->releaseFlag(b));
    EXPECT_FALSE(test::flag(*alone, f).building);
    alone->state.buildings.remove(b);
    alone->removeNodeIfOrphan(f);
    EXPECT_FALSE(alone->state.nodes.contains(f));
    EXPECT_TRUE(alone->releaseFlag(b));
}

TEST(MovingFlags, RelocateFlag) {
    auto sim = test::flatRealm();
    const std::int64_t b = placeFacing(*sim, BuildingType::woodcutter, Facing::south);
    const std::int64_t flag = flagAt(*sim, front);
    sim->state.tick = 50;
    EXPECT_FALSE(sim->relocateFlag(b, {7, 7}, flag));
    EXPECT_FALSE(sim->relocateFlag(b, {16, 7}, std::nullopt));
    const RoadNode before = test::flag(*sim, flag);
    ASSERT_TRUE(sim->relocateFlag(b, {8, 8}, std::nullopt));
    EXPECT_EQ(flagAt(*sim, {8, 8}), flag);
    EXPECT_FALSE(sim->nodeID(front));
    EXPECT_EQ(test::flag(*sim, flag).createdTick, before.createdTick);
    EXPECT_EQ(sim->state.buildings.find(b)->flagAt, (Tile{8, 8}));

    // A shared flag stays with the other building; the mover gets a new flag.
    auto shared = test::flatRealm();
    const std::int64_t owner = placeFacing(*shared, BuildingType::woodcutter, Facing::south);
    const std::int64_t mover = placeFacing(*shared, BuildingType::forester, Facing::north);
    const std::int64_t common = flagAt(*shared, front);
    ASSERT_TRUE(shared->relocateFlag(owner, {9, 9}, std::nullopt));
    EXPECT_EQ(test::flag(*shared, common).building, mover);
    const std::int64_t fresh = flagAt(*shared, {9, 9});
    EXPECT_NE(fresh, common);
    EXPECT_EQ(shared->state.buildings.find(owner)->flagNode, fresh);
    EXPECT_EQ(test::flag(*shared, fresh).building, owner);

    // Onto a trail: it splits there. Onto a waypost: it is taken. Another building's flag or a road
    // being upgraded: refused.
    const std::int64_t trail = lay(*sim, columnTiles(12, 0, 4)).at(0);
    ASSERT_TRUE(sim->relocateFlag(b, {12, 2}, std::nullopt));
    const std::int64_t split = flagAt(*sim, {12, 2});
    EXPECT_EQ(test::flag(*sim, split).building, b);
    EXPECT_EQ(test::flag(*sim, split).segments.size(), 2u);
    EXPECT_FALSE(sim->state.nodes.contains(flag));
    const std::int64_t waypost = flagAt(*sim, {12, 0});
    const std::int64_t other = sim->placeBuildingUnchecked(BuildingType::well, {1, 1}, true, Facing::south);
    EXPECT_FALSE(sim->relocateFlag(other, {12, 2}, std::nullopt));
    ASSERT_TRUE(sim->relocateFlag(other, {12, 0}, std::nullopt));
    EXPECT_EQ(test::flag(*sim, waypost).building, other);
    sim->orderRoadUpgrade(trail, true);
    EXPECT_FALSE(sim->relocateFlag(other, {12, 1}, std::nullopt));
    EXPECT_FALSE(sim->relocateFlag(other, {0, 9}, 9999));
}

TEST(MovingFlags, StubFlagsGoBackToTheDoor) {
    auto sim = test::flatRealm();
    const std::int64_t moved = placeFacing(*sim, BuildingType::woodcutter, Facing::south);
    const std::int64_t roadFlag =
        sim->placeBuildingUnchecked(BuildingType::well, {10, 3}, true, Facing::south);
    const std::int64_t version = sim->state.topologyVersion;
    EXPECT_EQ(sim->moveStubFlagsToDoor(), 0);
    EXPECT_EQ(sim->state.topologyVersion, version);
    // Older saves: no flagAt, the flag one tile south, which is not the door of a building facing north.
    for (const std::int64_t id : {moved, roadFlag}) {
        Building& b = *sim->state.buildings.find(id);
        b.setFacing(Facing::north);
        b.flagAt.reset();
    }
    lay(*sim, columnTiles(10, 4, 7)); // the well's flag carries a road and stays
    EXPECT_EQ(sim->moveStubFlagsToDoor(), 1);
    EXPECT_EQ(sim->state.buildings.find(moved)->flagAt, facingFront(Facing::south) + step(Facing::north));
    EXPECT_EQ(sim->state.topologyVersion, version + 1 + 1 + 1); // the road, its flag, the move
    EXPECT_FALSE(sim->state.buildings.find(roadFlag)->flagAt);
}

TEST(MovingFlags, MineFlagWayDown) {
    auto sim = test::flatRealm();
    // A ring of bare, steep mountain around (6,6) with one climbable tile leading out to the east.
    for (const Tile& t : Tile{6, 6}.within(2)) {
        const auto i = static_cast<std::size_t>(sim->state.terrain.index(t));
        sim->state.terrain.biome[i] = Biome::mountain;
    }
    for (std::size_t i = 0; i < sim->state.terrain.cornerElevation.size(); ++i)
        sim->state.terrain.cornerElevation[i] = static_cast<float>((i * 7) % 5); // steep everywhere
    EXPECT_FALSE(sim->mineFlagHasWayDown({6, 6}, {{6, 5}}));
    std::fill(sim->state.terrain.cornerElevation.begin(), sim->state.terrain.cornerElevation.end(), 0.0f);
    EXPECT_TRUE(sim->mineFlagHasWayDown({6, 6}, {{6, 5}})); // climbable tiles lead to meadow
    EXPECT_FALSE(sim->mineFlagHasWayDown({6, 6}, Tile{6, 6}.ring(1)));
    sim->createNode({6, 7});
    EXPECT_TRUE(sim->mineFlagHasWayDown({6, 6}, {{6, 5}}));
}

} // namespace
} // namespace om
