// The frontier cards: the words of a card (kind, relation and its countdown, the reading of the frontier,
// soldiers abroad), which soldiers abroad count for a realm, and the cards of one, two or no neighbours
// with their buttons, dividers, news and bound.
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelGame/UI/HUD/Cards/FrontierCard.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"
#include "Support/MeadowMatch.hpp"

#include <algorithm>

namespace om {
namespace {

using testing::hasRGB;
using testing::PanelHarness;
using testing::UIRecord;

TEST(FrontierCard, KindTags) {
    auto ai = test::flatMeadowRealm(8, 8, Tile{4, 4}, 3);
    ai->state.realm =
        RealmInfo{"Fernhollow", true, RivalDifficulty::bold, std::nullopt, std::nullopt, std::nullopt};
    auto person = test::flatMeadowRealm(8, 8, Tile{4, 4}, 3);
    person->state.realm =
        RealmInfo{"Mossgate", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    auto unnamed = test::flatMeadowRealm(8, 8, Tile{4, 4}, 3);
    unnamed->state.realm.reset();
    struct Case {
        bool teammates;
        const Simulation* realm;
        RivalDifficulty difficulty;
        std::string tag;
    };
    const Case cases[] = {
        {true, person.get(), RivalDifficulty::steady, "Ally"},
        {false, person.get(), RivalDifficulty::steady, "Player"},
        {false, ai.get(), RivalDifficulty::gentle, "Gentle"},
        {false, unnamed.get(), RivalDifficulty::steady, "Steady"},
        {false, nullptr, RivalDifficulty::bold, "Bold"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrontierCard::kindTag(c.teammates, c.realm, c.difficulty), c.tag) << c.tag;
}

TEST(FrontierCard, RelationLinesAndTheirCountdown) {
    struct Case {
        DiploStatus status;
        std::optional<std::int64_t> expires;
        std::int64_t now;
        std::string text;
    };
    const Case cases[] = {
        {DiploStatus::peace, std::nullopt, 500, "Relations \u00B7 Peace"},
        {DiploStatus::war, std::nullopt, 0, "Relations \u00B7 War"},
        {DiploStatus::treaty, 1220, 0, "Relations \u00B7 Treaty \u00B7 1m 1s remaining"},
        {DiploStatus::treaty, 1000, 999,
         "Relations \u00B7 Treaty \u00B7 0m 1s remaining"}, // seconds round up
        {DiploStatus::treaty, 100, 4000, "Relations \u00B7 Treaty \u00B7 0m 0s remaining"}, // expired
        {DiploStatus::war, 20 * 600, 0, "Relations \u00B7 War \u00B7 10m 0s remaining"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrontierCard::relationText(DiploRelation{c.status, 0, c.expires}, c.now), c.text) << c.text;
}

TEST(FrontierCard, TheReadingOfAFrontier) {
    const auto front = [](const std::function<void(FrontierState&)>& change) {
        FrontierState s("Fernhollow", RivalDifficulty::steady);
        s.metTick = 100;
        change(s);
        return s;
    };
    const std::string towersTail = " \u2014 take every one before their Ostrel Hall can be occupied";
    const std::string raidersTail = " in your land \u2014 walls, towers and soldiers hold them off";
    struct Case {
        std::string name;
        FrontierState state;
        bool teammates;
        std::optional<std::int64_t> towers;
        std::string text;
        std::uint32_t rgb;
    };
    const std::vector<Case> cases = {
        {"defeat, even for a teammate", front([](FrontierState& s) { s.outcome = FrontierOutcome::defeat; }),
         true, 2, "Fernhollow occupied your Ostrel Hall \u2014 peace is made, the settlement carries on",
         0xC78521},
        {"victory", front([](FrontierState& s) { s.outcome = FrontierOutcome::victory; }), false, 2,
         "Your soldiers occupy their Ostrel Hall \u2014 Fernhollow is defeated", 0x4D8545},
        {"teammate", front([](FrontierState&) {}), true, 2,
         "Your teammate \u00B7 you share what either of you has seen", 0x4D8545},
        {"one tower", front([](FrontierState&) {}), false, 1,
         "1 of their lookout tower still stands" + towersTail, 0x3B2B21},
        {"three towers", front([](FrontierState& s) { s.raidersInLand = 4; }), false, 3,
         "3 of their lookout towers still stand" + towersTail, 0x3B2B21},
        {"towers while besieging their hall", front([](FrontierState& s) { s.rivalSiege = 5; }), false, 3,
         "Their land has been sighted. Lookout Towers push your border \u2014 and your soldiers' reach "
         "\u2014 "
         "towards it.",
         0x3B2B21},
        {"no tower left, one raider", front([](FrontierState& s) { s.raidersInLand = 1; }), false, 0,
         "1 raider" + raidersTail, 0xBD4033},
        {"no realm, raiders", front([](FrontierState& s) { s.raidersInLand = 2; }), false, std::nullopt,
         "2 raiders" + raidersTail, 0xBD4033},
        {"towers of a realm not yet sighted", front([](FrontierState& s) { s.metTick.reset(); }), false, 3,
         "Somewhere beyond the hills \u2014 not yet sighted. Soldiers can only go about 30 tiles past your "
         "border.",
         0x6B5745},
    };
    for (const Case& c : cases) {
        const FrontierCard::Reading r = FrontierCard::reading(c.state, c.teammates, c.towers);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.rgb, c.rgb) << c.name;
    }
}

TEST(FrontierCard, SoldiersAbroadCountForTheRealmWhoseLandTheyStandIn) {
    test::MeadowMatchRules rules;
    rules.width = 64;
    auto world = test::meadowMatch(rules, {test::MeadowSeat(Tile{30, 16}), test::MeadowSeat(Tile{54, 16})});
    Simulation& own = *world;
    const Simulation* a = own.seatRealm(1);
    const Simulation* b = own.seatRealm(2);
    ASSERT_TRUE(a && b);
    const auto spawnAt = [&](Tile at, std::optional<Tile> post) {
        const std::int64_t id = own.debugSpawnSoldier(Profession::swordsman, Tile{8, 18}, 0);
        own.state.workers.modify(id, [&](Worker& w) {
            w.pos = at.center();
            w.soldier->post = post;
        });
        return id;
    };
    const Tile wild{8, 2}; // nobody's land
    ASSERT_EQ(own.realmHolding(Tile{30, 16}), a);
    ASSERT_EQ(own.realmHolding(Tile{54, 16}), b);
    ASSERT_EQ(own.realmHolding(wild), nullptr);
    own.state.owned[*own.state.tileIndex(wild)] = false;
    const std::int64_t inA = spawnAt(Tile{30, 16}, std::nullopt);
    const std::int64_t inBPostedA = spawnAt(Tile{54, 16}, Tile{30, 16});
    const std::int64_t wildPostedB = spawnAt(wild, Tile{54, 16});
    const std::int64_t wildUnposted = spawnAt(wild, std::nullopt);
    ASSERT_EQ(own.soldiersAbroad(), (std::vector<std::int64_t>{inA, inBPostedA, wildPostedB, wildUnposted}));

    using Ids = std::vector<std::int64_t>;
    EXPECT_EQ(FrontierCard::soldiersAbroad(own, a, 2), (Ids{inA}));
    EXPECT_EQ(FrontierCard::soldiersAbroad(own, b, 2), (Ids{inBPostedA, wildPostedB}));
    EXPECT_EQ(FrontierCard::soldiersAbroad(own, a, 1), own.soldiersAbroad()); // one neighbour: all of them
    EXPECT_TRUE(FrontierCard::soldiersAbroad(own, nullptr, 2).empty());

    own.state.workers.modify(inA, [](Worker& w) { w.soldier->supply = 900; });
    own.state.workers.modify(wildPostedB, [](Worker& w) { w.soldier->supply = 1210; });
    const Ids mixed{inA, wildPostedB, 999, 0, -3};
    EXPECT_EQ(FrontierCard::supplyLeft(own, mixed), 900);
    EXPECT_EQ(FrontierCard::expeditionText("All frontiers \u00B7 ", mixed.size(), 900),
              "All frontiers \u00B7 5 of your soldiers beyond the border \u00B7 supplies 45 s");
    const Ids gone{999, 0};
    EXPECT_EQ(FrontierCard::supplyLeft(own, gone), 1500);
    EXPECT_EQ(FrontierCard::expeditionText("", gone.size(), 1500),
              "2 of your soldiers beyond the border \u00B7 supplies 75 s");
}

struct PaintedCards {
    int height = 0;
    int s4 = 0, s80 = 0, inner = 0; // s(4), s(80) and the card's inner width
    std::vector<UIRecord> drawn;
};
PaintedCards paintCards(PanelHarness& h, int x, int y, int maxBottom) {
    Canvas canvas = Canvas::recording(h.width, h.height);
    HUD hud(h.s(), canvas);
    PaintedCards out;
    out.height = hud.frontier().frontierCards(x, y, maxBottom);
    out.s4 = hud.kit().s(4);
    out.s80 = hud.kit().s(80);
    out.inner = hud.kit().s(250) - 2 * hud.kit().s(9);
    HUDFrameRecords::Spare spare;
    hud.kit().records().handOver(h.s().ui().hits(), spare, h.lines);
    out.drawn = testing::records(canvas.list);
    return out;
}

// The news dots' colours, top to bottom.
std::vector<std::uint32_t> newsDots(const PaintedCards& cards) {
    std::vector<std::uint32_t> out;
    for (const UIRecord& r : cards.drawn)
        if (r.kind() == 0 && static_cast<int>(r.w()) == cards.s4 && static_cast<int>(r.h()) == cards.s4)
            out.push_back(hasRGB(r, 0xBD4033) ? 0xBD4033 : 0x6B5745);
    return out;
}
std::size_t dividers(const PaintedCards& cards) {
    return static_cast<std::size_t>(
        std::count_if(cards.drawn.begin(), cards.drawn.end(), [&](const UIRecord& r) {
            return r.kind() == 0 && static_cast<int>(r.h()) == 1 && static_cast<int>(r.w()) == cards.inner &&
                   std::abs(r.alpha() - 0.12f) < 0.01f;
        }));
}

std::shared_ptr<Simulation> match(std::vector<test::MeadowSeat> seats, bool diplomacy,
                                  std::optional<std::int64_t> worldTeam = std::nullopt) {
    test::MeadowMatchRules rules;
    rules.width = 64;
    rules.diplomacy = diplomacy;
    rules.worldTeam = worldTeam;
    return test::meadowMatch(rules, seats);
}

void addNews(Simulation& world, std::int64_t rival, std::int64_t count) {
    FrontierState front = *world.frontierState(rival);
    for (std::int64_t k = 0; k < count; ++k)
        front.note(k, "news " + std::to_string(k), k >= count - 2); // the newest two are alarms
    world.setFrontierState(rival, front);
}

TEST(FrontierCards, NoNeighboursDrawNothing) {
    PanelHarness h;
    const PaintedCards cards = paintCards(h, 12, 80, 600);
    EXPECT_EQ(cards.height, 0);
    EXPECT_TRUE(cards.drawn.empty());
    EXPECT_TRUE(h.s().ui().hits().hudButtons.empty());
}

TEST(FrontierCards, OneRealmItsRelationButtonsAndThreeNewestNews) {
    PanelHarness h(match({test::MeadowSeat(Tile{30, 16})}, true));
    addNews(h.realm(), 0, 5); // news 0 … 4
    const std::string name = h.realm().frontierState(0)->rivalName;
    const PaintedCards cards = paintCards(h, 12, 80, 700);
    EXPECT_GT(cards.height, 0);
    EXPECT_EQ(h.lines, (std::vector<std::string>{"Hide", name, "Declare war", "Make peace", "Sign treaty"}));
    EXPECT_EQ(dividers(cards), 0u);
    EXPECT_EQ(newsDots(cards), (std::vector<std::uint32_t>{0xBD4033, 0xBD4033, 0x6B5745})); // 4, 3, 2
    EXPECT_EQ(h.find("hide-relations")->help, std::optional<std::string>("Hide relations (Y)"));

    // At peace a treaty binds the peace, peace is no change, and a war asks first.
    EXPECT_FALSE(h.has("make-peace-0"));
    ASSERT_TRUE(h.run("sign-treaty-0"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"relation":{"realm":1,"_1":"treaty"}})"});
    ASSERT_TRUE(h.run("declare-war-0"));
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_EQ(h.s().tools().pending().order().war, 0);
    h.s().tools().pending().confirm();
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"relation":{"realm":1,"_1":"war"}})"});
    ASSERT_TRUE(h.run("hide-relations"));
    EXPECT_FALSE(h.s().ui().panels().showFrontier);
    EXPECT_TRUE(h.takeSent().empty());
}

TEST(FrontierCards, SeveralRealmsHaveDividersAndTheNewestNewsEach) {
    PanelHarness h(
        match({test::MeadowSeat(Tile{30, 16}), test::MeadowSeat(Tile{54, 16}, std::nullopt, true)}, false));
    addNews(h.realm(), 0, 4);
    addNews(h.realm(), 1, 3);
    const PaintedCards cards = paintCards(h, 12, 80, 700);
    // Relations are off in this match: no relation buttons.
    EXPECT_EQ(h.lines, (std::vector<std::string>{"Hide", h.realm().frontierState(0)->rivalName,
                                                 h.realm().frontierState(1)->rivalName}));
    EXPECT_EQ(dividers(cards), 2u);
    EXPECT_EQ(newsDots(cards), (std::vector<std::uint32_t>{0xBD4033, 0xBD4033})); // each realm's newest
}

TEST(FrontierCards, ATeammateHasNoRelationButtons) {
    PanelHarness h(match({test::MeadowSeat(Tile{30, 16}, RivalDifficulty::steady, false, 1),
                          test::MeadowSeat(Tile{54, 16}, RivalDifficulty::bold, false, 2)},
                         true, 1));
    ASSERT_TRUE(h.realm().areTeammates(0, 1));
    ASSERT_FALSE(h.realm().areTeammates(0, 2));
    paintCards(h, 12, 80, 700);
    EXPECT_EQ(h.lines, (std::vector<std::string>{"Hide", h.realm().frontierState(0)->rivalName,
                                                 h.realm().frontierState(1)->rivalName, "Declare war",
                                                 "Make peace", "Sign treaty"}));
    EXPECT_FALSE(h.has("declare-war-0")) << "a teammate has no relation buttons";
    ASSERT_TRUE(h.run("declare-war-1"));
    h.s().tools().pending().confirm();
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"relation":{"realm":2,"_1":"war"}})"});
}

TEST(FrontierCards, TheRelationButtonsFollowTheRelation) {
    struct Case {
        DiploStatus now;
        bool war, peace, treaty;
    };
    const Case cases[] = {
        {DiploStatus::peace, true, false, true},
        {DiploStatus::war, false, true, false},
        {DiploStatus::treaty, true, false, false},
    };
    for (const Case& c : cases) {
        PanelHarness h(match({test::MeadowSeat(Tile{30, 16})}, true));
        ASSERT_FALSE(h.realm().setRelation(0, 1, c.now, std::nullopt));
        paintCards(h, 12, 80, 700);
        EXPECT_EQ(h.has("declare-war-0"), c.war) << caseName(c.now);
        EXPECT_EQ(h.has("make-peace-0"), c.peace) << caseName(c.now);
        EXPECT_EQ(h.has("sign-treaty-0"), c.treaty) << caseName(c.now);
        EXPECT_TRUE(h.shows("Declare war") && h.shows("Make peace") && h.shows("Sign treaty"))
            << "a change not allowed is still shown, dimmed";
    }
}

TEST(FrontierCards, AWarDeclaredByClicksAsksOnceAndCancelSendsNothing) {
    PanelHarness h(match({test::MeadowSeat(Tile{30, 16})}, true));
    const std::string name = h.realm().frontierState(0)->rivalName;
    h.s().ui().panels().showFrontier = true;
    h.paint();
    ASSERT_TRUE(h.click("declare-war-0"));
    h.paint();
    EXPECT_TRUE(h.shows("Declare war on " + name + "?"));
    ASSERT_TRUE(h.click("cancel-order"));
    h.paint();
    EXPECT_FALSE(h.shows("Declare war on " + name + "?"));
    EXPECT_TRUE(h.takeSent().empty());

    ASSERT_TRUE(h.click("declare-war-0"));
    h.paint();
    ASSERT_TRUE(h.click("confirm-order")); // the confirmation's own button, on top
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"relation":{"realm":1,"_1":"war"}})"});
    h.paint();
    EXPECT_FALSE(h.has("declare-war-0")) << "at war already";
    EXPECT_TRUE(h.has("make-peace-0"));
}

TEST(FrontierCards, AHiddenCardForgetsItsScroll) {
    PanelHarness h(match({test::MeadowSeat(Tile{30, 16})}, true), 1280, 300);
    addNews(h.realm(), 0, 5);
    h.s().ui().panels().showFrontier = true;
    h.paint();
    ASSERT_TRUE(std::any_of(h.s().ui().hits().hudScrolls.begin(), h.s().ui().hits().hudScrolls.end(),
                            [](const HUDScroll& a) { return a.key == "frontier"; }))
        << "the card scrolls at this height";
    h.s().ui().cards().scroll["frontier"] = 10000; // scrolled to its end
    h.paint();
    ASSERT_GT(h.s().ui().cards().scroll["frontier"], 0);
    h.s().ui().panels().showFrontier = false;
    h.paint();
    EXPECT_FALSE(h.s().ui().cards().scroll.contains("frontier"));
    h.s().ui().panels().showFrontier = true;
    h.paint();
    EXPECT_EQ(h.s().ui().cards().scroll.count("frontier"), 0u)
        << "shown again at its top, with the realm's name";
}

TEST(FrontierCards, LittleRoomBoundsTheCardAtItsLeastAndScrolls) {
    PanelHarness h(match({test::MeadowSeat(Tile{30, 16})}, true));
    addNews(h.realm(), 0, 5);
    const PaintedCards roomy = paintCards(h, 12, 80, 700);
    const PaintedCards tight = paintCards(h, 12, 80, 90);
    ASSERT_GT(roomy.height, tight.s80);
    EXPECT_EQ(tight.height, tight.s80);
    ASSERT_EQ(h.s().ui().hits().hudScrolls.size(), 1u);
    EXPECT_EQ(h.s().ui().hits().hudScrolls[0].key, "frontier");
}

TEST(FrontierCards, ShownInTheLeftColumnWhileOpen) {
    PanelHarness h(match({test::MeadowSeat(Tile{30, 16})}, true));
    const std::string name = h.realm().frontierState(0)->rivalName;
    h.s().ui().panels().showFrontier = true;
    h.paint();
    EXPECT_TRUE(h.shows(name));
    ASSERT_TRUE(h.click("hide-relations"));
    EXPECT_FALSE(h.s().ui().panels().showFrontier);
    h.paint();
    EXPECT_FALSE(h.shows(name));
}

} // namespace
} // namespace om
