// A soldier's whole way: a barracks joined to the hall by a road gets its kits through the economy, its
// drillmaster drills a hired recruit, and the named soldier musters, marches beyond the land, is
// recalled as his supply runs low and walks home; the run is the same twice and across a save taken
// mid-march.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include "../Systems/Muster/MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

struct MusterRun {
    std::unique_ptr<Simulation> sim;
    std::int64_t barracks = 0;
    std::int64_t soldier = 0;
    bool recalled = false;
};

// Runs until the test holds, at most `limit` ticks; whether it came to hold.
template <class Test>
bool runUntil(Simulation& sim, std::int64_t limit, Test&& test) {
    for (std::int64_t i = 0; i < limit; ++i) {
        if (test()) return true;
        sim.step();
    }
    return test();
}

// The realm up to the moment the soldier has mustered and been ordered beyond the land.
MusterRun musterAndMarch() {
    MusterRun run;
    run.sim = test::meadowRealm(64, 64, {20, 20});
    Simulation& sim = *run.sim;
    test::ownNearHall(sim, 8);
    run.barracks = test::barracksAt(sim, {24, 20}, false);
    test::layRoad(sim, test::rowTiles(21, 20, 24));
    sim.bringAlong({{Good::bow, 1}, {Good::leatherArmor, 1}, {Good::beer, 3}}, "For the muster");

    const auto kitReady = [&] {
        const Building& b = *sim.state.buildings.find(run.barracks);
        return !b.workers.empty() && Barracks::kitsReady(sim, b, Profession::archer) > 0;
    };
    EXPECT_TRUE(runUntil(sim, 3000, kitReady));
    EXPECT_EQ(sim.hireSoldier(run.barracks, Profession::archer), std::nullopt);
    EXPECT_TRUE(runUntil(sim, 2000, [&] { return !Barracks::soldiers(sim, run.barracks).empty(); }));
    EXPECT_EQ(sim.state.counters.produced.at("archer"), 1);
    run.soldier = Barracks::soldiers(sim, run.barracks).front();
    const auto standing = [&] { return !sim.state.workers.find(run.soldier)->isMoving(); };
    EXPECT_TRUE(runUntil(sim, 600, standing));
    sim.step();
    const Worker& w = *sim.state.workers.find(run.soldier);
    EXPECT_FALSE(w.name.empty());
    EXPECT_EQ(w.intent, "Standing guard");

    const OrderReport report = sim.orderSoldiers({run.soldier}, {20, 38});
    EXPECT_EQ(report.message, "1 soldier marching to (20,38)");
    return run;
}

// Runs the realm on until the soldier is home again, noting whether he was recalled.
void marchOn(MusterRun& run, std::int64_t ticks) {
    for (std::int64_t i = 0; i < ticks; ++i) {
        run.sim->step();
        if (const Worker* w = run.sim->state.workers.find(run.soldier);
            w && w->soldier && w->soldier->recalled)
            run.recalled = true;
    }
}

TEST(MusterRun, TheRecruitMarchesOutAndIsRecalledInTime) {
    MusterRun run = musterAndMarch();
    marchOn(run, 2200);
    EXPECT_TRUE(run.recalled);
    const Worker& w = *run.sim->state.workers.find(run.soldier);
    ASSERT_TRUE(w.soldier);
    EXPECT_TRUE(run.sim->isOwned(w.pos.tile()));
    EXPECT_FALSE(w.soldier->recalled);
    EXPECT_EQ(run.sim->state.counters.soldiersYielded, std::nullopt);
}

TEST(MusterRun, TheSameTwiceAndAcrossASaveTakenMidMarch) {
    MusterRun first = musterAndMarch();
    MusterRun second = musterAndMarch();
    marchOn(first, 150);
    marchOn(second, 150);
    EXPECT_TRUE(first.sim->state.workers.find(first.soldier)->isMoving());
    const std::string saved = json::write(json::toJson(first.sim->saveState()));
    MusterRun loaded{Simulation::load(WorldStateLoading::decode(saved)), first.barracks, first.soldier};
    for (MusterRun* run : {&first, &second, &loaded})
        marchOn(*run, 1800);
    EXPECT_EQ(first.sim->fingerprint(), second.sim->fingerprint());
    EXPECT_EQ(first.sim->fingerprint(), loaded.sim->fingerprint());
    EXPECT_EQ(first.sim->canonicalState(), loaded.sim->canonicalState());
}

} // namespace
} // namespace om
