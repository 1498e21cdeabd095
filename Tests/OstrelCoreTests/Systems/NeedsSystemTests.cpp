// Needs: hunger, rest and cheer step toward their goals each period: rations and empty stores,
// sleep, the tavern, cider at home, the shrine and festivals.
#include "OstrelCore/Systems/NeedsSystem/NeedsSystem.hpp"
#include "OstrelCoreTests/Systems/RestSystemFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::RestVillage;

TEST(NeedsSystem, KindsLevelsAndTones) {
    ASSERT_EQ(enumCount<NeedKind>, 3u);
    const NeedKind kinds[] = {NeedKind::hunger, NeedKind::rest, NeedKind::cheer};
    const std::string_view labels[] = {"Hunger", "Sleep", "Cheer"};
    const CitizenNeeds needs{0.25, 0.5, 0.75};
    const double levels[] = {0.25, 0.5, 0.75};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(allCases<NeedKind>()[i], kinds[i]);
        EXPECT_EQ(label(kinds[i]), labels[i]);
        EXPECT_EQ(NeedsSystem::level(needs, kinds[i]), levels[i]);
    }
    EXPECT_EQ(NeedsSystem::low, 0.35);
    EXPECT_EQ(NeedsSystem::critical, 0.15);
    EXPECT_EQ(NeedsSystem::periodTicks, 20);
}

TEST(NeedsSystem, SettlersOutOfDoorsGetNeedsSoldiersAndLeaversNone) {
    RestVillage v;
    const std::int64_t carrier = v.carrier(v.roads.at(0));
    const std::int64_t hand = v.hand(v.hut);
    const std::int64_t builder = test::settler(*v.sim, WorkerJob::builder(v.hut), Profession::builder);
    const std::int64_t geologist = test::settler(*v.sim, WorkerJob::geologist({3, 3}), Profession::geologist);
    const std::int64_t soldier = test::settler(*v.sim, WorkerJob::soldier(1), Profession::swordsman);
    const std::int64_t leaving = test::settler(*v.sim);
    NeedsSystem::update(*v.sim);
    // Fully met at first, then one step: awake, no tavern, shrine or festival.
    for (const std::int64_t id : {carrier, hand, builder, geologist}) {
        ASSERT_TRUE(v.worker(id).needs) << id;
        EXPECT_EQ(v.worker(id).needs->hunger, 1.0);
        EXPECT_DOUBLE_EQ(v.worker(id).needs->rest, 1.0 - NeedsSystem::restLoss);
        EXPECT_DOUBLE_EQ(v.worker(id).needs->cheer, 0.99);
    }
    EXPECT_FALSE(v.worker(soldier).needs);
    EXPECT_FALSE(v.worker(leaving).needs);
}

TEST(NeedsSystem, HungerFollowsTheRationsAndTheEmptyStores) {
    struct Case {
        std::optional<Rations> rations;
        std::optional<bool> starving;
        double goal;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1.0},   {Rations::none, std::nullopt, 0.3},
        {Rations::half, std::nullopt, 0.7},  {Rations::normal, std::nullopt, 1.0},
        {Rations::extra, std::nullopt, 1.0}, {Rations::extra, true, 0.1},
        {Rations::normal, false, 1.0},
    };
    for (const Case& c : cases) {
        RestVillage v;
        const std::int64_t id = v.hand(v.hut);
        v.worker(id).needs = CitizenNeeds{0.5, 1.0, 1.0};
        v.sim->state.rations = c.rations;
        v.sim->state.starving = c.starving;
        NeedsSystem::update(*v.sim);
        const double first = v.worker(id).needs->hunger;
        EXPECT_DOUBLE_EQ(first, c.goal > 0.5 ? 0.52 : 0.48) << c.goal;
        for (int i = 0; i < 40; ++i)
            NeedsSystem::update(*v.sim);
        EXPECT_EQ(v.worker(id).needs->hunger, c.goal) << c.goal;
    }
}

TEST(NeedsSystem, RestFallsAwakeAndRefillsAsleep) {
    RestVillage v;
    const std::int64_t awake = v.hand(v.hut);
    const std::int64_t walking = v.hand(v.hut);
    const std::int64_t asleep = v.hand(v.hut);
    v.worker(awake).needs = CitizenNeeds{1.0, 0.001, 1.0};
    v.worker(walking).needs = CitizenNeeds{1.0, 0.5, 1.0};
    v.worker(walking).rest = RestState{RestState::Stage::toBed, v.cottage, 0, false};
    v.worker(asleep).needs = CitizenNeeds{1.0, 0.3, 1.0};
    v.worker(asleep).rest = RestState{RestState::Stage::asleep, v.cottage, 0, false};
    NeedsSystem::update(*v.sim);
    EXPECT_EQ(v.worker(awake).needs->rest, 0.0);
    EXPECT_DOUBLE_EQ(v.worker(walking).needs->rest, 0.5 - 0.0012);
    EXPECT_DOUBLE_EQ(v.worker(asleep).needs->rest, 0.31);
    NeedsSystem::update(*v.sim);
    EXPECT_EQ(v.worker(awake).needs->rest, 0.0);
    // A night's sleep fills it up, and no further.
    for (int i = 0; i < 100; ++i)
        NeedsSystem::update(*v.sim);
    EXPECT_EQ(v.worker(asleep).needs->rest, 1.0);
    // From full, a settler awake for about 540 s reaches the tired mark.
    v.worker(awake).needs->rest = 1.0;
    int periods = 0;
    while (v.worker(awake).needs->rest > NeedsSystem::low) {
        NeedsSystem::update(*v.sim);
        ++periods;
    }
    EXPECT_EQ(periods, 542);
}

TEST(NeedsSystem, CheerSharesOfTavernCiderAndShrine) {
    RestVillage v;
    const std::int64_t tavern = v.place(BuildingType::tavern, {20, 4});
    const std::int64_t innkeeper = v.hand(tavern, v.cottage);
    v.hand(v.hut, v.cottage);
    // 80 settlers: the hall's 78 and two hands, both with a home.
    Building& hall = v.building(v.sim->state.hall);
    hall.population = 78;
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim), NeedsSystem::CheerShares{});

    // A pouring tavern serves 40 of 80; once it pours, the two housed settlers are covered.
    v.worker(innkeeper).phase = WorkerPhase::crafting;
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim), (NeedsSystem::CheerShares{0.5, 0, 0}));
    // Cider in the hall's store reaches the housed settlers no tavern covers.
    v.worker(innkeeper).phase = WorkerPhase::inside;
    test::stockItem(*v.sim, v.sim->state.hall, Good::cider, ItemSlot::storage);
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim), (NeedsSystem::CheerShares{0, 2.0 / 80.0, 0}));
    // A shrine blesses 50 once its keeper has arrived; two shrines cover everyone.
    const std::int64_t shrine = v.place(BuildingType::shrine, {20, 24});
    const std::int64_t keeper = v.hand(shrine);
    v.worker(keeper).phase = WorkerPhase::goingToPost;
    hall.population = 99; // 99 + 3 hands = 102 settlers
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim).shrine, 0.0);
    v.worker(keeper).phase = WorkerPhase::inside;
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim).shrine, 50.0 / 102.0);
    v.building(shrine).workers.clear();
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim).shrine, 0.0);
    v.building(shrine).workers.push_back(keeper);
    hall.population = 47;
    EXPECT_EQ(NeedsSystem::cheerShares(*v.sim).shrine, 1.0);
}

TEST(NeedsSystem, CheerDriftsTowardWhatTheVillageOffers) {
    RestVillage v;
    const std::int64_t id = v.hand(v.hut);
    v.worker(id).needs = CitizenNeeds{1.0, 1.0, 0.0};
    // Three settlers alone, with a shrine and a pouring tavern: 0.3 + 0.4 + 0.2 = 0.9.
    const std::int64_t tavern = v.place(BuildingType::tavern, {20, 4});
    v.worker(v.hand(tavern)).phase = WorkerPhase::crafting;
    v.hand(v.place(BuildingType::shrine, {20, 24}));
    v.building(v.sim->state.hall).population = 0;
    for (int i = 0; i < 200; ++i)
        NeedsSystem::update(*v.sim);
    EXPECT_DOUBLE_EQ(v.worker(id).needs->cheer, 0.9);
    // A festival lifts it to the top and no higher.
    v.sim->state.festival = WorldState::Festival{1, 0, 1000};
    NeedsSystem::update(*v.sim);
    EXPECT_DOUBLE_EQ(v.worker(id).needs->cheer, 0.91);
    for (int i = 0; i < 20; ++i)
        NeedsSystem::update(*v.sim);
    EXPECT_EQ(v.worker(id).needs->cheer, 1.0);
    // Once it is over the cheer sinks back a step a period.
    v.sim->state.tick = 1000;
    NeedsSystem::update(*v.sim);
    EXPECT_DOUBLE_EQ(v.worker(id).needs->cheer, 0.99);
}

} // namespace
} // namespace om
