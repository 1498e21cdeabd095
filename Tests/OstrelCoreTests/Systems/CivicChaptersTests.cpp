// Civic chapters: the unlock table, the realm's current chapter, free hall stock, the requirements of
// the next chapter and opening it (refusals and payment).
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace om {
namespace {

using T = BuildingType;
using CivicChapters::Requirement;

using test::hallCount;

// Consumes every item of the good in the hall's storage.
void emptyHallOf(Simulation& sim, Good good) {
    for (const std::int64_t id : CivicChapters::freeInHall(sim, good)) {
        std::erase(sim.state.buildings.find(sim.state.hall)->storage, id);
        sim.consumeItem(id, "Testing");
    }
}

using test::stockHall;

TEST(CivicChapters, NamesOrderAndBlurbs) {
    EXPECT_EQ(name(CivicChapter::homestead), "Homestead");
    EXPECT_EQ(name(CivicChapter::crafts), "Crafts");
    EXPECT_EQ(name(CivicChapter::community), "Community");
    EXPECT_EQ(next(CivicChapter::homestead), CivicChapter::crafts);
    EXPECT_EQ(next(CivicChapter::crafts), CivicChapter::community);
    EXPECT_EQ(next(CivicChapter::community), std::nullopt);
    EXPECT_EQ(
        blurb(CivicChapter::crafts),
        "Industry beyond basic food: clay and bricks (and brick longhouses), honey and mead, meat, wool and "
        "cloth, mines and smiths, and pack donkeys for the roads.");
    EXPECT_EQ(CivicChapters::lockHint(T::tavern), "Unlocks in Community");
    EXPECT_EQ(CivicChapters::lockHint(T::longhouse), "Unlocks in Crafts");
    EXPECT_EQ(CivicChapters::lockHint(T::well), "Unlocks in Homestead");
}

TEST(CivicChapters, BuildingsOfEachChapterFollowTheBuildMenu) {
    using C = CivicChapter;
    EXPECT_EQ(CivicChapters::buildings(C::homestead),
              (std::vector<T>{T::storehouse, T::cottage, T::watchtower, T::woodcutter, T::forester,
                              T::sawmill, T::quarry, T::farm, T::windmill, T::bakery, T::fishery, T::paver,
                              T::well, T::masonry}));
    EXPECT_EQ(CivicChapters::buildings(C::community),
              (std::vector<T>{T::villageGreen, T::tavern, T::shrine, T::garden, T::statue}));
    const std::vector<T>& crafts = CivicChapters::buildings(C::crafts);
    ASSERT_EQ(crafts.size(), 33u);
    EXPECT_EQ(crafts.front(), T::longhouse);
    EXPECT_EQ(crafts.back(), T::shipwright);

    // The three lists split the buildable types, each in catalog order; the hall is in none of them.
    std::vector<T> all;
    for (const C c : allCases<C>()) {
        EXPECT_TRUE(std::is_sorted(CivicChapters::buildings(c).begin(), CivicChapters::buildings(c).end()));
        for (const T type : CivicChapters::buildings(c)) {
            EXPECT_EQ(CivicChapters::chapter(type), c) << caseName(type);
            all.push_back(type);
        }
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, BuildingCatalog::buildable());
    EXPECT_EQ(CivicChapters::chapter(T::ostrelHall), C::homestead);
}

TEST(CivicChapters, HomeTiersOpenWithTheirChapters) {
    // A longhouse opens in crafts with its first tier; the tiers never run ahead of their building.
    for (const T type : {T::cottage, T::longhouse})
        EXPECT_EQ(BuildingCatalog::homeTiers(type)->front().chapter, CivicChapters::chapter(type));
}

TEST(CivicChapters, CurrentAndIsUnlockedByTheSavedChapter) {
    struct Case {
        std::optional<std::int64_t> saved;
        CivicChapter current;
    };
    const Case cases[] = {
        {std::nullopt, CivicChapter::community},
        {0, CivicChapter::homestead},
        {1, CivicChapter::crafts},
        {2, CivicChapter::community},
        {7, CivicChapter::community},
        {-1, CivicChapter::community},
    };
    auto sim = test::meadowRealm();
    for (const Case& c : cases) {
        sim->state.chapter = c.saved;
        const std::string label = c.saved ? std::to_string(*c.saved) : "absent";
        EXPECT_EQ(CivicChapters::current(*sim), c.current) << label;
        EXPECT_TRUE(CivicChapters::isUnlocked(*sim, T::woodcutter)) << label;
        EXPECT_EQ(CivicChapters::isUnlocked(*sim, T::smelter), c.current >= CivicChapter::crafts) << label;
        EXPECT_EQ(CivicChapters::isUnlocked(*sim, T::tavern), c.current == CivicChapter::community) << label;
    }
}

TEST(CivicChapters, FreeInHallSkipsClaimedRoutedAndMissingItems) {
    auto sim = test::meadowRealm();
    emptyHallOf(*sim, Good::stone);
    const std::int64_t hall = sim->state.hall;
    const std::int64_t free1 = test::stockItem(*sim, hall, Good::stone, ItemSlot::storage);
    const std::int64_t claimed = test::stockItem(*sim, hall, Good::stone, ItemSlot::storage);
    const std::int64_t routed = test::stockItem(*sim, hall, Good::stone, ItemSlot::storage);
    const std::int64_t free2 = test::stockItem(*sim, hall, Good::stone, ItemSlot::storage);
    test::stockItem(*sim, hall, Good::stone, ItemSlot::input); // not in storage
    sim->state.items.find(claimed)->claimedBy = 5;
    sim->state.items.find(routed)->destination = hall;
    sim->state.buildings.find(hall)->storage.push_back(9999); // names no item

    EXPECT_EQ(CivicChapters::freeInHall(*sim, Good::stone), (std::vector<std::int64_t>{free1, free2}));
    EXPECT_TRUE(CivicChapters::freeInHall(*sim, Good::mead).empty());

    sim->state.hall = 0;
    EXPECT_TRUE(CivicChapters::freeInHall(*sim, Good::stone).empty());
}

TEST(CivicChapters, RequirementsOfTheNextChapter) {
    auto sim = test::meadowRealm(); // founded in homestead with 30 planks, 22 stone and 16 bread
    EXPECT_EQ(CivicChapters::requirements(*sim),
              (std::vector<Requirement>{
                  {{Good::plank, 20}, 30}, {{Good::stone, 15}, 22}, {{Good::bread, 10}, 16}}));
    EXPECT_TRUE(CivicChapters::canAdvance(*sim));

    sim->state.chapter = 1;
    stockHall(*sim, Good::bricks, 12);
    stockHall(*sim, Good::mead, 2);
    EXPECT_EQ(
        CivicChapters::requirements(*sim),
        (std::vector<Requirement>{{{Good::bricks, 12}, 12}, {{Good::cloth, 6}, 0}, {{Good::mead, 6}, 2}}));
    EXPECT_FALSE(CivicChapters::canAdvance(*sim));
    stockHall(*sim, Good::cloth, 6);
    stockHall(*sim, Good::mead, 4);
    EXPECT_TRUE(CivicChapters::canAdvance(*sim));

    for (const std::optional<std::int64_t> open :
         {std::optional<std::int64_t>{2}, std::optional<std::int64_t>{}, std::optional<std::int64_t>{-1}}) {
        sim->state.chapter = open;
        EXPECT_TRUE(CivicChapters::requirements(*sim).empty());
        EXPECT_FALSE(CivicChapters::canAdvance(*sim));
    }
}

TEST(CivicChapters, AdvanceRefusesWhenEveryChapterIsOpenOrThereIsNoHall) {
    auto sim = test::meadowRealm();
    for (const std::optional<std::int64_t> open :
         {std::optional<std::int64_t>{2}, std::optional<std::int64_t>{}, std::optional<std::int64_t>{7}}) {
        sim->state.chapter = open;
        EXPECT_EQ(sim->advanceChapter(), "Every chapter is already open");
        EXPECT_EQ(sim->state.chapter, open);
    }
    sim->state.chapter = 0;
    sim->state.hall = 0;
    EXPECT_EQ(sim->advanceChapter(), "No hall");
    EXPECT_EQ(sim->state.chapter, 0);
}

TEST(CivicChapters, AdvanceNamesWhatTheHallStillNeedsAndTakesNothing) {
    auto sim = test::meadowRealm();
    sim->state.chapter = 1;
    stockHall(*sim, Good::bricks, 9);
    stockHall(*sim, Good::mead, 6);
    const std::int64_t claimedMead = CivicChapters::freeInHall(*sim, Good::mead).front();
    sim->state.items.find(claimedMead)->claimedBy = 3; // on its way out: not counted
    const std::size_t items = sim->state.items.liveIds().size();

    EXPECT_EQ(sim->advanceChapter(), "The Ostrel Hall still needs 3 bricks, 6 bolts of cloth, 1 mead");
    EXPECT_EQ(sim->state.chapter, 1);
    EXPECT_EQ(sim->state.items.liveIds().size(), items);
    EXPECT_EQ(hallCount(*sim, Good::bricks), 9);
}

TEST(CivicChapters, AdvancePaysFromTheFreeHallStockAndOpensTheChapter) {
    auto sim = test::meadowRealm();
    const std::int64_t hall = sim->state.hall;
    // One plank is claimed by a carrier and stays; the rest of the founding stock pays.
    const std::int64_t claimed = CivicChapters::freeInHall(*sim, Good::plank).front();
    sim->state.items.find(claimed)->claimedBy = 4;
    const std::vector<std::int64_t> planks = CivicChapters::freeInHall(*sim, Good::plank);
    ASSERT_EQ(planks.size(), 29u);

    EXPECT_EQ(sim->advanceChapter(), std::nullopt);
    EXPECT_EQ(sim->state.chapter, 1);
    EXPECT_EQ(CivicChapters::current(*sim), CivicChapter::crafts);
    EXPECT_EQ(hallCount(*sim, Good::plank), 10);
    EXPECT_EQ(hallCount(*sim, Good::stone), 7);
    EXPECT_EQ(hallCount(*sim, Good::bread), 6);
    // The first free planks in list order were handed over; the claimed one is still there.
    EXPECT_FALSE(sim->state.items.contains(planks[0]));
    EXPECT_FALSE(sim->state.items.contains(planks[19]));
    EXPECT_TRUE(sim->state.items.contains(planks[20]));
    EXPECT_TRUE(sim->state.items.contains(claimed));
    for (const std::int64_t id : sim->state.buildings.find(hall)->storage)
        EXPECT_TRUE(sim->state.items.contains(id));
    EXPECT_TRUE(CivicChapters::isUnlocked(*sim, T::smelter));
    EXPECT_FALSE(CivicChapters::isUnlocked(*sim, T::tavern));

    // Crafts to community, then nothing is left to open.
    stockHall(*sim, Good::bricks, 12);
    stockHall(*sim, Good::cloth, 6);
    stockHall(*sim, Good::mead, 6);
    EXPECT_EQ(sim->advanceChapter(), std::nullopt);
    EXPECT_EQ(sim->state.chapter, 2);
    EXPECT_EQ(hallCount(*sim, Good::bricks) + hallCount(*sim, Good::cloth) + hallCount(*sim, Good::mead), 0);
    EXPECT_EQ(sim->advanceChapter(), "Every chapter is already open");
}

} // namespace
} // namespace om
