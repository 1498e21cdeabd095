// The developer card: its rows with and without a hovered tile or a hall, the seat controls of a shared
// game played offline, and a card that keeps its full height at the bottom of the screen.
#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "Support/TwoRealmMatch.hpp"

namespace om {
namespace {

using testing::PanelHarness;

TEST(DevStats, RowsFollowTheSessionAndTheRealm) {
    struct Case {
        std::string name;
        std::optional<Tile> hover;
        bool hall;
        std::optional<std::string> tileRow;
    };
    for (const Case& c : {Case{"no hovered tile", std::nullopt, true, std::nullopt},
                          Case{"a tile on the map", Tile{7, 9}, true, "Tile: (7,9) Meadow none"},
                          Case{"a tile off the map", Tile{40, 9}, true, std::nullopt},
                          Case{"no hall", std::nullopt, false, std::nullopt}}) {
        PanelHarness h;
        Simulation& realm = h.realm();
        if (c.hall)
            h.building(realm.state.hall).population = 5;
        else
            realm.state.hall = 0;
        const std::int64_t carried = realm.state.items.insert([&](std::int64_t id) {
            Item item;
            item.id = id;
            item.location = ItemLocation::carried(1);
            return item;
        });
        ASSERT_GT(carried, 0);
        h.s().ui().reports().fps = 59.6;
        h.s().ui().reports().tickMs = 1.23456;
        h.s().clock().setSpeed(2);
        h.s().view().camera().zoom = 0.125f; // an exact tie: printf keeps it even
        h.s().tools().hover(c.hover);
        const auto& st = realm.state;
        std::vector<std::string> want = {
            "Developer",
            "FPS: 60",
            "Sim tick: 1.235 ms",
            "Tick / speed: " + std::to_string(st.tick) + " \u00B7 2\u00D7",
            "Workers: " + std::to_string(st.workers.count()) + " (+" + (c.hall ? "5" : "0") + " idle)",
            "Items: " + std::to_string(st.items.count()) + " \u00B7 1 carried",
            "Buildings: " + std::to_string(st.buildings.count()),
            "Nodes / roads: " + std::to_string(st.nodes.count()) + " / " +
                std::to_string(st.segments.count()),
            "Route trees built: " + std::to_string(realm.caches.router.treesBuilt()),
            "Zoom: 0.12",
        };
        if (c.tileRow) want.push_back(*c.tileRow);
        h.paintOnly([](HUD& hud) { return hud.infoCards().devStats(hud.kit().metrics().m, 100); });
        EXPECT_EQ(h.lines, want) << c.name;
        EXPECT_FALSE(h.has("ai-takes-seat")) << c.name;
        EXPECT_FALSE(h.has("look-at-coop-seat")) << c.name;
    }
}

TEST(DevStats, AnOfflineSharedGameOffersTheOtherSeat) {
    test::TwoRealmMatch match = test::twoRealmMatch(40, 40, Tile{10, 20}, Tile{30, 20});
    match.rival->state.realm->isAI = false;
    const Vec2 theirHall = match.rival->hall()->tile.center();
    std::shared_ptr<Simulation> world(std::move(match.world));
    PanelHarness h(world);
    h.paintOnly([](HUD& hud) { return hud.infoCards().devStats(hud.kit().metrics().m, 100); });
    ASSERT_TRUE(h.has("ai-takes-seat"));
    ASSERT_TRUE(h.has("look-at-coop-seat"));
    EXPECT_EQ(std::vector<std::string>(h.lines.begin(), h.lines.begin() + 3),
              (std::vector<std::string>{"Developer", "AI takes this seat", "Look at this seat"}));
    ASSERT_TRUE(h.run("ai-takes-seat"));
    EXPECT_TRUE(world->developerSeatTakeover);
    h.paintOnly([](HUD& hud) { return hud.infoCards().devStats(hud.kit().metrics().m, 100); });
    ASSERT_TRUE(h.run("ai-takes-seat"));
    EXPECT_FALSE(world->developerSeatTakeover);
    ASSERT_TRUE(h.run("look-at-coop-seat"));
    EXPECT_NEAR(h.s().view().camera().target.x, theirHall.x, 1e-4);
    EXPECT_NEAR(h.s().view().camera().target.z, theirHall.y + 0.3, 1e-4);
    EXPECT_TRUE(h.takeSent().empty());
}

TEST(DevStats, TheCardKeepsItsHeightOffTheBottomOfTheScreen) {
    PanelHarness h;
    int nearBottom = 0, height = 0, rows = 0;
    const int used = h.paintOnly([&](HUD& hud) {
        nearBottom = hud.kit().metrics().h - hud.kit().s(20);
        height = 2 * hud.kit().s(8) + hud.kit().metrics().tinyBold.lineHeight + hud.kit().s(2) +
                 9 * hud.kit().metrics().tiny.lineHeight;
        return hud.infoCards().devStats(hud.kit().metrics().m, nearBottom);
    });
    rows = static_cast<int>(h.lines.size()) - 1;
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(used, height);
    EXPECT_TRUE(h.s().ui().hits().hudScrolls.empty());
    ASSERT_FALSE(h.s().ui().hits().hudBlocks.empty());
    EXPECT_EQ(h.s().ui().hits().hudBlocks.back().y + h.s().ui().hits().hudBlocks.back().h,
              nearBottom + height);
}

} // namespace
} // namespace om
