// Trade roads between two realms: the refusals in their order, a road laid between two posts, a rider
// carrying goods both ways at their worth with the goods' books balanced, and the offers a person answers.
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/TradeMatch.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace om {
namespace {

using test::tradeMatch;
using test::TradeMatch;

TEST(TradeRoads, RefusalsInTheirOrder) {
    TradeMatch m = tradeMatch(false, true);
    Simulation& w = *m.world;
    const auto lay = [&](std::int64_t from, std::int64_t post, std::int64_t to) {
        const auto laid = TradeSystem::layRoad(w.realmsBySeat(), from, post, to, Good::plank, Good::stone);
        return std::holds_alternative<TradeError>(laid) ? std::optional(std::get<TradeError>(laid))
                                                        : std::nullopt;
    };
    EXPECT_EQ(lay(0, m.post, 0), TradeError::noPartner);
    EXPECT_EQ(lay(0, m.post, 5), TradeError::noPartner);
    w.declareWar(0, 1);
    EXPECT_EQ(lay(0, m.post, 1), TradeError::atWar);
    w.makePeace(0, 1);
    EXPECT_EQ(lay(0, w.state.hall, 1), TradeError::notPost);
    w.state.donkeyPool = 0;
    EXPECT_EQ(lay(0, m.post, 1), TradeError::noDonkey);
    w.state.donkeyPool = 1;
    w.rivals[0]->state.trade.reset();
    EXPECT_EQ(lay(0, m.post, 1), TradeError::noPartner);
    w.state.trade.reset();
    EXPECT_EQ(lay(0, m.post, 1), TradeError::disabled);
    EXPECT_EQ(description(TradeError::tooLong),
              "That realm's border is more than 120 tiles of open land away");
}

TEST(TradeRoads, GoodsCarriedBothWaysAtTheirWorth) {
    TradeMatch m = tradeMatch();
    Simulation& w = *m.world;
    Simulation& partner = *w.rivals[0];
    const auto laid = w.buildTradeRoad(0, m.post, 1, Good::plank, Good::stone);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(laid)) << description(std::get<TradeError>(laid));
    ASSERT_EQ(w.tradeRoutes().size(), 1u);
    const TradeRoute road = w.tradeRoutes().front();
    EXPECT_EQ(w.state.donkeyPool, 0);
    EXPECT_FALSE(road.offer); // an AI realm does not need to agree
    ASSERT_TRUE(road.partnerPost);
    EXPECT_TRUE(partner.isTradeFlag(road.partnerFlag));
    EXPECT_EQ(partner.state.trade->wants.at(std::to_string(*road.partnerPost)), Good::stone);
    EXPECT_EQ(w.state.trade->wants.at(std::to_string(m.post)), Good::plank);
    EXPECT_LE(road.path.size(), 121u);
    EXPECT_TRUE(partner.isOwned(road.path.back()));
    EXPECT_EQ(partner.incomingTradeRoads().size(), 1u);

    test::finishBuilding(partner, *road.partnerPost);
    test::stockInputs(partner, *road.partnerPost, Good::stone, 6);
    test::stockInputs(w, m.post, Good::plank, 6);
    // The partner's AI answers the road on its turns: it pays in stone only while it wants planks and
    // has stone to spare. Its hall gives up its planks and gets stone to spare.
    const std::vector<std::int64_t> held = partner.state.buildings.find(partner.state.hall)->storage;
    for (const std::int64_t id : held)
        if (partner.state.items.find(id)->good == Good::plank) partner.consumeItem(id, "used up");
    ASSERT_LT(RivalHand(partner, w).tradeBalance()[Good::plank], 0);
    for (int k = 0; k < 30; ++k) {
        const std::int64_t id = partner.createItem(
            Good::stone, std::nullopt, ItemLocation::building(partner.state.hall, ItemSlot::storage),
            ItemSource::debug);
        partner.state.buildings.modify(partner.state.hall, [&](Building& b) { b.storage.push_back(id); });
    }
    w.step();
    EXPECT_EQ(w.tradeRoutes().front().phase, TradeRoute::Phase::outbound);
    EXPECT_EQ(w.tradeStatus(w.tradeRoutes().front()), "Riding out (6 planks)");

    const auto trips = [&] { return w.tradeRoutes().front().trips; };
    for (int t = 0; t < 4000 && trips() == 0; ++t)
        w.step();
    ASSERT_EQ(trips(), 1);
    const TradeRoute done = w.tradeRoutes().front();
    ASSERT_TRUE(done.history);
    // Six planks worth 12 buy six stones worth 6, paid with three planks; three planks come home.
    const TradeTrip trip = done.history->front();
    EXPECT_EQ(trip.gave, Good::plank);
    EXPECT_EQ(trip.paid, 3);
    EXPECT_EQ(trip.got, Good::stone);
    EXPECT_EQ(trip.received, 6);
    const auto traded = [](const Simulation& sim, Good good) {
        std::int64_t n = 0;
        for (const ItemLedger::Entry& e : sim.ledger->entries)
            if (e.source == ItemSource::trade && e.good == good) n += 1;
        return n;
    };
    EXPECT_EQ(traded(w, Good::stone), 6);
    EXPECT_EQ(traded(w, Good::plank), 3);
    EXPECT_EQ(traded(partner, Good::plank), 3);
    for (const Simulation* realm : {&w, &partner})
        for (const auto& [good, books] : realm->ledger->audit(*realm))
            EXPECT_EQ(books.created - books.consumed, books.live) << name(good);

    // Closing: the rider is home, so the donkey goes back at once.
    w.stopTradeRoute(done.id);
    w.step();
    EXPECT_TRUE(w.tradeRoutes().empty());
    EXPECT_EQ(w.state.donkeyPool, 1);
}

TEST(TradeRoads, APersonAnswersAnOffer) {
    TradeMatch m = tradeMatch(true);
    Simulation& w = *m.world;
    Simulation& person = *w.rivals[0];
    const auto laid = w.buildTradeRoad(0, m.post, 1, Good::plank, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(laid));
    const std::int64_t id = std::get<std::int64_t>(laid);
    EXPECT_TRUE(w.tradeRoutes().front().offer);
    EXPECT_EQ(w.tradeStatus(w.tradeRoutes().front()), "Offered — waiting for an answer");
    ASSERT_EQ(person.tradeOffers().size(), 1u);
    EXPECT_FALSE(person.declineTradeOffer(0, id + 1));
    EXPECT_TRUE(person.declineTradeOffer(0, id));
    EXPECT_TRUE(person.tradeOffers().empty());
    EXPECT_EQ(std::get<TradeError>(person.acceptTradeOffer(0, id)), TradeError::noOffer);
    // Turned down lately: the next road waits for the quiet time to pass.
    w.step();
    const auto again = w.buildTradeRoad(0, m.post, 1, Good::plank, std::nullopt);
    EXPECT_EQ(std::get<TradeError>(again), TradeError::declined);
}

TEST(TradeRoads, AnAcceptedOfferRaisesThePost) {
    TradeMatch m = tradeMatch(true);
    Simulation& w = *m.world;
    Simulation& person = *w.rivals[0];
    const auto laid = w.buildTradeRoad(0, m.post, 1, Good::plank, Good::stone);
    const std::int64_t id = std::get<std::int64_t>(laid);
    const auto post = person.acceptTradeOffer(0, id);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(post));
    EXPECT_EQ(person.state.buildings.find(std::get<std::int64_t>(post))->type, BuildingType::tradePost);
    EXPECT_FALSE(w.tradeRoutes().front().offer);
    EXPECT_EQ(w.setTradeGoods(id, Good::stone, Good::stone), "Send and bring back different goods");
    EXPECT_EQ(w.setTradeGoods(id + 9, Good::log, std::nullopt), "There is no such trade road");
    EXPECT_EQ(w.pauseTradeRoute(id, true), std::nullopt);
    EXPECT_EQ(w.tradeStatus(w.tradeRoutes().front()), "Paused — the rider waits at the post with the donkey");
    w.stopTradeRoute(id);
    EXPECT_EQ(w.tradeStatus(w.tradeRoutes().front()), "Closing — the donkey goes back to the stalls")
        << "a paused road that is stopping reads as closing";
}

TEST(TradeRoads, PreviewLeavesTheMatchAsItWas) {
    TradeMatch m = tradeMatch();
    Simulation& w = *m.world;
    const std::string before = w.canonicalState();
    const auto path = w.previewTradeRoad(0, m.post, 1);
    ASSERT_TRUE(std::holds_alternative<std::vector<Tile>>(path));
    EXPECT_FALSE(std::get<std::vector<Tile>>(path).empty());
    EXPECT_EQ(std::get<TradeError>(w.previewTradeRoad(0, w.state.hall, 1)), TradeError::notPost);
    EXPECT_EQ(w.canonicalState(), before);
}

TEST(TradeRoads, OrdersRunThroughTheDispatcher) {
    TradeMatch m = tradeMatch(false, true);
    Simulation& w = *m.world;
    using Outcome = PlayerCommand::Outcome;
    const auto run = [&](PlayerCommand::Order order) { return PlayerCommand{std::move(order)}.run(0, w); };
    EXPECT_EQ(run(Orders::TradeFlag{w.hall()->tile}), Outcome("Something is already here", false));
    const Outcome laid = run(Orders::TradeRoad{m.post, 1, Good::plank, Good::stone});
    EXPECT_EQ(laid, Outcome("Trade road laid — a rider on a donkey waits for goods at the post", true));
    const std::int64_t id = w.tradeRoutes().front().id;
    EXPECT_EQ(run(Orders::TradeGoods{id, Good::log, Good::fish}),
              Outcome("From the next trip: Logs for fish", true));
    EXPECT_EQ(run(Orders::PauseTradeRoute{id, true}),
              Outcome("Trade road paused — the rider waits at the post", true));
    EXPECT_EQ(run(Orders::DeclineTrade{1, 1}), Outcome("That trade offer is no longer open", false));
    EXPECT_EQ(run(Orders::Relation{1, DiploStatus::treaty}), Outcome(std::nullopt, true));
    EXPECT_EQ(w.diploRelation(0, 1)->expiresTick, DiplomacyState::treatyTicks);
    EXPECT_EQ(run(Orders::Relation{0, DiploStatus::war}), Outcome("There is no such pair of realms", false));
}

TEST(TradeRoads, WorthAndReserves) {
    struct Row {
        Good good;
        std::int64_t worth, reserve;
    };
    const Row rows[] = {{Good::log, 1, 6},   {Good::plank, 2, 12},  {Good::tools, 3, 2},
                        {Good::spear, 4, 0}, {Good::coin, 6, 0},    {Good::water, 1, 0},
                        {Good::bread, 2, 8}, {Good::cleaver, 3, 0}, {Good::crossbow, 6, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(TradeSystem::worth(r.good), r.worth) << name(r.good);
        EXPECT_EQ(TradeSystem::reserve(r.good), r.reserve) << name(r.good);
    }
}

} // namespace
} // namespace om
