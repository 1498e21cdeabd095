// The economy step on scenario realms: rations by the forecast, throttled storage, stranded marks that
// lapse, the plan walk within the open-site budget, the closing status, and a realm without a hall.
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainFixture.hpp"

#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace RivalBrain;
using B = BuildingType;
using test::brainRealm;
using test::building;
using test::stock;

// A pass away from the road, sample and tidy beats.
constexpr std::int64_t quietTick = 250;

TEST(BrainEconomy, RationsFollowTheForecastAndTheBreadBeingSaved) {
    // At normal rations 15 settlers eat one bread a minute, at half rations 30 do.
    const struct {
        const char* what;
        std::int64_t settlers;
        std::int64_t bread;
        Rations before;
        bool bakery;
        Rations after;
    } cases[] = {
        {"under 2 minutes", 15, 1, Rations::normal, false, Rations::half},
        {"exactly 2 minutes", 15, 2, Rations::normal, false, Rations::normal},
        {"exactly 5 minutes at half", 30, 5, Rations::half, false, Rations::half},
        {"6 minutes at half", 30, 6, Rations::half, false, Rations::normal},
        {"no forecast at half", 0, 0, Rations::half, false, Rations::normal},
        {"saving bread", 15, 8, Rations::normal, true, Rations::half},
        {"extra stays extra", 15, 1, Rations::extra, false, Rations::extra},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        sim->state.tick = quietTick;
        test::idle(*sim, c.settlers);
        stock(*sim, Good::bread, c.bread);
        sim->state.rations = c.before;
        if (c.bakery) building(*sim, B::bakery, {6, 34});
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        economy(hand, m);
        EXPECT_EQ(sim->state.rations.value_or(Rations::normal), c.after) << c.what;
    }
}

TEST(BrainEconomy, ThrottledGoodsStopAtTheHighMarkAndReturnAtTheLow) {
    const struct {
        std::int64_t stone;
        StoragePolicy before;
        StoragePolicy after;
    } cases[] = {{60, StoragePolicy::accept, StoragePolicy::reject},
                 {45, StoragePolicy::reject, StoragePolicy::reject},
                 {30, StoragePolicy::reject, StoragePolicy::accept}};
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        sim->state.tick = quietTick;
        sim->setPolicy(sim->state.hall, Good::stone, c.before);
        stock(*sim, Good::stone, c.stone);
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        economy(hand, m);
        EXPECT_EQ(test::hallOf(*sim).policy(Good::stone), c.after) << c.stone << " stone";
    }
}

TEST(BrainEconomy, StrandedMarksOfBuildingsNoLongerStrandedLapseAtOnce) {
    const auto sim = brainRealm();
    sim->state.tick = quietTick;
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    m.strandedSince = {{"12", 5}, {"not a number", 7}};
    economy(hand, m);
    EXPECT_TRUE(m.strandedSince.empty());
}

TEST(BrainEconomy, WithoutAHallNothingChangesNotEvenTheStatus) {
    const auto sim = brainRealm();
    sim->state.tick = quietTick;
    sim->state.hall = 0;
    RivalHand hand(*sim, *sim);
    ASSERT_FALSE(hand.hallTile());
    RivalBrainState m;
    m.status = "Somewhere else";
    const RivalBrainState before = m;
    economy(hand, m);
    EXPECT_EQ(m, before);
}

// The first nine plan steps stand (finished and staffed), with a second woodcutter still being built.
std::unique_ptr<Simulation> earlySettlement() {
    auto sim = brainRealm();
    sim->state.tick = quietTick;
    test::idle(*sim, 3);
    stock(*sim, Good::bread, 10);
    test::rocks(*sim, {22, 26}, 5);
    for (const Good tool : Goods::toolKinds)
        stock(*sim, tool, 5);
    const B done[] = {B::farm,     B::fishery, B::sawmill, B::woodcutter, B::quarry,
                      B::windmill, B::well,    B::bakery,  B::paver};
    Tile at{3, 3};
    for (const B type : done) {
        building(*sim, type, at, true, true);
        at = at.x > 24 ? Tile{3, at.y + 8} : at + Tile{7, 0};
    }
    building(*sim, B::woodcutter, {28, 36}, false);
    return sim;
}

TEST(BrainEconomy, ThePlanWalkCountsSitesUnderConstructionAndStopsAtTheSiteLimit) {
    const auto sim = earlySettlement();
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    ASSERT_EQ(openSiteLimit(hand), 3);
    economy(hand, m);
    EXPECT_EQ(hand.count(B::woodcutter), 2) << "the woodcutter being built counts as the second";
    EXPECT_EQ(hand.count(B::quarry), 2);
    // The third site is the forester, or, where no forester site is found, the second farm.
    EXPECT_EQ(hand.count(B::forester) + hand.count(B::farm), 2) << "the walk ends once three sites are open";
    EXPECT_EQ(hand.openSites(), 3);
    EXPECT_EQ(m.status, "Growing its economy");
}

TEST(BrainEconomy, ARealmWithAToolmakerBeingBuiltIsKittingOutSoldiers) {
    const auto sim = earlySettlement();
    building(*sim, B::toolmaker, {28, 28}, false);
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    economy(hand, m);
    EXPECT_EQ(m.status, "Kitting out soldiers");
}

TEST(BrainEconomy, AChapterThatCannotBePaidForEndsTheWalkSaving) {
    const auto sim = earlySettlement();
    // Everything up to the chapter step stands, so the walk reaches it with sites to spare.
    building(*sim, B::quarry, {3, 36});
    building(*sim, B::forester, {10, 36});
    building(*sim, B::farm, {18, 28});
    building(*sim, B::watchtower, {10, 28});
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    economy(hand, m);
    EXPECT_EQ(m.status, "Saving goods for the Crafts chapter");
    EXPECT_EQ(hand.count(B::charcoalBurner), 0) << "nothing after the chapter step is built";
}

} // namespace
} // namespace om
