// The presentation settlement: the same seed grows the same settlement, with its homes, kiln and work.
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace om
