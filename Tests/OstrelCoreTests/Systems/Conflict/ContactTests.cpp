// Contact between two realms: the fighters gathered, first sightings with their direction, raids and
// the loot they take, the raiders counted in the land, peace and a decided match, and which realms meet,
// AI realms among themselves included.
#include "OstrelCore/Systems/Conflict/Contact.hpp"

#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include "ConflictFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;
using test::soldierAt;

// Runs the world's contact with its rival at the tick.
FrontierState meet(test::TwoRealms& pair, std::int64_t tick) {
    pair.a().state.tick = tick;
    pair.b().state.tick = tick;
    Frontier::contact(pair.a(), 0);
    return pair.record();
}

// A point on A's land, far from both halls.
const Vec2 inA = Tile(18, 3).center();

TEST(ContactFighters, BothSidesInListOrderWithoutSoldiersWalkingHome) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t onWall = soldierAt(pair.a(), P::archer, Tile(20, 8).center());
    test::builtWall(pair.a(), {20, 8});
    const std::int64_t home = soldierAt(pair.a(), P::swordsman, inA);
    pair.a().state.workers.find(home)->phase = WorkerPhase::goingHome;
    const std::int64_t raider = soldierAt(pair.b(), P::spearman, inA);
    Worker& r = *pair.b().state.workers.find(raider);
    r.soldier->tier = 2;
    r.soldier->thirsty = true;
    r.path = {Tile(30, 3).center()};
    const std::vector<Frontier::Fighter> all = test::fightersOf(pair);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].realm, 0);
    EXPECT_EQ(all[0].wid, onWall);
    EXPECT_TRUE(all[0].onWall);
    EXPECT_TRUE(all[0].home);
    EXPECT_EQ(all[0].reach, 10.0);
    EXPECT_EQ(all[1].realm, 1);
    EXPECT_EQ(all[1].wid, raider);
    EXPECT_EQ(all[1].kind, P::spearman);
    EXPECT_EQ(all[1].tier, 2);
    EXPECT_FALSE(all[1].home);
    EXPECT_TRUE(all[1].thirsty);
    EXPECT_TRUE(all[1].moving);
    EXPECT_EQ(all[1].hurt, 0.0);
}

TEST(ContactDirection, ByTheLargerOffsetBetweenTheHalls) {
    struct Case {
        Tile to;
        const char* phrase;
    };
    const Case cases[] = {
        {{14, 10}, " to the east"}, {{2, 12}, " to the west"},  {{8, 16}, " to the south"},
        {{8, 8}, " to the north"},  {{10, 9}, " to the north"}, {{8, 12}, " to the north"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.description());
        test::TwoRealms pair = test::twoRealms();
        pair.b().state.hall =
            pair.b().placeBuildingUnchecked(BuildingType::storehouse, c.to, true, Facing::south);
        EXPECT_EQ(Frontier::direction(pair.b(), pair.a()), c.phrase);
    }
    test::TwoRealms pair = test::twoRealms();
    pair.b().state.hall = 0;
    EXPECT_EQ(Frontier::direction(pair.b(), pair.a()), "");
    EXPECT_EQ(Frontier::direction(pair.a(), pair.b()), "");
}

TEST(ContactSighting, NotedOnceOnATickOfAHundredWithItsDirection) {
    test::TwoRealms pair = test::twoRealms();
    std::vector<std::uint8_t> mask(pair.a().state.tileCount(), 0);
    mask[static_cast<std::size_t>(pair.a().state.terrain.index({30, 5}))] = 1;
    pair.a().state.foreign = mask;
    pair.b().state.realm->isAI = false; // a person plays B and hears of it
    EXPECT_EQ(meet(pair, 110).metTick, std::nullopt);
    const FrontierState fs = meet(pair, 200);
    EXPECT_EQ(fs.metTick, 200);
    EXPECT_EQ(test::texts(fs.notes),
              std::vector<std::string>{"The land of Fernhollow has been sighted to the east"});
    EXPECT_EQ(fs.mirrored, std::nullopt);
    const std::optional<FrontierState> theirs = pair.a().frontier(1, 0);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(test::texts(theirs->notes),
              std::vector<std::string>{"The land of Oakmere has been sighted to the west"});
    EXPECT_EQ(meet(pair, 300).notes.size(), 1u);
}

TEST(ContactSighting, LandThatAThirdRealmOwnsOrNobodyExploredIsNoSighting) {
    test::TwoRealms pair = test::twoRealms();
    const auto index = static_cast<std::size_t>(pair.a().state.terrain.index({30, 5}));
    std::vector<std::uint8_t> mask(pair.a().state.tileCount(), 0);
    mask[index] = 1;
    pair.a().state.foreign = mask;
    pair.a().state.explored[index] = false;
    FrontierState fs = pair.record();
    pair.a().state.tick = 100;
    Frontier::noteFirstSighting(pair.a(), pair.b(), {}, fs, 100);
    EXPECT_EQ(fs.metTick, std::nullopt);
    pair.a().state.explored[index] = true;
    Frontier::noteFirstSighting(pair.a(), pair.b(), {&pair.b()}, fs, 100); // B stands in for a third realm
    EXPECT_EQ(fs.metTick, std::nullopt);
    Frontier::noteFirstSighting(pair.a(), pair.b(), {}, fs, 100);
    EXPECT_EQ(fs.metTick, 100);
    EXPECT_EQ(test::mirroredTexts(fs),
              std::vector<std::string>{"The land of Oakmere has been sighted to the west"});
}

TEST(ContactSighting, ASeatFrontSightsOnTheWorldsClockThoughItsOwnClockIsAhead) {
    test::TwoRealms pair = test::twoRealms();
    const auto index = static_cast<std::size_t>(pair.a().state.terrain.index({30, 5}));
    std::vector<std::uint8_t> mask(pair.a().state.tileCount(), 0);
    mask[index] = 1;
    pair.a().state.foreign = mask;
    pair.a().state.explored[index] = true;
    FrontierState fs = pair.record();
    pair.a().state.tick = 101; // a seat realm has already stepped when its front meets
    Frontier::noteFirstSighting(pair.a(), pair.b(), {}, fs, 99);
    EXPECT_EQ(fs.metTick, std::nullopt);
    Frontier::noteFirstSighting(pair.a(), pair.b(), {}, fs, 100);
    EXPECT_EQ(fs.metTick, 101);
}

TEST(ContactRaiders, CrossingIsToldOnceAndLeavingOnceThirstySoldiersAreNoRaiders) {
    test::TwoRealms pair = test::twoRealms();
    std::vector<std::int64_t> raiders;
    for (int i = 0; i < 3; ++i)
        raiders.push_back(soldierAt(pair.b(), P::archer, {inA.x, inA.y + 2.0 * i}));
    const std::int64_t thirsty = soldierAt(pair.b(), P::archer, {inA.x - 2.0, inA.y});
    pair.b().state.workers.find(thirsty)->soldier->thirsty = true;
    FrontierState fs = meet(pair, 100);
    EXPECT_EQ(fs.raidersInLand, 3);
    EXPECT_EQ(fs.raidsSeen, 1);
    EXPECT_EQ(test::texts(fs.notes),
              std::vector<std::string>{"Raiders from Fernhollow cross into your land (3)"});
    EXPECT_TRUE(fs.notes[0].alarm);
    EXPECT_EQ(fs.mirrored, std::nullopt); // an AI realm's lines are dropped
    fs = meet(pair, 110);
    EXPECT_EQ(fs.notes.size(), 1u);
    for (const std::int64_t id : raiders)
        pair.b().soldierFalls(id);
    fs = meet(pair, 120);
    EXPECT_EQ(fs.raidersInLand, 0);
    EXPECT_EQ(fs.notes.back().text, "The raiders from Fernhollow have left your land");
    EXPECT_FALSE(fs.notes.back().alarm);
    EXPECT_EQ(meet(pair, 130).notes.size(), 2u);
}

TEST(ContactRaiders, ARaiderFrightensAndCarriesOffOneGoodAtATime) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t shop =
        pair.a().placeBuildingUnchecked(BuildingType::woodcutter, {18, 2}, true, Facing::south);
    test::stockItem(pair.a(), shop, Good::plank, ItemSlot::output);
    test::stockItem(pair.a(), shop, Good::log, ItemSlot::output);
    const std::int64_t settler = test::settler(pair.a());
    pair.a().state.workers.find(settler)->pos = {inA.x + 1.0, inA.y};
    const std::int64_t raider = soldierAt(pair.b(), P::swordsman, inA);
    FrontierState fs = meet(pair, 100);
    const Worker& r = *pair.b().state.workers.find(raider);
    EXPECT_EQ(r.soldier->loot, Good::plank);
    EXPECT_EQ(r.intent, "Carrying off a planks");
    EXPECT_EQ(pair.b().state.counters.goodsPilfered, 1);
    EXPECT_EQ(pair.a().state.counters.goodsLost, 1);
    EXPECT_EQ(pair.a().state.workers.find(settler)->frightUntil, 180);
    EXPECT_EQ(fs.notes[0].text, "Raiders from Fernhollow carried off a planks");
    EXPECT_TRUE(fs.notes[0].alarm);
    fs = meet(pair, 190);
    EXPECT_EQ(pair.a().state.buildings.find(shop)->outputs.size(), 1u);
    EXPECT_EQ(pair.a().state.workers.find(settler)->frightUntil, 270);
}

TEST(ContactRaiders, TheLootIsSetDownAtAFlagOnTheRaidersOwnLand) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t shop =
        pair.a().placeBuildingUnchecked(BuildingType::woodcutter, {18, 2}, true, Facing::south);
    test::stockItem(pair.a(), shop, Good::log, ItemSlot::output);
    const std::int64_t raider = soldierAt(pair.b(), P::swordsman, inA);
    meet(pair, 100);
    ASSERT_EQ(pair.b().state.workers.find(raider)->soldier->loot, Good::log);
    // Home again, by the flag of his hall.
    const Building hall = *pair.b().hall();
    test::standAt(pair.b(), raider, hall.flagTile().center());
    SoldierSystem::update(pair.b(), raider, 0);
    const RoadNode& flag = *pair.b().state.nodes.find(hall.flagNode);
    ASSERT_EQ(flag.items.size(), 1u);
    const Item& log = *pair.b().state.items.find(flag.items[0]);
    EXPECT_EQ(log.good, Good::log);
    EXPECT_EQ(log.history.back().text,
              "Brought back from a raid by " + pair.b().state.workers.find(raider)->name);
    EXPECT_EQ(pair.b().state.workers.find(raider)->soldier->loot, std::nullopt);
}

TEST(ContactRaiders, OwnSoldiersRaidTheOtherLandAndTheFaintHeartedDoNot) {
    for (const bool heart : {true, false}) {
        SCOPED_TRACE(heart);
        test::TwoRealms pair = test::twoRealms();
        const std::int64_t shop =
            pair.b().placeBuildingUnchecked(BuildingType::woodcutter, {30, 2}, true, Facing::south);
        test::stockItem(pair.b(), shop, Good::log, ItemSlot::output);
        const std::int64_t raider = soldierAt(pair.a(), P::swordsman, Tile(30, 3).center());
        if (!heart) pair.a().state.workers.find(raider)->soldier->resolve = 0.0;
        const FrontierState fs = meet(pair, 100);
        EXPECT_EQ(pair.a().state.workers.find(raider)->soldier->loot.has_value(), heart);
        if (heart) {
            EXPECT_EQ(test::texts(fs.notes),
                      std::vector<std::string>{"Your soldiers took a log from Fernhollow"});
            EXPECT_FALSE(fs.notes[0].alarm);
        }
        EXPECT_EQ(fs.raidersInLand, 0); // only B's soldiers count as raiders in A's land
    }
}

TEST(ContactPeace, NoFightNoRaidTheMetersWindDownAndTheRaidersLeave) {
    test::TwoRealms pair = test::twoRealms(true);
    const std::int64_t mine = soldierAt(pair.a(), P::swordsman, inA);
    const std::int64_t theirs = soldierAt(pair.b(), P::swordsman, {inA.x, inA.y + 1.0});
    const std::int64_t shop =
        pair.a().placeBuildingUnchecked(BuildingType::woodcutter, {18, 2}, true, Facing::south);
    test::stockItem(pair.a(), shop, Good::plank, ItemSlot::output);
    FrontierState fs = pair.record();
    fs.rivalSiege = 50;
    fs.raidersInLand = 2;
    pair.setRecord(fs);
    fs = meet(pair, 100);
    EXPECT_EQ(Combat::hp(*pair.a().state.workers.find(mine)), 100);
    EXPECT_EQ(Combat::hp(*pair.b().state.workers.find(theirs)), 100);
    EXPECT_EQ(pair.b().state.workers.find(theirs)->soldier->loot, std::nullopt);
    EXPECT_EQ(fs.rivalSiege, 40);
    EXPECT_EQ(fs.raidersInLand, 0);
    EXPECT_EQ(test::texts(fs.notes),
              std::vector<std::string>{"The raiders from Fernhollow have left your land"});
    pair.a().state.diplomacy->relations[DiplomacyState::key(0, 1)] = DiploRelation{DiploStatus::war, 100, {}};
    fs = meet(pair, 110);
    EXPECT_LT(Combat::hp(*pair.b().state.workers.find(theirs)), 100);
    EXPECT_EQ(fs.raidersInLand, 1);
}

TEST(ContactOutcome, ADecidedMatchHasNoMoreFightsButTowersStillGoBack) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t theirs = soldierAt(pair.b(), P::swordsman, inA);
    soldierAt(pair.a(), P::swordsman, {inA.x, inA.y + 1.0});
    const std::int64_t tower = test::towerAt(pair.b(), {30, 2}, false);
    pair.b().state.buildings.find(tower)->heldByEnemy = true;
    FrontierState fs = pair.record();
    fs.outcome = FrontierOutcome::victory;
    fs.rivalSiege = 50;
    pair.setRecord(fs);
    fs = meet(pair, 100);
    EXPECT_EQ(Combat::hp(*pair.b().state.workers.find(theirs)), 100);
    EXPECT_EQ(fs.rivalSiege, 50);
    EXPECT_EQ(fs.raidersInLand, 1);
    EXPECT_FALSE(pair.b().state.buildings.find(tower)->isHeldByEnemy());
    ASSERT_EQ(fs.notes.size(), 1u); // the tower won back; no crossing line
    EXPECT_EQ(fs.raidsSeen, 0);
}

TEST(ContactDriver, WhoMeetsTheWorld) {
    struct Case {
        const char* name;
        bool isAI;
        std::optional<bool> opponent;
        std::optional<std::int64_t> team;
        bool meets;
    };
    const Case cases[] = {
        {"an AI rival", true, std::nullopt, std::nullopt, true},
        {"a person's opponent", false, true, std::nullopt, true},
        {"a co-op partner", false, std::nullopt, std::nullopt, false},
        {"an AI teammate", true, std::nullopt, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TwoRealms pair = test::twoRealms();
        pair.b().state.realm->isAI = c.isAI;
        pair.b().state.realm->humanOpponent = c.opponent;
        pair.b().state.realm->team = c.team;
        pair.a().state.realm->team = c.team;
        soldierAt(pair.b(), P::archer, inA);
        pair.a().state.tick = 105;
        Frontier::meetAfterStep(pair.a(), 0);
        EXPECT_EQ(pair.record().raidersInLand, 0);
        pair.a().state.tick = 110;
        Frontier::meetAfterStep(pair.a(), 0);
        EXPECT_EQ(pair.record().raidersInLand, c.meets ? 1 : 0);
    }
}

// Oakmere (the world, seat 0) with Fernhollow (seat 1, hall at (38,12), owning the columns from x = 24)
// and Thornwick (seat 2, hall at (24,20), owning nothing), both played by the AI, in the given teams.
test::TwoRealms threeRealms(std::optional<std::int64_t> worldTeam, std::optional<std::int64_t> team1,
                            std::optional<std::int64_t> team2) {
    test::TwoRealms pair = test::twoRealms();
    auto third = test::meadowRealm(test::pairWidth, test::pairHeight, {24, 20}, 11);
    third->state.owned.assign(third->state.tileCount(), false);
    third->state.realm = RealmInfo{"Thornwick", true, RivalDifficulty::bold, std::nullopt, std::nullopt};
    std::vector<std::unique_ptr<Simulation>> rivals;
    for (DeepConstPtr<Simulation>& rival : pair.world->rivals)
        rivals.push_back(rival.release());
    pair.world->rivals.clear();
    rivals.push_back(std::move(third));
    Frontier::attach(pair.a(), std::move(rivals));
    pair.a().state.realm->team = worldTeam;
    pair.b().state.realm->team = team1;
    pair.a().rivals[1]->state.realm->team = team2;
    return pair;
}

TEST(ContactDriver, InCoopEveryHumanSeatMeetsEveryAISeat) {
    // Seat 1 (Fernhollow) is the world's co-op partner; seat 2 (Thornwick) is played by the AI and has
    // a soldier in the partner's land.
    test::TwoRealms pair = threeRealms(std::nullopt, std::nullopt, std::nullopt);
    pair.b().state.realm->isAI = false;
    soldierAt(*pair.a().rivals[1], P::swordsman, Tile(30, 3).center());
    pair.a().state.sharedMatch = SharedMatch{GameRules::skirmish(7, {RivalDifficulty::bold}), 0, 1};
    pair.a().state.tick = 20;
    Frontier::meetSeatFronts(pair.a());
    ASSERT_TRUE(pair.a().state.seatFronts);
    const FrontierState& front = pair.a().state.seatFronts->at("1>2");
    EXPECT_EQ(front.rivalName, "Thornwick");
    EXPECT_EQ(front.difficulty, RivalDifficulty::bold);
    EXPECT_EQ(front.raidersInLand, 1);
    EXPECT_EQ(test::texts(front.notes),
              std::vector<std::string>{"Raiders from Thornwick cross into your land (1)"});
    EXPECT_EQ(front.mirrored, std::nullopt);
    EXPECT_EQ(pair.a().state.seatFronts->size(), 1u);
    // Between contact ticks nothing meets; without a shared match neither.
    pair.a().state.tick = 25;
    Frontier::meetSeatFronts(pair.a());
    pair.a().state.sharedMatch.reset();
    pair.a().state.tick = 30;
    Frontier::meetSeatFronts(pair.a());
    EXPECT_EQ(pair.a().state.seatFronts->at("1>2").notes.size(), 1u);
}

TEST(ContactDriver, TwoAIRealmsMeetWhenEitherActsAgainstTheOther) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> worldTeam, team1, team2;
        bool meets;
    };
    const Case cases[] = {
        // Fernhollow, the world's teammate, acts against Thornwick.
        {"the lower seat against the higher", 1, 1, 2, true},
        // Thornwick, the world's teammate, acts against Fernhollow.
        {"the higher seat against the lower", 3, 2, 3, true},
        {"teammates", 1, 2, 2, false},
        // With no teammate anywhere each AI realm acts against the world alone.
        {"no teams", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TwoRealms pair = threeRealms(c.worldTeam, c.team1, c.team2);
        Simulation& thornwick = *pair.a().rivals[1];
        // A Thornwick swordsman in Fernhollow's land, a Fernhollow swordsman beside him.
        const std::int64_t raider = soldierAt(thornwick, P::swordsman, Tile(30, 3).center());
        soldierAt(pair.b(), P::swordsman, Tile(31, 3).center());
        pair.a().state.tick = 25;
        Frontier::meetRivalFronts(pair.a());
        EXPECT_FALSE(pair.a().state.seatFronts) << "no meeting between contact ticks";
        pair.a().state.tick = 30;
        Frontier::meetRivalFronts(pair.a());
        EXPECT_EQ(Combat::hp(*thornwick.state.workers.find(raider)) < Combat::maxHP(P::swordsman, 0),
                  c.meets);
        ASSERT_EQ(pair.a().state.seatFronts.has_value(), c.meets);
        if (!c.meets) continue;
        EXPECT_EQ(pair.a().state.seatFronts->size(), 1u);
        const FrontierState& front = pair.a().state.seatFronts->at("1>2");
        EXPECT_EQ(front.rivalName, "Thornwick");
        EXPECT_EQ(front.raidersInLand, 1);
        EXPECT_EQ(test::texts(front.notes),
                  std::vector<std::string>{"Raiders from Thornwick cross into your land (1)"});
        EXPECT_EQ(front.mirrored, std::nullopt);
    }
}

TEST(ContactDriver, ADecidedMatchOfTwoAIRealmsIsOverForBoth) {
    test::TwoRealms pair = threeRealms(1, 1, 2);
    FrontierState won = *pair.a().frontier(1, 2);
    won.outcome = FrontierOutcome::victory;
    won.outcomeTick = 10;
    pair.a().state.seatFronts.emplace();
    pair.a().state.seatFronts->emplace("1>2", won);
    ASSERT_FALSE(pair.a().frontier(2, 1)->outcome);
    pair.a().state.tick = 20;
    Frontier::meetRivalFronts(pair.a());
    const FrontierState lost = *pair.a().frontier(2, 1);
    EXPECT_EQ(lost.outcome, FrontierOutcome::defeat);
    EXPECT_EQ(lost.outcomeTick, 10);
    EXPECT_EQ(lost.rivalName, "Fernhollow");
    EXPECT_EQ(pair.a().frontier(1, 2)->outcome, FrontierOutcome::victory);
    EXPECT_EQ(pair.a().matchOutcome(2), FrontierOutcome::defeat);
}

} // namespace
} // namespace om
