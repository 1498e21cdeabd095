// The saw's rhythm: phase, cutting half, blade displacement and stroke numbers.
#include "OstrelCore/Systems/SawCycle/SawCycle.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(SawCycle, PhrasesOfThreeStrokesThenRest) {
    struct Case {
        std::int64_t tick, worker, phase;
        bool cutting;
        std::optional<std::int64_t> stroke;
    };
    const Case cases[] = {
        {0, 0, 0, true, 0},
        {14, 0, 14, true, 0},
        {15, 0, 15, true, 1},
        {44, 0, 44, true, 2},
        {45, 0, 45, false, std::nullopt},
        {89, 0, 89, false, std::nullopt},
        {90, 0, 0, true, 6},
        {0, 1, 7, true, 0},
        {0, 13, 1, true, 6},
        {100, 2, 24, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.tick << ", worker " << c.worker);
        EXPECT_EQ(SawCycle::phase(c.tick, c.worker), c.phase);
        EXPECT_EQ(SawCycle::isCutting(c.tick, c.worker), c.cutting);
        EXPECT_EQ(SawCycle::stroke(c.tick, c.worker), c.stroke);
    }
}

TEST(SawCycle, TheBladeSwingsOncePerStrokeAndRestsStill) {
    EXPECT_EQ(SawCycle::displacement(0, 0), 0.0);
    EXPECT_NEAR(SawCycle::displacement(1, 0), 0.4067366430758002, 1e-15);
    EXPECT_NEAR(SawCycle::displacement(44, 0), -0.4067366430758002, 1e-12);
    EXPECT_NEAR(SawCycle::displacement(15, 0), 0.0, 1e-12);
    for (std::int64_t t = 45; t < 90; ++t)
        EXPECT_EQ(SawCycle::displacement(t, 0), 0.0) << t;
    // The stagger moves the swing with the phase.
    EXPECT_EQ(SawCycle::displacement(0, 13), SawCycle::displacement(1, 0));
}

} // namespace
} // namespace om
