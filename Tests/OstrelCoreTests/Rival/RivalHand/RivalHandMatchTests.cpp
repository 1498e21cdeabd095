// The rival hand in a match of two realms: diplomacy with the enemy through the match's own relations,
// soldiers posted to towers, and the enemy towers it knows with the reason they cannot be taken yet.
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

// The world (hall at (8, 8)) and one rival (hall at (24, 30)) on 32 × 40 meadows.
struct TwoRealms {
    std::unique_ptr<Simulation> world = test::flatMeadowRealm(32, 40, {8, 8}, 3);

    TwoRealms() {
        std::vector<std::unique_ptr<Simulation>> rivals;
        rivals.push_back(test::flatMeadowRealm(32, 40, {24, 30}, 4));
        Frontier::attach(*world, std::move(rivals));
    }
    Simulation& rival() { return *world->rivals.front(); }
    // The rival's hand against the world.
    RivalHand hand() { return RivalHand(rival(), *world); }
};

TEST(RivalHandMatch, DiplomacyRunsThroughTheMatchsRelationsWithTheirRefusals) {
    TwoRealms m;
    RivalHand hand = m.hand();
    EXPECT_FALSE(hand.diplomacyEnabled());
    EXPECT_EQ(hand.relation(), DiploStatus::war) << "without diplomacy the two are at war";
    EXPECT_FALSE(hand.atPeace());
    EXPECT_EQ(hand.signTreaty(), "Relations between realms are off in this game");
    EXPECT_EQ(hand.relation(), DiploStatus::war);

    m.world->state.diplomacy = DiplomacyState{};
    m.world->state.tick = 700;
    EXPECT_EQ(hand.relation(), DiploStatus::peace) << "nothing stored is peace";
    EXPECT_EQ(hand.relationSinceTick(), 0);
    EXPECT_TRUE(hand.atPeace());

    EXPECT_EQ(hand.declareWar(), std::nullopt);
    EXPECT_EQ(hand.relation(), DiploStatus::war);
    EXPECT_EQ(hand.relationSinceTick(), 700);
    EXPECT_FALSE(hand.atPeace());
    EXPECT_TRUE(hand.tradePartners().empty()) << "no trade at war";

    EXPECT_EQ(hand.signTreaty(), std::nullopt);
    const std::optional<DiploRelation> treaty = m.world->diploRelation(0, 1);
    ASSERT_TRUE(treaty);
    EXPECT_EQ(treaty->status, DiploStatus::treaty);
    EXPECT_EQ(treaty->expiresTick, 700 + DiplomacyState::treatyTicks);
    EXPECT_EQ(hand.makePeace(), std::nullopt);
    EXPECT_EQ(hand.relation(), DiploStatus::peace);
}

TEST(RivalHandMatch, SoldiersArePostedToTowersButNotToOtherBuildings) {
    TwoRealms m;
    Simulation& r = m.rival();
    const std::int64_t tower =
        r.placeBuildingUnchecked(BuildingType::watchtower, {20, 20}, true, Facing::south);
    const std::int64_t mill = r.placeBuildingUnchecked(BuildingType::sawmill, {12, 30}, true, Facing::south);
    const std::int64_t archer = r.debugSpawnSoldier(Profession::archer, {20, 24}, 0);
    const std::int64_t swordsman = r.debugSpawnSoldier(Profession::swordsman, {21, 24}, 0);
    RivalHand hand = m.hand();

    hand.post({archer, swordsman}, mill);
    EXPECT_TRUE(hand.posted(mill).empty());
    EXPECT_FALSE(r.state.workers.find(archer)->soldier->tower);

    hand.post({archer, swordsman}, tower);
    EXPECT_EQ(hand.posted(tower), (std::vector<std::int64_t>{archer})) << "only archers climb a tower";
    EXPECT_EQ(r.state.workers.find(archer)->soldier->tower, tower);
    EXPECT_TRUE(hand.posted(4242).empty());
}

TEST(RivalHandMatch, EnemyTowersAreThoseItHasSeenAndTheyAreTakenOnlyFromTheirFoot) {
    TwoRealms m;
    Simulation& r = m.rival();
    const Tile at{10, 12};
    const std::int64_t tower =
        m.world->placeBuildingUnchecked(BuildingType::watchtower, at, true, Facing::south);
    r.state.foreign = std::vector<std::uint8_t>(r.state.tileCount(), 0);
    RivalHand hand = m.hand();
    EXPECT_TRUE(hand.knownEnemyTowers().empty()) << "the tower is not known as a structure";

    (*r.state.foreign)[static_cast<std::size_t>(r.state.terrain.index(at))] = 3;
    EXPECT_EQ(hand.knownEnemyTowers(), (std::vector<std::pair<std::int64_t, Tile>>{{tower, at}}));

    const std::optional<std::string> blocker = hand.occupyBlocker(tower);
    ASSERT_TRUE(blocker);
    EXPECT_TRUE(blocker->starts_with("Secure the ")) << *blocker;
    r.debugSpawnSoldier(Profession::archer, at + Tile{0, 1}, 0);
    EXPECT_EQ(hand.occupyBlocker(tower), std::nullopt) << "an own soldier stands at its foot";
    EXPECT_EQ(hand.occupyBlocker(4242), "That is not an enemy Lookout Tower");

    m.world->state.diplomacy = DiplomacyState{};
    EXPECT_TRUE(hand.occupyBlocker(tower)->starts_with("Your realm is not at war"))
        << *hand.occupyBlocker(tower);
}

TEST(RivalHandMatch, ATradePostIsRaisedOnTheBorderTowardThePartner) {
    TwoRealms m;
    // Each realm keeps only the land within 6 of its hall, and both trade.
    for (Simulation* realm : {m.world.get(), &m.rival()}) {
        const Tile hall = realm->hall()->tile;
        for (std::size_t i = 0; i < realm->state.tileCount(); ++i)
            realm->state.owned[i] =
                realm->state.terrain.tile(static_cast<std::int64_t>(i)).hexDistance(hall) <= 6;
        realm->state.trade = TradeState{};
    }
    RivalHand hand(*m.world, m.rival());
    const std::optional<Tile> target = hand.tradeTarget(1);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->hexDistance(m.rival().hall()->tile), 6);

    const std::optional<std::int64_t> post = hand.buildTradePost(*target, 1);
    ASSERT_TRUE(post);
    const Building& b = *m.world->state.buildings.find(*post);
    EXPECT_EQ(b.type, BuildingType::tradePost);
    EXPECT_TRUE(m.world->isTradeFlag(b.flagNode));
    EXPECT_EQ(b.flagTile().hexDistance(m.world->hall()->tile), 6) << "the flag stands on the border";
    EXPECT_EQ(std::get<TradeError>(hand.buildTradeRoad(*post, 1, Good::log, std::nullopt)),
              TradeError::notPost)
        << "the post is still a construction site";
    EXPECT_EQ(hand.buildTradePost(*target, 0), std::nullopt) << "a realm does not trade with itself";
}

} // namespace
} // namespace om
