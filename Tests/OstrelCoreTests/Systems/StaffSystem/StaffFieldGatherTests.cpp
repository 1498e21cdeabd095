// Field work of woodcutters and stonecutters: the nearest tree or boulder is reserved, walked to, felled or
// cut and brought home; what they pass over, their statuses, and trips whose target vanished.
#include "StaffFieldFixture.hpp"

#include "OstrelCore/Systems/StaffSystem/StaffFieldKinds.hpp"
#include "OstrelCore/Systems/WorldSystems/FloraSystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

namespace field = test::field;

using field::buildingOf;
using field::workerOf;
using test::floraAt;

constexpr Tile lodge{20, 20};

TEST(StaffFieldGather, WoodcutterFellsTheNearestFreeTreeAndBringsTheLogHome) {
    auto sim = test::meadowRealm();
    floraAt(*sim, {20, 23}) = field::matureTree();
    floraAt(*sim, {20, 23}).growth = Flora::mature - 1; // a tree still growing
    floraAt(*sim, {20, 24}) = field::matureTree();
    floraAt(*sim, {20, 24}).reservedBy = 999; // another woodcutter's
    floraAt(*sim, {20, 25}) = field::matureTree();
    floraAt(*sim, {20, 26}) = field::matureTree();
    const field::Workplace p = field::workplace(*sim, BuildingType::woodcutter, lodge);

    ASSERT_TRUE(field::startTrip(*sim, p));
    {
        const Worker& w = workerOf(*sim, p.worker);
        EXPECT_EQ(w.phase, WorkerPhase::toResource);
        EXPECT_EQ(w.targetTile, Tile(20, 25));
        EXPECT_EQ(floraAt(*sim, {20, 25}).reservedBy, p.worker);
        EXPECT_EQ(floraAt(*sim, {20, 26}).reservedBy, 0);
        EXPECT_EQ(floraAt(*sim, {20, 24}).reservedBy, 999);
        EXPECT_TRUE(w.visible);
        EXPECT_EQ(w.activity, Activity::walk);
        EXPECT_EQ(w.destination(), Tile(20, 25).center());
        EXPECT_EQ(w.intent, "Walking to a tree at (20,25)");
        EXPECT_EQ(w.cycleStart, sim->state.tick);
        EXPECT_EQ(buildingOf(*sim, p.building).status, BuildingStatus::working());
    }

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::chop);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Felling a tree");
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 180);
    EXPECT_EQ(floraAt(*sim, {20, 25}).kind, FloraKind::tree) << "the tree stands while it is being felled";

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::bringingHome));
    const std::int64_t index = sim->state.terrain.index({20, 25});
    EXPECT_EQ(floraAt(*sim, {20, 25}).kind, FloraKind::fallingTree);
    EXPECT_EQ(floraAt(*sim, {20, 25}).timer, 28);
    EXPECT_EQ(floraAt(*sim, {20, 25}).reservedBy, 0);
    EXPECT_EQ(sim->state.fallingTrees, std::vector<std::int64_t>{index});
    const Worker& carrying = workerOf(*sim, p.worker);
    ASSERT_TRUE(carrying.carrying);
    EXPECT_EQ(sim->state.items.find(*carrying.carrying)->good, Good::log);
    EXPECT_EQ(sim->state.items.find(*carrying.carrying)->location, ItemLocation::carried(p.worker));
    EXPECT_EQ(carrying.destination(), lodge.center());

    field::finishTrip(*sim, p);
    const Worker& w = workerOf(*sim, p.worker);
    const Building& b = buildingOf(*sim, p.building);
    EXPECT_EQ(w.phase, WorkerPhase::inside);
    EXPECT_FALSE(w.visible);
    EXPECT_FALSE(w.carrying);
    EXPECT_FALSE(w.targetTile);
    EXPECT_EQ(w.pos, lodge.center());
    EXPECT_EQ(w.timer, b.spec().restTicks);
    ASSERT_EQ(b.outputs.size(), 1u);
    EXPECT_EQ(sim->state.items.find(b.outputs[0])->location,
              ItemLocation::building(p.building, ItemSlot::output));
    EXPECT_EQ(field::outputGoods(*sim, p.building), std::vector<Good>{Good::log});
    EXPECT_EQ(field::produced(*sim, Good::log), 1);
    EXPECT_EQ(b.producedCount, 1);

    // The felled tree lies as a stump once it has toppled.
    for (int t = 0; t < 28; ++t)
        FloraSystem::updateFalling(*sim);
    EXPECT_EQ(floraAt(*sim, {20, 25}).kind, FloraKind::stump);
}

TEST(StaffFieldGather, WoodcutterWithoutAFreeMatureTreeInReachWaits) {
    struct Case {
        const char* what;
        void (*setUp)(Simulation&);
    };
    const Case cases[] = {
        {"no tree", [](Simulation&) {}},
        {"a young tree",
         [](Simulation& sim) {
             floraAt(sim, {20, 23}) = field::matureTree();
             floraAt(sim, {20, 23}).growth = 999;
         }},
        {"a reserved tree",
         [](Simulation& sim) {
             floraAt(sim, {20, 23}) = field::matureTree();
             floraAt(sim, {20, 23}).reservedBy = 77;
         }},
        {"a tree on another realm's land",
         [](Simulation& sim) {
             floraAt(sim, {20, 23}) = field::matureTree();
             sim.state.foreign = std::vector<std::uint8_t>(sim.state.tileCount(), 0);
             (*sim.state.foreign)[static_cast<std::size_t>(sim.state.terrain.index({20, 23}))] = 1;
         }},
        {"a tree out of reach",
         [](Simulation& sim) {
             floraAt(sim, {20, 28}) = field::matureTree();
         }},
        {"a falling tree and a stump",
         [](Simulation& sim) {
             floraAt(sim, {20, 23}) = field::matureTree();
             floraAt(sim, {20, 23}).kind = FloraKind::fallingTree;
             floraAt(sim, {20, 24}).kind = FloraKind::stump;
         }},
    };
    for (const Case& c : cases) {
        auto sim = test::meadowRealm();
        c.setUp(*sim);
        const field::Workplace p = field::workplace(*sim, BuildingType::woodcutter, lodge);
        const std::vector<Flora> before = sim->state.flora;
        EXPECT_FALSE(field::startTrip(*sim, p)) << c.what;
        EXPECT_EQ(buildingOf(*sim, p.building).status,
                  BuildingStatus::waiting("No mature trees within 7 tiles"))
            << c.what;
        EXPECT_TRUE(StaffFieldKinds::shows(buildingOf(*sim, p.building).status,
                                           StaffFieldKinds::NoneInReach::matureTrees))
            << c.what;
        EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside) << c.what;
        EXPECT_FALSE(workerOf(*sim, p.worker).targetTile) << c.what;
        EXPECT_EQ(sim->state.flora, before) << c.what;
    }
}

TEST(StaffFieldGather, ATreeWithNoWayToItIsPassedOver) {
    auto sim = test::meadowRealm();
    floraAt(*sim, {20, 23}) = field::matureTree();
    for (const Tile& n : Tile{20, 23}.neighbors())
        test::setBiome(*sim, n, Biome::deepWater);
    floraAt(*sim, {20, 26}) = field::matureTree();
    const field::Workplace p = field::workplace(*sim, BuildingType::woodcutter, lodge);

    ASSERT_TRUE(field::startTrip(*sim, p));
    EXPECT_EQ(workerOf(*sim, p.worker).targetTile, Tile(20, 26));
    EXPECT_EQ(floraAt(*sim, {20, 23}).reservedBy, 0);
    EXPECT_EQ(floraAt(*sim, {20, 26}).reservedBy, p.worker);
}

TEST(StaffFieldGather, ATreeThatVanishedEndsTheTripEmptyHanded) {
    auto sim = test::meadowRealm();
    floraAt(*sim, {20, 24}) = field::matureTree();
    const field::Workplace p = field::workplace(*sim, BuildingType::woodcutter, lodge);
    ASSERT_TRUE(field::startTrip(*sim, p));
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    floraAt(*sim, {20, 24}) = Flora::empty; // a flag was planted there, say

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::returningInside));
    const Worker& walking = workerOf(*sim, p.worker);
    EXPECT_FALSE(walking.carrying);
    EXPECT_FALSE(walking.targetTile);
    EXPECT_TRUE(walking.visible);
    EXPECT_EQ(walking.destination(), lodge.center());

    field::finishTrip(*sim, p);
    const Building& b = buildingOf(*sim, p.building);
    EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, b.spec().restTicks);
    EXPECT_TRUE(b.outputs.empty());
    EXPECT_EQ(b.producedCount, 0);
    EXPECT_TRUE(sim->state.fallingTrees.empty());
    EXPECT_EQ(floraAt(*sim, {20, 24}), Flora::empty);
}

TEST(StaffFieldGather, SendingTheWoodcutterHomeFreesItsTree) {
    auto sim = test::meadowRealm();
    floraAt(*sim, {20, 24}) = field::matureTree();
    const field::Workplace p = field::workplace(*sim, BuildingType::woodcutter, lodge);
    ASSERT_TRUE(field::startTrip(*sim, p));
    ASSERT_EQ(floraAt(*sim, {20, 24}).reservedBy, p.worker);
    sim->sendHome(p.worker, "Workplace gone — walking home");
    EXPECT_EQ(floraAt(*sim, {20, 24}).reservedBy, 0);
}

TEST(StaffFieldGather, StonecutterCutsTheBoulderDownToNothing) {
    auto sim = test::meadowRealm();
    floraAt(*sim, {20, 22}) = field::rock(5);
    test::setBiome(*sim, {20, 22}, Biome::mountain); // too steep to work
    floraAt(*sim, {20, 23}) = field::rock(0);
    floraAt(*sim, {20, 24}) = field::rock(2);
    test::setBiome(*sim, {20, 24}, Biome::rocky);
    const field::Workplace p = field::workplace(*sim, BuildingType::quarry, lodge);

    for (int trip = 1; trip <= 2; ++trip) {
        ASSERT_TRUE(field::startTrip(*sim, p)) << trip;
        EXPECT_EQ(workerOf(*sim, p.worker).targetTile, Tile(20, 24)) << trip;
        EXPECT_EQ(floraAt(*sim, {20, 24}).reservedBy, p.worker);
        EXPECT_EQ(workerOf(*sim, p.worker).intent, "Walking to a boulder at (20,24)");
        ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
        EXPECT_EQ(workerOf(*sim, p.worker).intent, "Cutting stone");
        EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::hammer);
        field::finishTrip(*sim, p);
    }
    EXPECT_EQ(floraAt(*sim, {20, 24}), Flora::empty);
    EXPECT_EQ(floraAt(*sim, {20, 22}).amount, 5);
    EXPECT_EQ(field::outputGoods(*sim, p.building), (std::vector<Good>{Good::stone, Good::stone}));
    EXPECT_EQ(field::produced(*sim, Good::stone), 2);
    EXPECT_EQ(buildingOf(*sim, p.building).producedCount, 2);

    EXPECT_FALSE(field::startTrip(*sim, p));
    EXPECT_EQ(buildingOf(*sim, p.building).status,
              BuildingStatus::blocked("No boulders left within 7 tiles"));
}

TEST(StaffFieldGather, NoTripWhileTheOutputsAreFull) {
    struct Case {
        BuildingType type;
        int waiting;
        bool starts;
    };
    // The hunter's trip brings two goods home, so it needs room for both.
    const Case cases[] = {{BuildingType::woodcutter, 3, true},
                          {BuildingType::woodcutter, 4, false},
                          {BuildingType::hunterCamp, 4, true},
                          {BuildingType::hunterCamp, 5, false}};
    for (const Case& c : cases) {
        auto sim = test::meadowRealm();
        floraAt(*sim, {20, 24}) = field::matureTree();
        sim->state.herd =
            Herd{{Deer{1, Tile{20, 24}.center(), Tile{20, 24}.center(), Tile{20, 24}.center(), 0}}, 2};
        const field::Workplace p = field::workplace(*sim, c.type, lodge);
        const Good good = c.type == BuildingType::woodcutter ? Good::log : Good::leather;
        for (int k = 0; k < c.waiting; ++k)
            test::stockItem(*sim, p.building, good, ItemSlot::output);
        EXPECT_EQ(field::startTrip(*sim, p), c.starts) << caseName(c.type) << " " << c.waiting;
        if (!c.starts) {
            EXPECT_EQ(buildingOf(*sim, p.building).status,
                      BuildingStatus::waiting("Output full — waiting for carriers"));
            EXPECT_EQ(floraAt(*sim, {20, 24}).reservedBy, 0);
        }
    }
}

// Each "none in reach" status tells its own reason and no other (no reason's text may begin another's
// status), and only in the form the searches write it.
TEST(StaffFieldGather, EachNoneInReachStatusShowsItsOwnReasonOnly) {
    using StaffFieldKinds::NoneInReach;
    const NoneInReach reasons[] = {
        NoneInReach::matureTrees, NoneInReach::boulders, NoneInReach::plantingGround,
        NoneInReach::fieldMeadow, NoneInReach::water,    NoneInReach::waterBank,
        NoneInReach::deer};
    for (const NoneInReach shown : reasons) {
        const std::string what(text(shown));
        for (const BuildingStatus& status : {BuildingStatus::waiting(what + " within 7 tiles"),
                                             BuildingStatus::blocked(what + " within 12 tiles")})
            for (const NoneInReach asked : reasons)
                EXPECT_EQ(StaffFieldKinds::shows(status, asked), asked == shown)
                    << what << " / " << text(asked);
        EXPECT_FALSE(StaffFieldKinds::shows(BuildingStatus::waiting(what), shown)) << what;
        EXPECT_FALSE(StaffFieldKinds::shows(BuildingStatus::waiting("Walking to " + what), shown)) << what;
    }
}

} // namespace
} // namespace om
