// Field work through the realm's tick: a woodcutter, a stonecutter, a fisher and a farmer left to the worker
// dispatcher go out, work and bring their goods home on their own.
#include "StaffFieldFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

namespace field = test::field;

using field::buildingOf;
using field::workerOf;
using test::floraAt;

constexpr Tile runSite{20, 20};

TEST(StaffFieldRun, GatherersWorkThroughTheTick) {
    struct Case {
        BuildingType type;
        Good good;
        void (*setUp)(Simulation&);
    };
    const Case cases[] = {
        {BuildingType::woodcutter, Good::log,
         [](Simulation& sim) {
             floraAt(sim, {20, 24}) = field::matureTree();
         }},
        {BuildingType::quarry, Good::stone,
         [](Simulation& sim) {
             floraAt(sim, {20, 24}) = field::rock(3);
         }},
        {BuildingType::fishery, Good::fish,
         [](Simulation& sim) {
             test::setBiome(sim, {20, 24}, Biome::water);
             floraAt(sim, {20, 24}).amount = 4;
         }},
    };
    for (const Case& c : cases) {
        auto sim = test::meadowRealm();
        c.setUp(*sim);
        const field::Workplace p = field::workplace(*sim, c.type, runSite);
        sim->run(1200);
        ASSERT_TRUE(sim->state.workers.contains(p.worker)) << caseName(c.type);
        EXPECT_EQ(workerOf(*sim, p.worker).job, WorkerJob::staff(p.building)) << caseName(c.type);
        EXPECT_GE(field::produced(*sim, c.good), 1) << caseName(c.type);
        EXPECT_GE(buildingOf(*sim, p.building).producedCount, 1) << caseName(c.type);
        EXPECT_GT(buildingOf(*sim, p.building).efficiency, 0.0) << caseName(c.type);
    }
}

TEST(StaffFieldRun, AFarmSowsItsFieldsAndReapsThemThroughTheTick) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::farm, runSite);
    sim->run(4000);
    std::int64_t fields = 0;
    for (const Tile& t : StaffSystem::fieldRadiusTiles(*sim, buildingOf(*sim, p.building)))
        fields += floraAt(*sim, t).kind == FloraKind::field ? 1 : 0;
    EXPECT_GE(fields, 1);
    EXPECT_LE(fields, 8);
    EXPECT_GE(field::produced(*sim, Good::grain), 1);
}

} // namespace
} // namespace om
