// The squad bar: its summary and notes for thirst, supplies abroad and wounds, the rank button's label,
// state and help, and what each of its buttons does.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"

namespace om {
namespace {

using testing::PanelHarness;

std::vector<std::int64_t> spawn(PanelHarness& h, const std::vector<Profession>& kinds) {
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        ids.push_back(h.realm().debugSpawnSoldier(kinds[i], Tile{22 + static_cast<std::int64_t>(i), 24}, 0));
    return ids;
}

void soldier(PanelHarness& h, std::int64_t id, const std::function<void(SoldierState&)>& change) {
    h.realm().state.workers.modify(id, [&](Worker& w) { change(*w.soldier); });
}

void abroad(PanelHarness& h, std::int64_t id) {
    const Tile at = h.realm().state.workers.find(id)->pos.tile();
    h.realm().state.owned[*h.realm().state.tileIndex(at)] = false;
}

const std::string hint =
    "Right-click a tile to march \u00B7 a raised wall to garrison it \u00B7 drag a box to "
    "select more";
const std::string topRank = "Every selected soldier already holds the top rank";

TEST(SquadBar, SummaryNotesAndRankButton) {
    const std::int64_t archerFull = Combat::maxHP(Profession::archer, 0);
    const struct {
        std::string name;
        std::vector<Profession> kinds;
        std::function<void(PanelHarness&, const std::vector<std::int64_t>&)> setup;
        std::vector<std::string> texts; // summary and notes
        std::string rank;
        bool rankEnabled;
        std::string rankHelp;
    } cases[] = {
        {"one archer",
         {Profession::archer},
         nullptr,
         {"1 archer selected", hint},
         "Upgrade (2+ coins)",
         false,
         "Needs 2 purses of gold coins in a Barracks (0 there) \u2014 a Goldsmith strikes them from gold "
         "ore"},
        {"plurals",
         {Profession::swordsman, Profession::spearman, Profession::swordsman, Profession::spearman,
          Profession::spearman},
         nullptr,
         {"2 swordsmen \u00B7 3 spearmen selected", hint},
         "Upgrade (2+ coins)",
         false,
         "Needs 2 purses of gold coins in a Barracks (0 there) \u2014 a Goldsmith strikes them from gold "
         "ore"},
        {"thirst replaces the hint",
         {Profession::archer, Profession::archer},
         [](PanelHarness& h, const std::vector<std::int64_t>& ids) {
             for (const auto id : ids)
                 soldier(h, id, [](SoldierState& s) { s.thirsty = true; });
         },
         {"2 archers selected", "2 thirsty \u2014 no beer at the barracks, they won't march"},
         "Upgrade (2+ coins)",
         false,
         "Needs 2 purses of gold coins in a Barracks (0 there) \u2014 a Goldsmith strikes them from gold "
         "ore"},
        {"abroad with 19 s, the smallest supply",
         {Profession::archer, Profession::archer},
         [](PanelHarness& h, const std::vector<std::int64_t>& ids) {
             soldier(h, ids[0], [](SoldierState& s) { s.supply = 399; });
             soldier(h, ids[1], [](SoldierState& s) { s.supply = 900; });
             abroad(h, ids[0]);
             abroad(h, ids[1]);
         },
         {"2 archers selected", hint, "Beyond our land \u00B7 supplies for 19 s"},
         "Upgrade (2+ coins)",
         false,
         "Back on our land first \u2014 the coins are paid out at home"},
        {"abroad and recalled",
         {Profession::archer},
         [](PanelHarness& h, const std::vector<std::int64_t>& ids) {
             soldier(h, ids[0], [](SoldierState& s) {
                 s.supply = 400;
                 s.recalled = true;
             });
             abroad(h, ids[0]);
         },
         {"1 archer selected", hint, "Supplies low \u2014 heading back to our land (20 s left)"},
         "Upgrade (2+ coins)",
         false,
         "Back on our land first \u2014 the coins are paid out at home"},
        {"wounds sum every soldier",
         {Profession::archer, Profession::archer},
         [](PanelHarness& h, const std::vector<std::int64_t>& ids) {
             soldier(h, ids[1], [](SoldierState& s) { s.hp = 3; });
         },
         {"2 archers selected", hint,
          "Hit points " + std::to_string(archerFull + 3) + " / " + std::to_string(2 * archerFull) +
              " \u00B7 1 wounded \u2014 they mend at home"},
         "Upgrade (2+ coins)",
         false,
         "Needs 2 purses of gold coins in a Barracks (0 there) \u2014 a Goldsmith strikes them from gold "
         "ore"},
        {"ranks I and II show the cheapest",
         {Profession::archer, Profession::archer},
         [](PanelHarness& h, const std::vector<std::int64_t>& ids) {
             soldier(h, ids[1], [](SoldierState& s) { s.tier = 1; });
         },
         {"2 archers selected", hint},
         "Upgrade (2+ coins)",
         false,
         "Needs 2 purses of gold coins in a Barracks (0 there) \u2014 a Goldsmith strikes them from gold "
         "ore"},
        {"all at rank III",
         {Profession::archer},
         [](PanelHarness& h, const std::vector<std::int64_t>& ids) {
             soldier(h, ids[0], [](SoldierState& s) { s.tier = 2; });
         },
         {"1 archer selected", hint},
         "Rank III",
         false,
         topRank},
        {"no soldier left", {}, nullptr, {" selected", hint}, "Rank III", false, topRank},
    };
    for (const auto& c : cases) {
        PanelHarness h;
        std::vector<std::int64_t> ids = spawn(h, c.kinds);
        if (c.setup) c.setup(h, ids);
        h.s().tools().picks().setSquad(ids.empty() ? std::vector<std::int64_t>{9999} : ids);
        h.paintOnly([](HUD& hud) { return hud.frontier().squadBar(600); });
        std::vector<std::string> want = c.texts;
        for (const std::string& b :
             {std::string("Move"), std::string("Man the walls"), c.rank, std::string("Deselect (Esc)")})
            want.push_back(b);
        EXPECT_EQ(h.lines, want) << c.name;
        const HUDButton* rank = h.find("squad-raise-rank");
        ASSERT_NE(rank, nullptr) << c.name;
        EXPECT_EQ(rank->help, c.rankHelp) << c.name;
        h.run("squad-raise-rank");
        EXPECT_EQ(h.takeSent(), std::vector<std::string>{}) << c.name; // a disabled button sends nothing
    }
}

TEST(SquadBar, ButtonsActThroughTheSession) {
    PanelHarness h;
    h.realm().state.chapter = 2; // the chapter that allows a barracks
    const std::int64_t barracks = h.place(BuildingType::barracks, Tile{12, 12});
    ASSERT_NE(barracks, 0);
    for (int k = 0; k < 2; ++k) {
        const std::int64_t id = h.realm().createItem(
            Good::coin, std::nullopt, ItemLocation::building(barracks, ItemSlot::input), ItemSource::debug);
        h.realm().state.buildings.modify(barracks, [&](Building& b) { b.inputs.push_back(id); });
    }
    const std::vector<std::int64_t> ids = spawn(h, {Profession::archer, Profession::swordsman});
    const std::string list = "[" + std::to_string(ids[0]) + "," + std::to_string(ids[1]) + "]";
    h.s().tools().picks().setSquad(ids);
    const int bottom = 600;
    const int top = h.paintOnly([&](HUD& hud) { return hud.frontier().squadBar(bottom); });
    EXPECT_LT(top, bottom);

    const HUDButton* upgrade = h.find("squad-raise-rank");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->help, "Pay gold coins from the barracks (2 there) for the next rank: more hit points, "
                             "harder blows, brighter kit");
    EXPECT_EQ(h.find("squad-man-walls")->help,
              "Each soldier climbs onto the nearest free stretch of raised wall (\u21E7T)");

    ASSERT_TRUE(h.run("squad-raise-rank"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"upgradeSoldiers":{"_0":)" + list + "}}"});
    ASSERT_TRUE(h.run("squad-man-walls"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"garrisonWalls":{"_0":)" + list + "}}"});

    ASSERT_TRUE(h.run("squad-move"));
    EXPECT_EQ(h.s().tools().tool().kind, GameTool::Kind::order);
    EXPECT_TRUE(h.takeSent().empty());
    ASSERT_TRUE(h.run("squad-deselect"));
    EXPECT_TRUE(h.s().tools().picks().squad().empty());
}

TEST(SquadBar, NarrowCanvasClampsThePanel) {
    PanelHarness h(testing::panelWorld(), 300, 400);
    h.s().tools().picks().setSquad(spawn(h, {Profession::archer}));
    h.paintOnly([](HUD& hud) { return hud.frontier().squadBar(380); });
    // The buttons keep their places from the panel's left edge and run past the canvas.
    const HUDButton* deselect = h.find("squad-deselect");
    ASSERT_NE(deselect, nullptr);
    EXPECT_GT(deselect->rect.x + deselect->rect.w, 300);
}

} // namespace
} // namespace om
