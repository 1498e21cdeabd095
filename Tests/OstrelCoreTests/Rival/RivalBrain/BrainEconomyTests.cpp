// The economy step on scenario realms: rations by the forecast, throttled storage, stranded marks that
// lapse, the plan walk within the open-site budget, the closing status, a realm without a hall, and a
// realm whose rock runs out.
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainFixture.hpp"

#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
        // At half rations the forecast runs twice as long: 6 minutes then are 3 at the normal rate, too
        // close to the mark to go back; the rule waits for 2 + 3 minutes at the normal rate.
        {"6 minutes at half", 30, 6, Rations::half, false, Rations::half},
        {"exactly 10 minutes at half", 30, 10, Rations::half, false, Rations::half},
        {"11 minutes at half", 30, 11, Rations::half, false, Rations::normal},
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

// A realm whose land ends west of x = 8 with rock seen beyond the border, a quarry standing east of the
// hall with `rockLeft` stone in its reach, the goods for a tower and `stone` in store. A quarry with no
// rock left is kept standing while its replacement waits, and no own rock is left for the replacement.
std::unique_ptr<Simulation> realmOutOfRock(std::uint8_t rockLeft, std::int64_t stone) {
    auto sim = brainRealm();
    sim->state.tick = quietTick;
    test::idle(*sim, 3);
    for (std::int64_t y = 0; y < 40; ++y)
        for (std::int64_t x = 0; x < 8; ++x)
            sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index({x, y}))] = false;
    test::rocks(*sim, {3, 20}, 1, 20);
    const Tile quarry{26, 20};
    building(*sim, B::quarry, quarry, true, true);
    if (rockLeft > 0) test::rocks(*sim, quarry + Tile{2, 0}, 1, rockLeft);
    stock(*sim, Good::plank, 12);
    stock(*sim, Good::stone, stone);
    for (const Good tool : Goods::toolKinds)
        stock(*sim, tool, 5);
    return sim;
}

TEST(BrainEconomy, ARealmWhoseRockRunsOutRaisesATowerTowardSeenRockBeyondItsBorder) {
    const struct {
        const char* name;
        std::uint8_t rockLeft;
        std::int64_t stone;
        std::int64_t short_; // towers standing short of the most the frontier push lets it hold
        bool tower;
    } cases[] = {
        {"the quarry is spent and kept standing: it does not count as quarry ground", 0, 3, -1, true},
        {"the last rock still brings the tower's stone", 4, 0, -1, true},
        {"no stone in store and none left to quarry", 0, 0, -1, false},
        {"rock enough in the quarry's reach", 60, 3, -1, false},
        {"one tower short of the push's bound", 0, 3, 1, true},
        {"at the push's bound", 0, 3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sim = realmOutOfRock(c.rockLeft, c.stone);
        RivalHand hand(*sim, *sim);
        ASSERT_TRUE(hand.nearestSeenRock(*hand.hallTile(), 20));
        RivalBrainState m;
        std::vector<std::int64_t> standing;
        if (c.short_ >= 0)
            for (std::int64_t k = 0; k < pushTowerBound(hand, m) - c.short_; ++k)
                standing.push_back(building(*sim, B::watchtower, Tile{30, 2 + 4 * k}));
        economy(hand, m);
        const auto sites = hand.sites();
        const auto tower = std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == B::watchtower && std::ranges::find(standing, s.id) == standing.end();
        });
        ASSERT_EQ(tower != sites.end(), c.tower);
        if (!c.tower) continue;
        EXPECT_LT(tower->tile.x, 16) << "toward the rock west of the hall";
        EXPECT_EQ(sim->state.buildings.find(tower->id)->priority, BuildingPriority::high)
            << "the tower's site is served first";
        EXPECT_GE(hand.stored(Good::stone), c.stone) << "no other site took the tower's stone";
    }
}

TEST(BrainEconomy, ARealmWhoseRockRunsOutKeepsATowersStoneBackFromOtherSites) {
    for (const std::uint8_t rockLeft : {std::uint8_t{0}, std::uint8_t{60}}) {
        const auto sim = realmOutOfRock(rockLeft, 5);
        RivalHand hand(*sim, *sim);
        EXPECT_EQ(canBuild(B::sawmill, hand), rockLeft > 0) << "rock left " << int{rockLeft};
        EXPECT_TRUE(canBuild(B::watchtower, hand));
    }
}

} // namespace
} // namespace om
