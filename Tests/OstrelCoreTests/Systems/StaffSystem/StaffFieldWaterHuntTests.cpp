// Field work by the water and in the woods: fishers fish from the bank and thin the stock, clay diggers dig
// at the bank, hunters take one deer for a hide and a haunch; their statuses when idle.
#include "StaffFieldFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

namespace field = test::field;

using field::buildingOf;
using field::workerOf;
using test::floraAt;

constexpr Tile waterHut{20, 20};
constexpr Tile pond{20, 24};

void water(Simulation& sim, Tile t, std::uint8_t fish) {
    test::setBiome(sim, t, Biome::water);
    floraAt(sim, t).amount = fish;
}

Deer huntDeer(std::int64_t id, Tile t) { return Deer{id, t.center(), t.center(), t.center(), 0}; }

TEST(StaffFieldWater, FisherFishesFromTheBankAndTheStockFalls) {
    auto sim = test::meadowRealm();
    water(*sim, {20, 23}, 0); // fished out
    water(*sim, pond, 4);
    const field::Workplace p = field::workplace(*sim, BuildingType::fishery, waterHut);

    ASSERT_TRUE(field::startTrip(*sim, p));
    const Worker& w = workerOf(*sim, p.worker);
    EXPECT_EQ(w.targetTile, pond);
    EXPECT_EQ(floraAt(*sim, pond).reservedBy, p.worker);
    EXPECT_EQ(w.intent, "Walking to fish at (20,24)");
    ASSERT_TRUE(w.destination());
    const Tile bank = w.destination()->tile();
    EXPECT_NE(bank, pond);
    EXPECT_EQ(bank.hexDistance(pond), 1);
    EXPECT_FALSE(isWater(sim->state.terrain.biomeAt(bank)));

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::fish);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 140);
    field::finishTrip(*sim, p);
    EXPECT_EQ(floraAt(*sim, pond).amount, 3);
    EXPECT_EQ(floraAt(*sim, pond).reservedBy, 0);
    EXPECT_EQ(field::outputGoods(*sim, p.building), std::vector<Good>{Good::fish});
    EXPECT_EQ(field::produced(*sim, Good::fish), 1);
    EXPECT_EQ(buildingOf(*sim, p.building).producedCount, 1);
}

TEST(StaffFieldWater, FisherStatuses) {
    {
        auto sim = test::meadowRealm();
        const field::Workplace p = field::workplace(*sim, BuildingType::fishery, waterHut);
        EXPECT_FALSE(field::startTrip(*sim, p));
        EXPECT_EQ(buildingOf(*sim, p.building).status, BuildingStatus::blocked("No water within 7 tiles"));
    }
    {
        auto sim = test::meadowRealm();
        water(*sim, pond, 0);
        water(*sim, {21, 24}, 2);
        floraAt(*sim, {21, 24}).reservedBy = 40; // another fisher's
        const field::Workplace p = field::workplace(*sim, BuildingType::fishery, waterHut);
        EXPECT_FALSE(field::startTrip(*sim, p));
        EXPECT_EQ(buildingOf(*sim, p.building).status,
                  BuildingStatus::waiting("Waiting for the fish to return"));
    }
}

TEST(StaffFieldWater, ClayDiggerDigsAtTheBankWithoutUsingItUp) {
    auto sim = test::meadowRealm();
    water(*sim, pond, 4);
    const field::Workplace p = field::workplace(*sim, BuildingType::clayPit, waterHut);
    for (int trip = 0; trip < 2; ++trip) {
        ASSERT_TRUE(field::startTrip(*sim, p));
        const Tile bank = *workerOf(*sim, p.worker).targetTile;
        EXPECT_EQ(bank.hexDistance(pond), 1);
        EXPECT_EQ(floraAt(*sim, bank).reservedBy, p.worker);
        ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
        EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::dig);
        field::finishTrip(*sim, p);
        EXPECT_EQ(floraAt(*sim, bank), Flora::empty);
    }
    EXPECT_EQ(field::outputGoods(*sim, p.building), (std::vector<Good>{Good::clay, Good::clay}));
    EXPECT_EQ(floraAt(*sim, pond).amount, 4);
    EXPECT_EQ(field::produced(*sim, Good::clay), 2);

    auto dry = test::meadowRealm();
    const field::Workplace q = field::workplace(*dry, BuildingType::clayPit, waterHut);
    EXPECT_FALSE(field::startTrip(*dry, q));
    EXPECT_EQ(buildingOf(*dry, q.building).status,
              BuildingStatus::blocked("No bank of water within 6 tiles"));
}

TEST(StaffFieldHunt, HunterTakesTheNearestDeerForAHideAndAHaunch) {
    auto sim = test::meadowRealm();
    sim->state.herd = Herd{{huntDeer(1, {20, 27}), huntDeer(2, {20, 25}), huntDeer(3, {2, 2})}, 4};
    const field::Workplace p = field::workplace(*sim, BuildingType::hunterCamp, waterHut);

    ASSERT_TRUE(field::startTrip(*sim, p));
    EXPECT_EQ(workerOf(*sim, p.worker).targetTile, Tile(20, 25));
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Stalking a deer near (20,25)");
    EXPECT_EQ(floraAt(*sim, {20, 25}).reservedBy, 0) << "a deer's tile is not reserved";
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::aim);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Hunting a deer");
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 600);

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::bringingHome));
    ASSERT_EQ(sim->state.herd->deer.size(), 2u);
    EXPECT_EQ(sim->state.herd->deer[0].id, 1);
    EXPECT_EQ(sim->state.herd->deer[1].id, 3);
    const Worker& w = workerOf(*sim, p.worker);
    ASSERT_TRUE(w.carrying && w.carryingSecond);
    EXPECT_EQ(sim->state.items.find(*w.carrying)->good, Good::leather);
    EXPECT_EQ(sim->state.items.find(*w.carryingSecond)->good, Good::venison);

    field::finishTrip(*sim, p);
    EXPECT_FALSE(workerOf(*sim, p.worker).carrying);
    EXPECT_FALSE(workerOf(*sim, p.worker).carryingSecond);
    EXPECT_EQ(field::outputGoods(*sim, p.building), (std::vector<Good>{Good::leather, Good::venison}));
    EXPECT_EQ(field::produced(*sim, Good::leather), 1);
    EXPECT_EQ(field::produced(*sim, Good::venison), 1);
    EXPECT_EQ(buildingOf(*sim, p.building).producedCount, 1);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 300);
}

TEST(StaffFieldHunt, NoDeerInReachAndADeerThatGotAway) {
    {
        auto sim = test::meadowRealm();
        const field::Workplace p = field::workplace(*sim, BuildingType::hunterCamp, waterHut);
        EXPECT_FALSE(field::startTrip(*sim, p)) << "no herd at all";
        EXPECT_EQ(buildingOf(*sim, p.building).status, BuildingStatus::waiting("No deer within 8 tiles"));
        sim->state.herd = Herd{{huntDeer(1, {20, 29})}, 2};
        EXPECT_FALSE(field::startTrip(*sim, p)) << "a deer nine tiles away";
        EXPECT_EQ(buildingOf(*sim, p.building).status, BuildingStatus::waiting("No deer within 8 tiles"));
    }
    auto sim = test::meadowRealm();
    sim->state.herd = Herd{{huntDeer(1, {20, 26})}, 2};
    const field::Workplace p = field::workplace(*sim, BuildingType::hunterCamp, waterHut);
    ASSERT_TRUE(field::startTrip(*sim, p));
    sim->state.herd->deer[0].pos = Tile{2, 2}.center(); // it ran off
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::returningInside));
    EXPECT_FALSE(workerOf(*sim, p.worker).targetTile);
    field::finishTrip(*sim, p);
    EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside);
    EXPECT_EQ(sim->state.herd->deer.size(), 1u);
    EXPECT_TRUE(buildingOf(*sim, p.building).outputs.empty());
    EXPECT_EQ(buildingOf(*sim, p.building).producedCount, 0);
}

TEST(StaffFieldHunt, TheDeerIsTakenOnlyIfStillInReachWhenTheWorkEnds) {
    auto sim = test::meadowRealm();
    sim->state.herd = Herd{{huntDeer(1, {20, 25})}, 2};
    const field::Workplace p = field::workplace(*sim, BuildingType::hunterCamp, waterHut);
    ASSERT_TRUE(field::startTrip(*sim, p));
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    sim->state.herd->deer[0].pos = Tile{20, 25}.center() + Vec2{4.5, 0};
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::returningInside));
    EXPECT_EQ(sim->state.herd->deer.size(), 1u);
    EXPECT_FALSE(workerOf(*sim, p.worker).carrying);
}

} // namespace
} // namespace om
