// The trade board: why a road cannot be laid from a post now, in the order the checks run and without
// looking for the way; and the rows of the trade panel for own roads, offers and incoming roads.
#include "OstrelCore/Economy/Trade/TradeBoard.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/TradeMatch.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::tradeMatch;

TEST(TradeBoard, BlockerNamesTheFirstRefusal) {
    test::TradeMatch m = tradeMatch(true, true);
    Simulation& w = *m.world;
    Simulation& partner = *w.rivals[0];
    const auto blocker = [&](std::int64_t post, std::int64_t realm) {
        return TradeBoard::blocker(w, post, realm);
    };
    EXPECT_EQ(blocker(m.post, 1), std::nullopt);
    EXPECT_EQ(blocker(m.post, 0), description(TradeError::noPartner));
    EXPECT_EQ(blocker(m.post, 7), description(TradeError::noPartner));
    EXPECT_EQ(blocker(w.state.hall, 1), description(TradeError::notPost));
    w.state.donkeyPool = 0;
    EXPECT_EQ(blocker(m.post, 1), description(TradeError::noDonkey));
    EXPECT_EQ(blocker(w.state.hall, 1), description(TradeError::notPost)) << "the post is checked first";
    w.state.donkeyPool = 1;
    // A person who turned a road down lately is left alone for the quiet time.
    partner.state.trade->offerQuiet = std::map<std::string, std::int64_t>{{"0", partner.state.tick}};
    EXPECT_EQ(blocker(m.post, 1), description(TradeError::declined));
    partner.state.tick += TradeSystem::offerQuietTicks;
    EXPECT_EQ(blocker(m.post, 1), std::nullopt);
    w.declareWar(0, 1);
    EXPECT_EQ(blocker(m.post, 1), description(TradeError::atWar));
    w.makePeace(0, 1);
    partner.state.trade.reset();
    EXPECT_EQ(blocker(m.post, 1), description(TradeError::noPartner));
    w.state.trade.reset();
    EXPECT_EQ(blocker(m.post, 1), description(TradeError::disabled));
}

TEST(TradeBoard, RowsOfOwnRoadsOffersAndIncomingRoads) {
    test::TradeMatch m = tradeMatch(true);
    Simulation& w = *m.world;
    Simulation& person = *w.rivals[0];
    EXPECT_TRUE(TradeBoard::rows(w).empty());
    const auto laid = w.buildTradeRoad(0, m.post, 1, Good::plank, Good::stone);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(laid));
    const std::int64_t id = std::get<std::int64_t>(laid);
    w.state.trade->routes.front().trips = 2;
    w.state.trade->routes.front().history = std::vector<TradeTrip>{
        {w.state.tick, Good::plank, 4, Good::stone, 8}, {w.state.tick, Good::plank, 6, std::nullopt, 0}};

    const std::vector<TradeRoadRow> mine = TradeBoard::rows(w);
    ASSERT_EQ(mine.size(), 1u);
    const TradeRoadRow& own = mine.front();
    EXPECT_EQ(own.kind, TradeRoadRow::Kind::own);
    EXPECT_EQ(own.id, id);
    EXPECT_EQ(own.realm, 1);
    EXPECT_EQ(own.title, "To " + w.realmName(1));
    EXPECT_EQ(own.send, Good::plank);
    EXPECT_EQ(own.receive, Good::stone);
    EXPECT_EQ(own.deal, "Planks for stone");
    EXPECT_EQ(own.rate, "worth 2 : 1");
    EXPECT_EQ(own.status, "Offered \u2014 waiting for an answer");
    EXPECT_EQ(own.trips, 2);
    EXPECT_EQ(own.recent, (std::vector<std::string>{"Gave 6 planks \u00B7 0 s ago",
                                                    "Gave 4 planks, got 8 stone \u00B7 0 s ago"}));
    EXPECT_TRUE(own.atHome);
    EXPECT_FALSE(own.paused);
    EXPECT_EQ(own.post, m.post);
    EXPECT_EQ(own.path, w.tradeRoutes().front().path);

    // The partner sees the same road as an offer, its goods the other way round.
    const std::vector<TradeRoadRow> theirs = TradeBoard::rows(person);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].kind, TradeRoadRow::Kind::offer);
    EXPECT_EQ(theirs[0].title, "Offer from " + person.realmName(0));
    EXPECT_EQ(theirs[0].realm, 0);
    EXPECT_EQ(theirs[0].send, Good::stone);
    EXPECT_EQ(theirs[0].receive, Good::plank);
    EXPECT_EQ(theirs[0].deal, "Stone for planks");
    EXPECT_EQ(theirs[0].rate, "worth 1 : 2");
    EXPECT_EQ(theirs[0].recent.back(), "Gave 8 stone, got 4 planks \u00B7 0 s ago");
    EXPECT_EQ(theirs[0].post, std::nullopt);

    // Accepted, it becomes an incoming road ending at the partner's new post; a gift reads as one.
    const auto post = person.acceptTradeOffer(0, id);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(post));
    w.state.trade->routes.front().take.reset();
    const std::vector<TradeRoadRow> after = TradeBoard::rows(person);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, TradeRoadRow::Kind::incoming);
    EXPECT_EQ(after[0].title, "From " + person.realmName(0));
    EXPECT_EQ(after[0].send, std::nullopt);
    EXPECT_EQ(after[0].deal, "Planks as a gift");
    EXPECT_EQ(after[0].rate, std::nullopt);
    EXPECT_EQ(after[0].post, std::get<std::int64_t>(post));
    EXPECT_EQ(TradeBoard::rows(w).front().deal, "Planks as a gift");
}

} // namespace
} // namespace om
