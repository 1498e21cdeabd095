// The trade post's card in the inspector (its section, riders, steppers, blocker, preview and laying a
// road) and the side column's trade roads card (own roads, offers and incoming roads with their deals,
// steppers and buttons), with the commands their buttons send.
#include "OstrelCore/Economy/Trade/TradeBoard.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/TradeMatch.hpp"

#include "OstrelGameTests/UI/DrawnText.hpp"
#include "OstrelGameTests/UI/PanelHarness.hpp"

namespace om {
namespace {

using testing::inkOf;
using testing::PanelHarness;

constexpr std::uint32_t tradeMuted = 0x6B5745, tradeAmber = 0xC78521;

struct TradeHarness {
    std::int64_t post;
    PanelHarness h;
    Canvas probe = Canvas::recording(1280, 720);
    HUDKit fonts{h.s(), probe};

    explicit TradeHarness(test::TradeMatch m = test::tradeMatch())
        : post(m.post), h(std::shared_ptr<Simulation>(std::move(m.world))) {}

    int card() {
        return h.paintOnly([this](HUD& hud) {
            int y = 0;
            hud.routes().trade(post, 0, y, hud.kit().s(306));
            return y;
        });
    }
    int panel() {
        return h.paintOnly([](HUD& hud) { return hud.routes().tradePanel(0, 0, hud.kit().s(306)); });
    }
    std::string json(PlayerCommand::Order order) { return PlayerCommand(std::move(order)).text(); }
};

TEST(TradePostCard, ClosedIsOneLinkAndOpenShowsTheRoadControls) {
    TradeHarness t;
    const int height = t.card();
    EXPECT_EQ(t.h.lines, std::vector<std::string>{"> Trade roads"});
    ASSERT_TRUE(t.h.find("section-trade-roads"));
    EXPECT_EQ(height, t.h.find("section-trade-roads")->rect.h + t.fonts.s(2));
    EXPECT_EQ(inkOf(t.h.drawn, "> Trade roads", t.fonts.metrics().small), 0xB5523Bu);
    ASSERT_TRUE(t.h.run("section-trade-roads"));
    t.card();
    EXPECT_TRUE(t.h.shows("v Trade roads"));
    for (const char* record :
         {"open-trade-roads", "trade-partner-previous", "trade-partner-next", "trade-send-previous",
          "trade-send-next", "trade-take-previous", "trade-take-next", "preview-trade-road"})
        EXPECT_TRUE(t.h.has(record)) << record;
    EXPECT_TRUE(t.h.shows("Lay trade road"));
    EXPECT_FALSE(t.h.has("lay-trade-road")) << "no preview held yet";
    ASSERT_TRUE(t.h.run("open-trade-roads"));
    EXPECT_TRUE(t.h.s().ui().panels().showTrade);
    // The inspector draws it for a finished post.
    t.h.paintOnly([&](HUD& hud) { return hud.inspector().controls(EntityRef::building(t.post), 0, 0, 330); });
    EXPECT_TRUE(t.h.shows("v Trade roads"));
}

TEST(TradePostCard, GoodsSteppersWrapAround) {
    TradeHarness t;
    GameSession& s = t.h.s();
    s.ui().cards().toggle(CardSection::tradeRoads);
    const Good last = allCases<Good>().back();
    const struct {
        Good give;
        std::optional<Good> take;
        const char* record;
        Good giveAfter;
        std::optional<Good> takeAfter;
    } steps[] = {
        {Good::log, std::nullopt, "trade-send-previous", last, std::nullopt},
        {last, std::nullopt, "trade-send-next", Good::log, std::nullopt},
        {Good::plank, std::nullopt, "trade-take-next", Good::plank, Good::log},
        {Good::plank, std::nullopt, "trade-take-previous", Good::plank, last},
        {Good::plank, last, "trade-take-next", Good::plank, std::nullopt},
        {Good::plank, Good::log, "trade-take-previous", Good::plank, std::nullopt},
    };
    for (const auto& c : steps) {
        s.ui().cards().tradeGive = c.give;
        s.ui().cards().tradeTake = c.take;
        t.card();
        ASSERT_TRUE(t.h.run(c.record)) << c.record;
        EXPECT_EQ(s.ui().cards().tradeGive, c.giveAfter) << c.record;
        EXPECT_EQ(s.ui().cards().tradeTake, c.takeAfter) << c.record;
    }
    EXPECT_TRUE(t.h.takeSent().empty());
    s.ui().cards().tradeTake.reset();
    t.card();
    EXPECT_TRUE(inkOf(t.h.drawn, "Nothing", t.fonts.metrics().small));
}

TEST(TradePostCard, PartnerStepperWrapsAndClearsThePreview) {
    test::MeadowMatchRules rules;
    rules.trade = true;
    rules.width = 64;
    auto world = test::meadowMatch(rules, {test::MeadowSeat{{34, 16}}, test::MeadowSeat{{54, 16}}});
    test::TradeMatch m;
    m.post = test::borderPost(*world, world->rivals[0]->hall()->tile);
    m.world = std::move(world);
    TradeHarness t(std::move(m));
    GameSession& s = t.h.s();
    s.ui().cards().toggle(CardSection::tradeRoads);
    const auto partners = t.h.realm().tradePartners(0);
    ASSERT_EQ(partners.size(), 2u);
    s.ui().cards().tradePartner = 1;
    s.ui().cards().tradePreview = {Tile{1, 1}, Tile{2, 1}};
    t.card();
    EXPECT_TRUE(inkOf(t.h.drawn, partners[1].second, t.fonts.metrics().small));
    ASSERT_TRUE(t.h.run("trade-partner-next"));
    EXPECT_EQ(s.ui().cards().tradePartner, 0);
    EXPECT_TRUE(s.ui().cards().tradePreview.empty());
    // Pointing past a shrunken list shows the last partner; stepping back from it gives the one before.
    s.ui().cards().tradePartner = 5;
    t.card();
    EXPECT_TRUE(inkOf(t.h.drawn, partners[1].second, t.fonts.metrics().small));
    ASSERT_TRUE(t.h.run("trade-partner-previous"));
    EXPECT_EQ(s.ui().cards().tradePartner, 0);
    // Changing goods keeps the preview.
    s.ui().cards().tradePreview = {Tile{1, 1}};
    t.card();
    t.h.run("trade-send-next");
    EXPECT_FALSE(s.ui().cards().tradePreview.empty());
}

TEST(TradePostCard, BlockersDisableThePreview) {
    const struct {
        const char* name;
        std::function<void(Simulation&)> make;
        TradeError error;
    } cases[] = {
        {"no donkey", [](Simulation& w) { w.state.donkeyPool = 0; }, TradeError::noDonkey},
        {"war", [](Simulation& w) { w.declareWar(0, 1); }, TradeError::atWar},
    };
    for (const auto& c : cases) {
        TradeHarness t(test::tradeMatch(false, true));
        t.h.s().ui().cards().toggle(CardSection::tradeRoads);
        c.make(t.h.realm());
        t.card();
        const std::string text = description(c.error);
        EXPECT_TRUE(t.h.shows(text)) << c.name;
        EXPECT_EQ(inkOf(t.h.drawn, t.fonts.wrap(text, t.fonts.s(306), t.fonts.metrics().tiny).front(),
                        t.fonts.metrics().tiny),
                  tradeAmber)
            << c.name;
        EXPECT_TRUE(t.h.shows("Preview trade road")) << c.name;
        EXPECT_FALSE(t.h.has("preview-trade-road")) << c.name;
    }
    // Without a partner realm the steppers, blocker and road buttons give way to one line.
    TradeHarness alone;
    alone.h.s().ui().cards().toggle(CardSection::tradeRoads);
    alone.h.realm().rivals[0]->state.trade.reset();
    alone.card();
    EXPECT_TRUE(inkOf(alone.h.drawn, "No neighbour to trade with", alone.fonts.metrics().tiny));
    EXPECT_FALSE(alone.h.has("trade-partner-next"));
    EXPECT_FALSE(alone.h.shows("Preview trade road"));
    EXPECT_TRUE(alone.h.has("open-trade-roads"));
}

TEST(TradePostCard, PreviewLayAndCloseARoad) {
    TradeHarness t;
    GameSession& s = t.h.s();
    Simulation& w = t.h.realm();
    s.ui().cards().toggle(CardSection::tradeRoads);
    s.ui().cards().tradeTake = Good::stone;
    t.card();
    ASSERT_TRUE(t.h.run("preview-trade-road"));
    ASSERT_FALSE(s.ui().cards().tradePreview.empty());
    EXPECT_EQ(s.ui().cards().tradePreviewPost, t.post);
    EXPECT_TRUE(t.h.takeSent().empty());
    t.card();
    const std::string tiles =
        std::to_string(s.ui().cards().tradePreview.size() - 1) + " tiles \u00B7 preview on explored land";
    EXPECT_EQ(inkOf(t.h.drawn, tiles, t.fonts.metrics().tiny), tradeMuted);
    ASSERT_TRUE(t.h.run("lay-trade-road"));
    EXPECT_EQ(t.h.takeSent(),
              std::vector<std::string>{t.json(Orders::TradeRoad{t.post, 1, Good::plank, Good::stone})});
    EXPECT_EQ(*s.ui().toast().message, "Trade road laid - a rider on a donkey waits for goods at the post");
    EXPECT_TRUE(s.ui().cards().tradePreview.empty()) << "a road laid clears the preview";
    ASSERT_EQ(w.tradeRoutes().size(), 1u);
    const std::int64_t road = w.tradeRoutes().front().id;

    // Its rider is listed with a Close button, which sends the stop.
    t.card();
    EXPECT_TRUE(inkOf(t.h.drawn, "Rider #" + std::to_string(road) + ":", t.fonts.metrics().tiny));
    ASSERT_TRUE(t.h.run("stop-trade-road-" + std::to_string(road)));
    EXPECT_EQ(t.h.takeSent(), std::vector<std::string>{t.json(Orders::StopTradeRoute{road})});
    t.card();
    EXPECT_FALSE(t.h.has("stop-trade-road-" + std::to_string(road))) << "a closing road has no Close button";
    EXPECT_TRUE(inkOf(t.h.drawn, "Rider #" + std::to_string(road) + ": Closing", t.fonts.metrics().tiny));

    // A held preview of 9 tiles, even one made elsewhere, reads 8 and enables laying; a refused road
    // keeps it, and a preview that fails clears it and says why.
    s.ui().cards().tradePreview.assign(9, Tile{3, 3});
    t.card();
    EXPECT_TRUE(inkOf(t.h.drawn, "8 tiles \u00B7 preview on explored land", t.fonts.metrics().tiny));
    ASSERT_TRUE(t.h.run("lay-trade-road"));
    EXPECT_FALSE(s.ui().cards().tradePreview.empty());
    EXPECT_EQ(*s.ui().toast().message,
              "No donkey in the stalls for the rider - raise donkeys at a Donkey Farm");
    w.state.donkeyPool = 1;
    t.card();
    w.state.buildings.modify(t.post, [](Building& b) { b.construction = ConstructionState{}; });
    ASSERT_TRUE(t.h.run("preview-trade-road"));
    EXPECT_TRUE(s.ui().cards().tradePreview.empty());
    EXPECT_EQ(*s.ui().toast().message, "Lay trade roads from a finished Trade Post");
}

TEST(TradePanel, EmptyBoardAndHide) {
    TradeHarness t;
    t.h.s().ui().panels().showTrade = true;
    const int height = t.panel();
    EXPECT_EQ(t.h.lines, (std::vector<std::string>{"Hide", "Trade roads", std::string(TradeBoard::empty)}));
    EXPECT_TRUE(inkOf(t.h.drawn,
                      t.fonts.wrap(TradeBoard::hint, t.fonts.s(306), t.fonts.metrics().tiny).back(),
                      t.fonts.metrics().tiny));
    EXPECT_GT(height, t.fonts.metrics().title.lineHeight);
    ASSERT_TRUE(t.h.find("hide-trade-roads"));
    EXPECT_EQ(t.h.find("hide-trade-roads")->help, "Hide trade roads");
    ASSERT_TRUE(t.h.run("hide-trade-roads"));
    EXPECT_FALSE(t.h.s().ui().panels().showTrade);
    // The side column shows it while wanted and the match has trade.
    t.h.s().ui().panels().showTrade = true;
    t.h.paint();
    EXPECT_TRUE(t.h.shows(std::string(TradeBoard::empty)));
    t.h.realm().state.trade.reset();
    t.h.paint();
    EXPECT_FALSE(t.h.shows(std::string(TradeBoard::empty)));
}

TEST(TradePanel, OwnRoadRowStepsGoodsAndSendsItsOrders) {
    TradeHarness t;
    Simulation& w = t.h.realm();
    ASSERT_TRUE(
        std::holds_alternative<std::int64_t>(w.buildTradeRoad(0, t.post, 1, Good::plank, Good::stone)));
    TradeRoute& road = w.state.trade->routes.front();
    const std::int64_t id = road.id;
    const std::string n = "-" + std::to_string(id);
    t.panel();
    const TradeRoadRow row = TradeBoard::rows(w).front();
    for (const std::string& text : {row.title, row.deal, row.status, std::string("Fair rate: worth 2 : 1")})
        EXPECT_TRUE(t.h.shows(text)) << text;
    EXPECT_TRUE(inkOf(t.h.drawn, "0 trips", t.fonts.metrics().tiny));
    EXPECT_EQ(inkOf(t.h.drawn, row.status, t.fonts.metrics().tiny), tradeMuted);
    const Good afterPlank = allCases<Good>()[enumIndex(Good::plank) + 1];
    const Good beforeStone = allCases<Good>()[enumIndex(Good::stone) - 1];
    const struct {
        std::string record;
        std::string sends;
    } buttons[] = {
        {"trade-send-next" + n, t.json(Orders::TradeGoods{id, afterPlank, Good::stone})},
        {"trade-take-previous" + n, t.json(Orders::TradeGoods{id, Good::plank, beforeStone})},
        {"pause-trade-road" + n, t.json(Orders::PauseTradeRoute{id, true})},
        {"stop-trade-road" + n, t.json(Orders::StopTradeRoute{id})},
    };
    for (const auto& b : buttons) {
        t.panel();
        ASSERT_TRUE(t.h.run(b.record)) << b.record;
        EXPECT_EQ(t.h.takeSent(), std::vector<std::string>{b.sends}) << b.record;
    }
    // From the last good "Bring back" steps on to nothing, and from nothing to the first good.
    w.state.trade->routes.front().stopping = false;
    w.state.trade->routes.front().take = allCases<Good>().back();
    t.panel();
    ASSERT_TRUE(t.h.run("trade-take-next" + n));
    EXPECT_EQ(t.h.takeSent(),
              std::vector<std::string>{t.json(Orders::TradeGoods{id, Good::plank, std::nullopt})});
    w.state.trade->routes.front().take.reset();
    t.panel();
    EXPECT_TRUE(inkOf(t.h.drawn, "Nothing", t.fonts.metrics().small));
    ASSERT_TRUE(t.h.run("trade-take-next" + n));
    EXPECT_EQ(t.h.takeSent(),
              std::vector<std::string>{t.json(Orders::TradeGoods{id, Good::plank, Good::log})});
    ASSERT_TRUE(t.h.run("trade-send-previous" + n));
    EXPECT_EQ(t.h.takeSent(),
              std::vector<std::string>{t.json(Orders::TradeGoods{id, Good::log, std::nullopt})});

    // Paused: "Resume" sends false. Rider away: no goods rows. "Show" previews the road from its post.
    w.state.trade->routes.front().paused = true;
    w.state.trade->routes.front().phase = TradeRoute::Phase::outbound;
    w.state.trade->routes.front().trips = 1;
    t.panel();
    EXPECT_FALSE(t.h.has("trade-send-next" + n));
    EXPECT_FALSE(t.h.shows("Pause"));
    EXPECT_TRUE(inkOf(t.h.drawn, "1 trip", t.fonts.metrics().tiny));
    EXPECT_TRUE(t.h.shows("Resume"));
    ASSERT_TRUE(t.h.run("pause-trade-road" + n));
    EXPECT_EQ(t.h.takeSent(), std::vector<std::string>{t.json(Orders::PauseTradeRoute{id, false})});
    ASSERT_TRUE(t.h.run("show-trade-road" + n));
    EXPECT_EQ(t.h.s().tools().picks().selection(), EntityRef::building(t.post));
    EXPECT_EQ(t.h.s().ui().cards().tradePreview, w.tradeRoutes().front().path);
    EXPECT_EQ(t.h.s().ui().cards().tradePreviewPost, t.post);
}

// A match in which the person's realm has offered the player's a road (stone for planks); the offer's id.
std::int64_t offerFromThePerson(TradeHarness& t) {
    Simulation& w = t.h.realm();
    Simulation& person = *w.rivals[0];
    const std::int64_t theirPost = test::borderPost(person, w.hall()->tile);
    person.state.donkeyPool = 1;
    const auto laid = person.buildTradeRoad(1, theirPost, 0, Good::stone, Good::plank);
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(laid));
    return std::get<std::int64_t>(laid);
}

TEST(TradePanel, OfferThenIncomingRoadAndRecentTrips) {
    TradeHarness t(test::tradeMatch(true));
    Simulation& w = t.h.realm();
    const std::int64_t id = offerFromThePerson(t);
    TradeRoute& road = w.rivals[0]->state.trade->routes.front();
    road.trips = 12;
    road.history = std::vector<TradeTrip>{};
    for (std::int64_t k = 1; k <= 5; ++k)
        road.history->push_back({w.state.tick, Good::stone, k, Good::plank, k});
    t.panel();
    const TradeRoadRow row = TradeBoard::rows(w).front();
    EXPECT_EQ(row.kind, TradeRoadRow::Kind::offer);
    EXPECT_TRUE(t.h.shows(row.title));
    EXPECT_EQ(inkOf(t.h.drawn, row.status, t.fonts.metrics().tiny), tradeAmber);
    EXPECT_TRUE(inkOf(t.h.drawn, "12 trips", t.fonts.metrics().tiny));
    ASSERT_EQ(row.recent.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(inkOf(t.h.drawn, row.recent[k], t.fonts.metrics().tiny).has_value(), k < 3)
            << row.recent[k];
    EXPECT_FALSE(t.h.has("trade-send-next-" + std::to_string(id)));
    for (const char* record : {"accept-trade-road-", "decline-trade-road-", "show-trade-road-"})
        EXPECT_TRUE(t.h.has(record + std::to_string(id))) << record;
    EXPECT_EQ(inkOf(t.h.drawn, "Accept", t.fonts.metrics().smallBold), 0xFFFFFFu) << "prominent";
    ASSERT_TRUE(t.h.run("accept-trade-road-" + std::to_string(id)));
    EXPECT_EQ(t.h.takeSent(), std::vector<std::string>{t.json(Orders::AcceptTrade{1, id})});
    t.panel();
    const TradeRoadRow incoming = TradeBoard::rows(w).front();
    EXPECT_EQ(incoming.kind, TradeRoadRow::Kind::incoming);
    EXPECT_EQ(inkOf(t.h.drawn, incoming.status, t.fonts.metrics().tiny), tradeMuted);
    EXPECT_TRUE(t.h.has("show-trade-road-" + std::to_string(id)));
    EXPECT_FALSE(t.h.has("accept-trade-road-" + std::to_string(id)));
    EXPECT_FALSE(t.h.has("decline-trade-road-" + std::to_string(id)));
    EXPECT_FALSE(t.h.has("pause-trade-road-" + std::to_string(id)));

    TradeHarness other(test::tradeMatch(true));
    const std::int64_t offered = offerFromThePerson(other);
    other.panel();
    ASSERT_TRUE(other.h.run("decline-trade-road-" + std::to_string(offered)));
    EXPECT_EQ(other.h.takeSent(), std::vector<std::string>{other.json(Orders::DeclineTrade{1, offered})});
    EXPECT_TRUE(TradeBoard::rows(other.h.realm()).front().kind == TradeRoadRow::Kind::incoming);
}

} // namespace
} // namespace om
