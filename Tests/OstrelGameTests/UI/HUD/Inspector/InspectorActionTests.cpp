// The inspector's actions by family of building type and for roads: which sections and buttons appear,
// which are enabled, their help and the command each sends; then the barracks, storehouse and chapter
// texts and the promise lines.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelGame/UI/HUD/Cards/PromiseCard.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"

namespace om {
namespace {

using testing::PanelHarness;

struct Button {
    std::string label;
    bool enabled;
    std::string sends; // the command JSON a click sends ("" when it sends none)
};

struct Family {
    const char* name;
    std::function<EntityRef(PanelHarness&)> make;
    std::vector<std::string> lines; // texts that must be shown, in order
    std::vector<Button> buttons;
};

std::string id(const EntityRef& ref) { return std::to_string(ref.id); }

TEST(InspectorActions, SectionsAndButtonsByFamily) {
    const std::vector<Family> families = {
        {"a finished woodcutter",
         [](PanelHarness& h) {
             return EntityRef::building(h.place(BuildingType::woodcutter, {14, 14}));
         },
         {"Stop work", "Priority", "Work priority", "Build another"},
         {{"stop-work", true, "{\"work\":{\"_0\":ID,\"stopped\":true}}"},
          {"priority-3", true, "{\"priority\":{\"_0\":ID,\"_1\":3}}"},
          {"work-priority-2", true, "{\"workPriority\":{\"_0\":{\"building\":{\"_0\":ID}},\"_1\":2}}"},
          {"build-another", true, ""}}},
        {"a stopped woodcutter",
         [](PanelHarness& h) {
             const std::int64_t b = h.place(BuildingType::woodcutter, {14, 14});
             h.building(b).workStopped = true;
             return EntityRef::building(b);
         },
         {"Resume work", "Priority"},
         {{"resume-work", true, "{\"work\":{\"_0\":ID,\"stopped\":false}}"}}},
        {"a blueprint sawmill",
         [](PanelHarness& h) {
             const std::int64_t b = h.place(BuildingType::sawmill, {14, 14}, false);
             h.building(b).construction->isBlueprint = true;
             return EntityRef::building(b);
         },
         {"Priority", "Work priority", "Start construction", "Build another"},
         {{"start-construction", true, "{\"activateBlueprint\":{\"_0\":ID}}"}}},
        {"the hall",
         [](PanelHarness& h) { return EntityRef::building(h.realm().state.hall); },
         {"Rebuild into a Great Hall", "Homestead -> Crafts", "Show path inside", "Contentment", "Priority"},
         {{"upgrade-building", false, ""},
          {"hall-path", true, ""},
          {"show-contentment", true, ""},
          {"advance-chapter", true, ""}}}, // it asks first
        {"a finished barracks",
         [](PanelHarness& h) {
             h.realm().state.chapter = 2;
             return EntityRef::building(h.place(BuildingType::barracks, {12, 12}));
         },
         {"Hire Archer", "Hire Ostrelguard", "Archers", "Ostrelguards", "Select its soldiers"},
         {{"hire-archer", false, ""},
          {"stockpile-ostrelguard", true,
           "{\"training\":{\"barracks\":ID,\"_1\":[\"archer\",\"swordsman\",\"spearman\",\"crossbowman\","
           "\"ostrelguard\"]}}"},
          {"stockpile-archer", true,
           "{\"training\":{\"barracks\":ID,\"_1\":[\"swordsman\",\"spearman\",\"crossbowman\"]}}"},
          {"select-barracks-soldiers", false, ""}}},
        {"a storehouse",
         [](PanelHarness& h) {
             return EntityRef::building(h.place(BuildingType::storehouse, {14, 14}));
         },
         {"> Accepted goods \u00B7 45 of 45"},
         {{"section-accepted-goods", true, ""}}},
    };
    for (const Family& f : families) {
        PanelHarness h;
        const EntityRef ref = f.make(h);
        ASSERT_NE(ref.id, 0) << f.name;
        h.paintOnly([&](HUD& hud) { return hud.inspector().controls(ref, 0, 0, 330); });
        EXPECT_EQ(h.recordsUnderCaptions(), std::vector<std::string>{}) << f.name;
        auto at = h.lines.begin();
        for (const std::string& text : f.lines) {
            at = std::find(at, h.lines.end(), text);
            EXPECT_NE(at, h.lines.end()) << f.name << ": " << text;
            if (at == h.lines.end()) at = h.lines.begin();
        }
        for (const Button& b : f.buttons) {
            EXPECT_EQ(h.has(b.label), b.enabled) << f.name << ": " << b.label;
            if (!b.enabled) continue;
            h.takeSent();
            h.run(b.label);
            std::string want = b.sends;
            for (std::size_t p = want.find("ID"); p != std::string::npos; p = want.find("ID"))
                want.replace(p, 2, id(ref));
            const std::vector<std::string> sent = h.takeSent();
            if (want.empty())
                EXPECT_TRUE(sent.empty()) << f.name << ": " << b.label;
            else
                EXPECT_EQ(sent, std::vector<std::string>{want}) << f.name << ": " << b.label;
        }
    }
}

TEST(InspectorActions, RoadsAndFlags) {
    PanelHarness h;
    const std::int64_t b = h.place(BuildingType::woodcutter, {14, 14});
    const Tile flag = h.realm().state.nodes.find(h.realm().state.buildings.find(b)->flagNode)->tile;
    std::vector<Tile> path;
    for (std::int64_t x = flag.x; x <= flag.x + 4; ++x)
        path.push_back({x, flag.y});
    const auto built = h.realm().buildRoad(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(built));
    const std::int64_t seg = std::get<std::vector<std::int64_t>>(built).front();
    h.paintOnly([&](HUD& hud) { return hud.inspector().controls(EntityRef::segment(seg), 0, 0, 330); });
    EXPECT_TRUE(h.shows("Work priority"));
    EXPECT_TRUE(h.has("work-priority-1"));
    EXPECT_TRUE(h.shows("Make one-way"));
    ASSERT_TRUE(h.run("cycle-one-way"));
    EXPECT_EQ(h.takeSent(),
              std::vector<std::string>{"{\"cycleOneWay\":{\"_0\":" + std::to_string(seg) + "}}"});
    h.paintOnly([&](HUD& hud) { return hud.inspector().controls(EntityRef::segment(seg), 0, 0, 330); });
    EXPECT_TRUE(h.has("cycle-one-way") && h.shows("Reverse"));
    const std::string upgrade =
        "Upgrade to Road (" + std::to_string(h.realm().state.segments.find(seg)->upgradeStone()) + " stone)";
    EXPECT_TRUE(h.has("upgrade-road") && h.shows(upgrade));
    EXPECT_EQ(h.flowHelp[upgrade],
              "A paver from a Paver's Hut brings the stone and lays it. Faster walking.");
    EXPECT_EQ(h.find("upgrade-road")->help,
              "A paver from a Paver's Hut brings the stone and lays it. Faster walking.");
    EXPECT_EQ(h.find("cycle-one-way")->help,
              "One-way roads carry goods in one direction only \u2014 a fifth faster, "
              "with an extra carrier. Build loops! (O)");
    EXPECT_EQ(h.flowHelp.size(), 1u);

    // The road's far flag is a waypost: its roads and its removal.
    const std::int64_t far = h.realm().state.segments.find(seg)->b;
    h.paintOnly([&](HUD& hud) { return hud.inspector().controls(EntityRef::node(far), 0, 0, 330); });
    EXPECT_TRUE(h.shows("Select road (4 tiles)"));
    EXPECT_TRUE(h.has("select-road-" + std::to_string(seg)));
    EXPECT_TRUE(h.has("remove-waypost"));
    ASSERT_TRUE(h.run("select-road-" + std::to_string(seg)));
    EXPECT_EQ(h.s().tools().picks().selection(), EntityRef::segment(seg));
}

TEST(InspectorActions, StockpileListsAndTheirTrainingOrders) {
    using P = Profession;
    const struct {
        std::vector<P> allowed;
        P click;
        bool sends;
        std::optional<std::vector<P>> next;
    } cases[] = {
        {{P::archer, P::swordsman, P::spearman, P::crossbowman},
         P::ostrelguard,
         true,
         std::vector<P>{P::archer, P::swordsman, P::spearman, P::crossbowman, P::ostrelguard}},
        {{P::archer, P::swordsman, P::spearman, P::crossbowman, P::ostrelguard},
         P::ostrelguard,
         true,
         std::nullopt},
        {{P::spearman}, P::archer, true, std::vector<P>{P::archer, P::spearman}},
        {{P::spearman}, P::spearman, false, std::vector<P>{}},
    };
    for (const auto& c : cases) {
        bool sends = true;
        const auto next = HUDBuildingActions::trainingAfterClick(c.allowed, c.click, &sends);
        EXPECT_EQ(sends, c.sends);
        if (c.sends) {
            EXPECT_EQ(next, c.next);
        }
    }
    const std::vector<std::pair<P, const char*>> labels = {{P::archer, "Archers"},
                                                           {P::swordsman, "Swordsmen"},
                                                           {P::spearman, "Spearmen"},
                                                           {P::crossbowman, "Crossbowmen"},
                                                           {P::ostrelguard, "Ostrelguards"}};
    for (const auto& [kind, label] : labels)
        EXPECT_EQ(HUDBuildingActions::stockpileLabel(kind), label);
}

TEST(InspectorActions, AcceptedGoodsHeadingAndStorePolicies) {
    PanelHarness h;
    const std::int64_t store = h.place(BuildingType::storehouse, {14, 14});
    h.building(store).policies[std::string(rawValue(Good::log))] = StoragePolicy::reject;
    h.building(store).policies[std::string(rawValue(Good::stone))] = StoragePolicy::reject;
    std::string heading = "v Accepted goods \u00B7 45 of 45 and more";
    HUDBuildingActions::acceptedHeading(h.building(store), false, heading);
    EXPECT_EQ(heading, "> Accepted goods \u00B7 43 of 45");
    h.s().ui().cards().toggle(CardSection::acceptedGoods);
    h.paintOnly([&](HUD& hud) { return hud.inspector().controls(EntityRef::building(store), 0, 0, 330); });
    EXPECT_TRUE(h.shows("v Accepted goods \u00B7 43 of 45"));
    EXPECT_FALSE(h.has("prefer-store-log"));
    ASSERT_TRUE(h.run("prefer-store-plank"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{"{\"policy\":{\"_0\":" + std::to_string(store) +
                                                     ",\"_1\":\"plank\",\"_2\":\"prefer\"}}"});
}

TEST(InspectorActions, PromiseTexts) {
    PanelHarness h;
    WorldState& st = h.realm().state;
    EXPECT_EQ(PromiseCard::statusText(h.realm()), std::nullopt);
    const struct {
        std::int64_t tick;
        std::int64_t start, end;
        const char* text;
    } promises[] = {
        {100, 28800, 43200, "Promised: Normal rations or better from dawn (day 3)"},
        {43000, 28800, 43200, "Keeping Normal rations or better until dawn \u2014 about 1 min to go"},
        {43200 - 1800, 28800, 43200, "Keeping Normal rations or better until dawn \u2014 about 2 min to go"},
        {43300, 28800, 43200, "Keeping Normal rations or better until dawn \u2014 about 1 min to go"},
    };
    for (const auto& p : promises) {
        st.tick = p.tick;
        st.promise = RationPromise{Rations::normal, 0, p.start, p.end, std::nullopt};
        EXPECT_EQ(PromiseCard::statusText(h.realm()), p.text);
    }
    st.promise.reset();
    st.tick = 1000;
    st.promiseOutcome = PromiseOutcome{Rations::normal, 2, false, 900, 2000, std::nullopt};
    EXPECT_EQ(PromiseCard::statusText(h.realm()),
              "Promise broken \u2014 rations fell short (\u22124 for a day)");
    st.promiseOutcome->kept = true;
    EXPECT_EQ(PromiseCard::statusText(h.realm()),
              "Promise kept on day 2 \u2014 the settlers trust you (+4 for a day)");
    st.tick = 2000;
    EXPECT_EQ(PromiseCard::statusText(h.realm()), std::nullopt);
}

} // namespace
} // namespace om

namespace om {
namespace {

TEST(HelpCard, TwentyEightRowsInTheSideColumnsLastCard) {
    EXPECT_EQ(HUDInfoCards::helpRows().size(), 29u);
    EXPECT_EQ(HUDInfoCards::helpRows().front().first, "Drag / right-drag");
    EXPECT_EQ(HUDInfoCards::helpRows().back().second, "full screen / window");
    testing::PanelHarness h;
    h.s().ui().panels().showHelp = true;
    h.paint();
    EXPECT_TRUE(h.shows("Controls"));
    // Its card scrolls under "help" when the column is short.
    testing::PanelHarness low(testing::panelWorld(), 1280, 400);
    low.s().ui().panels().showHelp = true;
    low.paint();
    EXPECT_TRUE(low.shows("Controls"));
    EXPECT_TRUE(std::any_of(low.s().ui().hits().hudScrolls.begin(), low.s().ui().hits().hudScrolls.end(),
                            [](const HUDScroll& sc) { return sc.key == "help"; }));
}

} // namespace
} // namespace om
