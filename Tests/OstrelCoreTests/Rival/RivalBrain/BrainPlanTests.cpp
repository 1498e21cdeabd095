// The build plan and the AI's constant tables: their length, ends, members and order.
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"

#include <gtest/gtest.h>

#include <set>

namespace om {
namespace {

using namespace RivalBrain;

TEST(BrainPlan, ThirtySixStepsFromTheFarmAndFisheryToTheSecondStorehouse) {
    ASSERT_EQ(plan.size(), 36u);
    EXPECT_EQ(plan[0], PlanSteps::build(BuildingType::farm, 1));
    EXPECT_EQ(plan[1], PlanSteps::build(BuildingType::fishery, 1));
    EXPECT_EQ(plan[35], PlanSteps::build(BuildingType::storehouse, 2));
    // The steps that are not buildings, at their places.
    EXPECT_EQ(plan[13], PlanSteps::frontier(1));
    EXPECT_EQ(plan[14], (Step{Step::Advance{CivicChapter::crafts}}));
    EXPECT_EQ(plan[15], (Step{Step::Stone{}}));
    EXPECT_EQ(plan[16], PlanSteps::frontier(2));
    EXPECT_EQ(plan[20], (Step{Step::Mine{BuildingType::ironMine, DepositKind::iron}}));
    EXPECT_EQ(plan[26], (Step{Step::MusterGate{}}));
    EXPECT_EQ(plan[31], PlanSteps::frontier(2));
    EXPECT_EQ(plan[34], PlanSteps::frontier(99));
    // Build counts are totals: the woodcutters grow 1, 2, 3.
    std::vector<std::int64_t> woodcutters;
    for (const Step& s : plan)
        if (const auto* b = std::get_if<Step::Build>(&s.value); b && b->type == BuildingType::woodcutter)
            woodcutters.push_back(b->count);
    EXPECT_EQ(woodcutters, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(BrainPlan, JamExemptIsTheMusterTheEssentialsAndSevenMore) {
    const std::set<BuildingType> exempt(jamExempt.begin(), jamExempt.end());
    EXPECT_EQ(exempt.size(), 14u);
    for (const BuildingType t : musterChain)
        EXPECT_TRUE(exempt.count(t)) << caseName(t);
    for (const BuildingType t : essential)
        EXPECT_TRUE(exempt.count(t)) << caseName(t);
    for (const BuildingType t :
         {BuildingType::farm, BuildingType::fishery, BuildingType::windmill, BuildingType::bakery,
          BuildingType::well, BuildingType::paver, BuildingType::barracks})
        EXPECT_TRUE(exempt.count(t)) << caseName(t);
}

TEST(BrainPlan, SevenThrottledGoodsInOrderWithStoneAtSixtyAndThirty) {
    const std::vector<Good> order{Good::ironOre, Good::coal,         Good::stone, Good::iron,
                                  Good::leather, Good::leatherArmor, Good::beer};
    ASSERT_EQ(throttled.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(throttled[i].good, order[i]);
        EXPECT_GT(throttled[i].high, throttled[i].low);
    }
    EXPECT_EQ(throttled[2].high, 60);
    EXPECT_EQ(throttled[2].low, 30);
    EXPECT_EQ(roadTidyEvery, 1800);
}

} // namespace
} // namespace om
