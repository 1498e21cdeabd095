// The rival hand's frame and views: memory defaults and write-back, chapter clamping, the realm's
// number, spare tools with and without a hall, exhausted mines, jams, makers backed up at a full flag
// and the building views.
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace om {
namespace {

using test::handRealm;
using test::itemIn;

TEST(RivalHandViews, MemoryDefaultsToTheRealmsLevelAndIsWrittenBackOnlyWhenAsked) {
    const auto sim = handRealm();
    sim->state.brain.reset();
    RivalHand hand(*sim, *sim);
    EXPECT_EQ(hand.memory().difficulty, RivalDifficulty::steady);
    sim->state.realm = RealmInfo{"Oakmere", true, RivalDifficulty::bold, std::nullopt, std::nullopt};
    EXPECT_EQ(hand.memory().difficulty, RivalDifficulty::bold);
    EXPECT_EQ(hand.memory(), RivalBrainState(RivalDifficulty::bold)) << "the fresh memory of a bold realm";
    EXPECT_FALSE(sim->state.brain) << "reading never writes the fresh memory back";

    // A change in place is written back, also when the change is abandoned by an exception.
    EXPECT_THROW(hand.changeMemory([](RivalBrainState& m) {
        m.raidsSent = 3;
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    ASSERT_TRUE(sim->state.brain);
    EXPECT_EQ(sim->state.brain->raidsSent, 3);
}

TEST(RivalHandViews, ChapterCountsAbsentAndUnknownValuesAsCommunity) {
    const struct {
        std::optional<std::int64_t> stored;
        CivicChapter expected;
        bool canAdvance; // with an empty hall
    } cases[] = {
        {std::nullopt, CivicChapter::community, false},
        {0, CivicChapter::homestead, false},
        {1, CivicChapter::crafts, false},
        {2, CivicChapter::community, false},
        {3, CivicChapter::community, false},
        {-1, CivicChapter::community, false},
    };
    const auto sim = handRealm();
    const Building hall = *sim->hall();
    sim->state.buildings.find(hall.id)->storage.clear();
    RivalHand hand(*sim, *sim);
    for (const auto& c : cases) {
        sim->state.chapter = c.stored;
        EXPECT_EQ(hand.chapter(), c.expected) << c.stored.value_or(99);
        EXPECT_EQ(hand.canAdvanceChapter(), c.canAdvance) << c.stored.value_or(99);
    }
}

TEST(RivalHandViews, RealmNumberIsTheIndexAmongTheSeats) {
    auto world = test::flatMeadowRealm(32, 40, {8, 8}, 3);
    std::vector<std::unique_ptr<Simulation>> rivals;
    rivals.push_back(test::flatMeadowRealm(32, 40, {24, 30}, 4));
    rivals.push_back(test::flatMeadowRealm(32, 40, {24, 8}, 5));
    Frontier::attach(*world, std::move(rivals));
    EXPECT_EQ(RivalHand(*world, *world).realmNumber(), 0);
    EXPECT_EQ(RivalHand(*world->rivals[1], *world).realmNumber(), 2);
    EXPECT_EQ(RivalHand(*world->rivals[1], *world).enemySeat, 0);

    // An order runs on the realm under its own seat: a road laid by the second rival lies in its realm.
    RivalHand hand(*world->rivals[1], *world);
    const Tile flag = world->rivals[1]->hall()->flagTile();
    EXPECT_TRUE(hand.perform(Orders::Road{flag, flag + Tile{3, 0}, false}).ok);
    EXPECT_EQ(world->rivals[1]->state.segments.count(), 1);
    EXPECT_EQ(world->state.segments.count(), 0);
}

TEST(RivalHandViews, SpareToolsCountTheWaitingWorkplacesAgainstTheHallsFreeTools) {
    const BuildingType type = BuildingType::woodcutter;
    const Good tool = *BuildingCatalog::spec(type).requires_;
    const auto sim = handRealm();
    const std::int64_t hallId = sim->state.hall;
    sim->state.buildings.find(hallId)->storage.clear();
    sim->placeBuildingUnchecked(type, {6, 6}, false, Facing::south); // a site
    sim->placeBuildingUnchecked(type, {10, 6}, true, Facing::south); // finished, nobody inside
    // Finished, nobody inside, stopped: its worker gave its tool back, and it takes one again to work.
    const std::int64_t stopped = sim->placeBuildingUnchecked(type, {14, 6}, true, Facing::south);
    sim->state.buildings.find(stopped)->workStopped = true;
    RivalHand hand(*sim, *sim);
    EXPECT_EQ(hand.spareTools(tool), -3);
    EXPECT_EQ(hand.spareToolsFor(BuildingType::storehouse), std::numeric_limits<std::int64_t>::max());

    itemIn(*sim, hallId, tool);
    itemIn(*sim, hallId, tool);
    const std::int64_t claimed = itemIn(*sim, hallId, tool);
    sim->state.items.find(claimed)->claimedBy = 1; // claimed goods are not free
    itemIn(*sim, hallId, tool);
    itemIn(*sim, hallId, tool);
    EXPECT_EQ(hand.spareTools(tool), 1) << "the memo follows goods added since it was made";
    EXPECT_EQ(hand.spareToolsFor(type), 1);
    EXPECT_EQ(hand.freeToolsInHall(), 4);
    EXPECT_EQ(hand.storedTools(), 5);

    sim->state.hall = 0; // without a hall only the waiting workplaces count
    EXPECT_EQ(hand.spareTools(tool), -3);
    EXPECT_EQ(hand.idleSettlers(), 0);
}

// Two free axes lie in the hall; one building stands by it in the state of the case, and a workplace whose
// worker takes an axe holds one back whatever keeps it without its worker.
TEST(RivalHandViews, EveryWorkplaceWithoutItsWorkerHoldsBackOneOfItsTool) {
    enum class State { site, unmanned, stoppedUnmanned, staffed, blueprint };
    const struct {
        const char* name;
        BuildingType type;
        State state;
        std::int64_t spareAxes;
        std::int64_t heldForStopped;
    } cases[] = {
        {"a storehouse's site, which needs no tool", BuildingType::storehouse, State::site, 2, 0},
        {"a woodcutter's site", BuildingType::woodcutter, State::site, 1, 0},
        {"a woodcutter's blueprint", BuildingType::woodcutter, State::blueprint, 1, 0},
        {"a finished woodcutter nobody works", BuildingType::woodcutter, State::unmanned, 1, 0},
        {"a stopped woodcutter nobody works", BuildingType::woodcutter, State::stoppedUnmanned, 1, 1},
        {"a resting charcoal burner", BuildingType::charcoalBurner, State::stoppedUnmanned, 1, 1},
        {"a woodcutter with its worker", BuildingType::woodcutter, State::staffed, 2, 0},
        {"a stopped sawmill, whose worker takes a saw", BuildingType::sawmill, State::stoppedUnmanned, 2, 0},
        {"a farm's site, whose worker takes a scythe", BuildingType::farm, State::site, 2, 0},
    };
    for (const auto& c : cases) {
        const auto sim = handRealm();
        const std::int64_t hallId = sim->state.hall;
        sim->state.buildings.find(hallId)->storage.clear();
        itemIn(*sim, hallId, Good::axe);
        itemIn(*sim, hallId, Good::axe);
        const bool finished = c.state != State::site && c.state != State::blueprint;
        const std::int64_t id = sim->placeBuildingUnchecked(c.type, {8, 8}, finished, Facing::south);
        Building* b = sim->state.buildings.find(id);
        if (c.state == State::blueprint) b->construction->isBlueprint = true;
        if (c.state == State::stoppedUnmanned) b->workStopped = true;
        if (c.state == State::staffed) b->workers.push_back(999);
        const RivalHand hand(*sim, *sim);
        EXPECT_EQ(hand.spareTools(Good::axe), c.spareAxes) << c.name;
        EXPECT_EQ(hand.heldForStopped(Good::axe), c.heldForStopped) << c.name;
    }
}

TEST(RivalHandViews, AMineIsExhaustedOnlyOnceGroundAroundItWasSurveyed) {
    const auto sim = handRealm();
    const Tile at{6, 30};
    const std::int64_t mine = sim->placeBuildingUnchecked(BuildingType::coalMine, at, true, Facing::south);
    const std::int64_t woodcutter =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {26, 30}, true, Facing::south);
    RivalHand hand(*sim, *sim);
    EXPECT_TRUE(hand.exhaustedSites().empty()) << "nothing surveyed yet";
    const auto near = static_cast<std::size_t>(sim->state.terrain.index(at + Tile{1, 0}));
    sim->state.surveyed[near] = true;
    ASSERT_EQ(hand.exhaustedSites().size(), 1u);
    EXPECT_EQ(hand.exhaustedSites().front().id, mine);
    sim->state.deposits[near] = Deposit{DepositKind::coal, 4};
    EXPECT_TRUE(hand.exhaustedSites().empty()) << "coal left in reach";
    (void)woodcutter; // bare land never exhausts a woodcutter
}

TEST(RivalHandViews, BuildingViewsAnswerNeutrallyForMissingIds) {
    const auto sim = handRealm();
    RivalHand hand(*sim, *sim);
    for (const std::int64_t id : {std::int64_t{0}, std::int64_t{-3}, std::int64_t{999}}) {
        EXPECT_FALSE(hand.isStaffed(id));
        EXPECT_FALSE(hand.waitsForSettler(id));
        EXPECT_FALSE(hand.waitsForBuilder(id));
        EXPECT_FALSE(hand.archerKitReady(id));
        EXPECT_FALSE(hand.outputBlocked(id));
        EXPECT_FALSE(hand.isPausedSite(id));
        EXPECT_EQ(hand.fields(id), 0);
        EXPECT_TRUE(hand.missingInputs(id).empty());
        EXPECT_FALSE(hand.busiestRoad(id));
    }
    EXPECT_TRUE(hand.producersAtDeadEnds(Good::gold)) << "nobody makes gold";
    EXPECT_EQ(hand.mood(), 60.0);
    EXPECT_EQ(hand.rations(), Rations::normal);
    sim->state.pantryReserve = -4;
    EXPECT_EQ(hand.pantryReserve(), 0);
}

TEST(RivalHandViews, MissingInputsListTheShortLinesOfAWaitingWorkshop) {
    const auto sim = handRealm();
    const std::int64_t mill = sim->placeBuildingUnchecked(BuildingType::sawmill, {6, 6}, true, Facing::south);
    RivalHand hand(*sim, *sim);
    EXPECT_TRUE(hand.missingInputs(mill).empty()) << "only a waiting workshop lacks inputs";
    sim->state.buildings.find(mill)->status = BuildingStatus::waiting("Waiting for logs");
    const auto& recipe = BuildingCatalog::spec(BuildingType::sawmill).recipe;
    ASSERT_FALSE(recipe.empty());
    EXPECT_EQ(hand.missingInputs(mill).size(), recipe.size());
    for (std::int64_t i = 0; i < recipe.front().count; ++i)
        itemIn(*sim, mill, recipe.front().goods.front(), ItemSlot::input);
    EXPECT_EQ(hand.missingInputs(mill).size(), recipe.size() - 1);
}

// A quarry is backed up when it holds stone to put out and its flag is full (goods lying there and on
// their way to it); a site, an empty quarry or a flag with room is not, nor is another kind.
TEST(RivalHandViews, AMakerIsBackedUpWithItsGoodsInsideAndItsFlagFull) {
    const struct {
        bool finished;
        std::int64_t inside, lying, coming;
        bool backed;
    } cases[] = {{true, 2, 8, 0, true},
                 {true, 2, 6, 2, true},
                 {true, 2, 7, 0, false},
                 {true, 0, 8, 0, false},
                 {false, 0, 8, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "finished " << c.finished << ", " << c.inside << " inside, flag "
                                        << c.lying << "+" << c.coming);
        const auto sim = handRealm();
        const std::int64_t quarry =
            sim->placeBuildingUnchecked(BuildingType::quarry, {6, 30}, c.finished, Facing::south);
        for (std::int64_t i = 0; i < c.inside; ++i)
            itemIn(*sim, quarry, Good::stone, ItemSlot::output);
        const std::int64_t flag = sim->state.buildings.find(quarry)->flagNode;
        for (std::int64_t i = 0; i < c.lying; ++i)
            sim->putAtNode(sim->createItem(Good::stone, std::nullopt, ItemLocation::node(flag)), flag);
        sim->state.nodes.find(flag)->incoming = c.coming;
        const RivalHand hand(*sim, *sim);
        EXPECT_EQ(hand.backedUp(BuildingType::quarry), c.backed);
        EXPECT_FALSE(hand.backedUp(BuildingType::woodcutter)) << "only the kind that stands there";
    }
}

TEST(RivalHandViews, KnownEnemyLandThinsToEvenTilesAndSkipsUnseenOnes) {
    const auto sim = handRealm();
    sim->state.foreign = std::vector<std::uint8_t>(sim->state.tileCount(), 3);
    sim->state.explored[0] = false;
    RivalHand hand(*sim, *sim);
    const std::vector<Tile> land = hand.knownEnemyLand();
    EXPECT_EQ(land.size(), sim->state.tileCount() / 2 - 1);
    EXPECT_TRUE(std::all_of(land.begin(), land.end(), [](const Tile& t) { return t.x % 2 == 0; }))
        << "the map is 32 wide: every second index is an even column";
    EXPECT_EQ(hand.knownEnemyStructures().size(), sim->state.tileCount() - 1);
    EXPECT_TRUE(hand.atPeace()) << "a realm is never at war with itself";
    EXPECT_TRUE(hand.teammateHalls().empty());
}

} // namespace
} // namespace om
