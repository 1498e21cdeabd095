// The minimap and the large map: their buttons and what each does, the span and centre of the disc, the
// markers of every realm against what the player has explored, presses on the disc and around the large
// map, and a map with no room or no scale, which draws no map and leaves no record.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"
#include "Support/TwoRealmMatch.hpp"

#include <cmath>

namespace om {
namespace {

using testing::PanelHarness;

// The dots of a colour and alpha on the recorded canvas, as (x, y, diameter); the canvas keeps alpha in
// 256ths.
std::vector<std::array<float, 3>> dots(const Canvas& canvas, std::uint32_t rgb, float alpha) {
    std::vector<std::array<float, 3>> out;
    for (const testing::UIRecord& r : testing::records(canvas.list)) {
        const auto channel = [](std::uint32_t v) { return static_cast<float>(v & 0xFF) / 255.0f; };
        if (r.kind() != 0 || r.w() != r.h() || r.e1() != 0 || std::abs(r.alpha() - alpha) > 1.0f / 256)
            continue;
        if (r.f[4] != channel(rgb >> 16) || r.f[5] != channel(rgb >> 8) || r.f[6] != channel(rgb)) continue;
        out.push_back({r.x(), r.y(), r.w()});
    }
    return out;
}

TEST(Minimap, ButtonsTheirLinesAndTheirActions) {
    struct Press {
        std::string key;
        std::function<bool(const GameSession&)> did;
    };
    struct Case {
        std::string name;
        bool large, local;
        std::vector<std::string> lines; // after "Map"; the buttons' help, in the order of `keys`
        std::vector<std::string> keys;
        std::vector<Press> presses;
    };
    const auto zoomed = [](float z) {
        return [z](const GameSession& s) { return std::abs(s.view().camera().targetZoom - z) < 1e-6f; };
    };
    const auto atHall = [](const GameSession& s) {
        const Vec2 c = s.realm().hall()->tile.center();
        return std::abs(s.view().camera().target.x - static_cast<float>(c.x)) < 1e-4f;
    };
    const std::vector<Case> cases = {
        {"small, local",
         false,
         true,
         {"Zoom out (-)", "Zoom in (+)", "Back to the Ostrel Hall (H)", "Show whole map", "Large map (N)"},
         {"zoom-out", "zoom-in", "centre-on-hall", "map-extent", "map-size"},
         {{"zoom-out", zoomed(0.7f)},
          {"zoom-in", zoomed(1.4f)},
          {"centre-on-hall", atHall},
          {"map-extent", [](const GameSession& s) { return !s.ui().panels().localMap; }},
          {"map-size", [](const GameSession& s) { return s.ui().panels().largeMap; }}}},
        {"small, whole map",
         false,
         false,
         {"Zoom out (-)", "Zoom in (+)", "Back to the Ostrel Hall (H)", "Show local settlement",
          "Large map (N)"},
         {"zoom-out", "zoom-in", "centre-on-hall", "map-extent", "map-size"},
         {{"map-extent", [](const GameSession& s) { return s.ui().panels().localMap; }}}},
        {"large",
         true,
         true,
         {"Zoom out (-)", "Zoom in (+)", "Back to the Ostrel Hall (H)", "Small map (N)"},
         {"zoom-out", "zoom-in", "centre-on-hall", "map-size"},
         {{"zoom-in", zoomed(1.4f)},
          {"map-size", [](const GameSession& s) { return !s.ui().panels().largeMap; }},
          {"close-large-map", [](const GameSession& s) { return !s.ui().panels().largeMap; }}}},
    };
    for (const Case& c : cases) {
        for (const Press& press : c.presses) {
            PanelHarness h;
            h.s().ui().panels().showMap = true;
            h.s().ui().panels().largeMap = c.large;
            h.s().ui().panels().localMap = c.local;
            h.s().view().camera().target = {1, 0, 1};
            h.s().view().camera().targetZoom = 1;
            h.paint();
            std::vector<std::string> want{"Map"};
            want.insert(want.end(), c.lines.begin(), c.lines.end());
            EXPECT_NE(std::search(h.lines.begin(), h.lines.end(), want.begin(), want.end()), h.lines.end())
                << c.name;
            ASSERT_EQ(c.keys.size(), c.lines.size()) << c.name;
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                const HUDButton* b = h.find(c.keys[i]);
                ASSERT_NE(b, nullptr) << c.name << ": " << c.keys[i];
                EXPECT_EQ(b->help, c.lines[i]) << c.name;
            }
            ASSERT_TRUE(h.click(press.key)) << c.name << ": " << press.key;
            EXPECT_TRUE(press.did(h.s())) << c.name << ": " << press.key;
            EXPECT_TRUE(h.takeSent().empty()) << c.name;
        }
    }
}

TEST(Minimap, TheDiscsSpanCentreAndPlace) {
    struct Case {
        std::string name;
        std::int64_t w, hgt;
        bool local, hall;
        std::int64_t span;
    };
    for (const Case& c : {Case{"local around the hall", 40, 40, true, true, 32},
                          Case{"the whole map", 64, 48, false, true, 64},
                          Case{"a map narrower than the local span", 20, 24, true, true, 24},
                          Case{"local without a hall keeps its span", 40, 40, true, false, 32}}) {
        auto world = test::flatMeadowRealm(c.w, c.hgt, Tile{c.w / 2, c.hgt / 2}, 3);
        if (!c.hall) world->state.hall = 0;
        PanelHarness h(std::move(world));
        h.s().ui().panels().showMap = true;
        h.s().ui().panels().localMap = c.local;
        int top = 0, size = 0, bottom = 600, inset = 0, m = 0;
        top = h.paintOnly([&](HUD& hud) {
            size = hud.kit().s(190);
            inset = hud.kit().s(6);
            m = hud.kit().metrics().m;
            return hud.map().minimap(hud.kit().metrics().m, bottom, false);
        });
        const auto& hit = h.s().ui().hits().minimapHit;
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->r, static_cast<float>(size) / 2) << c.name;
        EXPECT_EQ(hit->cx, static_cast<float>(m + inset) + static_cast<float>(size) / 2) << c.name;
        EXPECT_EQ(hit->cy, static_cast<float>(top + inset) + static_cast<float>(size) / 2) << c.name;
        EXPECT_LT(top, bottom - size) << c.name;
        const Terrain& t = h.realm().state.terrain;
        const Vec2 want = c.local && c.hall ? h.realm().hall()->tile.center()
                                            : Vec2{t.worldWidth() / 2, t.worldHeight() / 2};
        const Vec2 centre = hit->toTile({hit->cx, hit->cy});
        EXPECT_NEAR(centre.x, want.x, 1e-4) << c.name;
        EXPECT_NEAR(centre.y, want.y, 1e-4) << c.name;
        // 78 % of the disc's diameter holds the span.
        const Vec2 edge = hit->toTile({hit->cx + 0.39f * static_cast<float>(size), hit->cy});
        EXPECT_NEAR(edge.distance(centre), static_cast<double>(c.span) / 2, 1e-3) << c.name;
    }
}

TEST(Minimap, MarkersFollowWhatThePlayerHasSeen) {
    test::TwoRealmMatch match = test::twoRealmMatch(40, 40, Tile{10, 20}, Tile{30, 20});
    Simulation& rival = *match.rival;
    std::shared_ptr<Simulation> world(std::move(match.world));
    // The player has seen the west half only.
    for (std::size_t i = 0; i < world->state.tileCount(); ++i)
        world->state.explored[i] = world->state.terrain.tile(static_cast<std::int64_t>(i)).x < 24;
    const auto site = [&](Simulation& owner, BuildingType type, Tile at) {
        return owner.state.buildings.insert([&](std::int64_t id) {
            Building b;
            b.id = id;
            b.type = type;
            b.tile = at;
            b.construction = ConstructionState{};
            return b;
        });
    };
    site(rival, BuildingType::woodcutter, Tile{20, 10}); // seen: drawn at half alpha
    site(rival, BuildingType::woodcutter, Tile{30, 10}); // unexplored: not drawn
    const auto soldier = [&](Vec2 at) {
        rival.state.workers.insert([&](std::int64_t id) {
            Worker w;
            w.id = id;
            w.profession = Profession::swordsman;
            w.pos = w.prevPos = at;
            w.soldier = SoldierState(std::nullopt, 0);
            return w;
        });
    };
    soldier(Tile{18, 18}.center()); // seen
    soldier(Tile{32, 18}.center()); // unexplored
    world->state.wolves.emplace();
    world->state.wolves->insert([&](std::int64_t id) {
        Wolf wolf;
        wolf.id = id;
        wolf.pos = wolf.prevPos = Tile{34, 26}.center(); // unexplored, drawn all the same
        return wolf;
    });

    PanelHarness h(world);
    h.s().ui().panels().showMap = true;
    h.s().ui().panels().localMap = false;
    Canvas canvas = Canvas::recording(h.width, h.height);
    HUD hud(h.s(), canvas);
    hud.map().minimap(hud.kit().metrics().m, 600, false);
    const std::uint32_t theirs = HUDFrontier::realmRGB(0);
    const std::vector<std::array<float, 3>> sites = dots(canvas, theirs, 0.5f);
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0][2], 2 * hud.kit().s(1.6));
    const std::vector<std::array<float, 3>> finished = dots(canvas, theirs, 1);
    // Their hall stands on unexplored land; one soldier of theirs is seen.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0][2], 2 * hud.kit().s(2.4));
    EXPECT_EQ(dots(canvas, 0x000000, 0.8f).size(), 1u);
    const std::vector<std::array<float, 3>> hall = dots(canvas, 0xBF3326, 1);
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(hall[0][2], 2 * hud.kit().s(3.2));
    // The markers sit where the record's inverse puts their map points.
    const auto& hit = h.s().ui().hits().minimapHit;
    ASSERT_TRUE(hit);
    const Vec2 hallAt = hit->toTile({hall[0][0] + hall[0][2] / 2, hall[0][1] + hall[0][2] / 2});
    EXPECT_EQ(hallAt.tile(), world->hall()->tile);
}

TEST(Minimap, PressesOnTheDiscAndAroundTheLargeMap) {
    PanelHarness h;
    h.s().ui().panels().showMap = true;
    h.s().ui().panels().localMap = false;
    h.paint();
    ASSERT_TRUE(h.s().ui().hits().minimapHit);
    const InterfaceState::MinimapHit hit = *h.s().ui().hits().minimapHit;
    // A press inside the disc moves the camera to that map point.
    const Float2 p{hit.cx + hit.r / 3, hit.cy - hit.r / 4};
    h.clickAt(p);
    const Vec2 want = hit.toTile(p);
    EXPECT_NEAR(h.s().view().camera().target.x, want.x, 1e-3);
    EXPECT_NEAR(h.s().view().camera().target.z, want.y, 1e-3);
    EXPECT_FALSE(h.s().input().pressed());
    // A press on the card beside the disc and its buttons changes nothing and reaches no world.
    h.paint();
    const Float3 before = h.s().view().camera().target;
    h.clickAt({hit.cx - hit.r + 2, hit.cy - hit.r + 2});
    EXPECT_EQ(h.s().view().camera().target.x, before.x);
    EXPECT_EQ(h.s().view().camera().target.z, before.z);
    EXPECT_FALSE(h.s().input().pressed());

    // The large map: its own buttons keep it open; a press on its disc moves the camera there and closes
    // it, starting no drag (the small map's disc, drawn next, lies elsewhere); any other press only closes
    // it.
    h.s().ui().panels().largeMap = true;
    h.paint();
    ASSERT_TRUE(h.s().ui().hits().minimapHit);
    const InterfaceState::MinimapHit large = *h.s().ui().hits().minimapHit;
    EXPECT_GT(large.r, hit.r);
    ASSERT_TRUE(h.click("zoom-out"));
    EXPECT_TRUE(h.s().ui().panels().largeMap);
    h.paint();
    const Float2 q{large.cx - large.r / 2, large.cy + large.r / 3};
    const Vec2 there = large.toTile(q);
    h.clickAt(q);
    EXPECT_FALSE(h.s().ui().panels().largeMap);
    EXPECT_NEAR(h.s().view().camera().target.x, there.x, 1e-3);
    EXPECT_NEAR(h.s().view().camera().target.z, there.y, 1e-3);
    EXPECT_FALSE(h.s().input().draggingMinimap());
    EXPECT_FALSE(h.s().input().pressed());
    h.s().ui().panels().largeMap = true;
    h.paint();
    const Float3 still = h.s().view().camera().target;
    h.clickAt({large.cx - large.r - 4, large.cy});
    EXPECT_FALSE(h.s().ui().panels().largeMap);
    EXPECT_EQ(h.s().view().camera().target.x, still.x);
    EXPECT_EQ(h.s().view().camera().target.z, still.z);
}

// With no room for the large map or an interface scale of 0 the disc has no scale: turning a press into
// a map point would divide by it. The card and its buttons stay; the map and its record do not.
TEST(Minimap, AMapWithNoScaleDrawsNoMapAndLeavesNoRecord) {
    struct Case {
        std::string name;
        double interfaceScale;
        int w, h;
        bool large;
    };
    for (const Case& c : {Case{"interface scale 0", 0.0, 1280, 720, false},
                          Case{"interface scale 0, large", 0.0, 1280, 720, true},
                          Case{"a window too narrow for the large map", 2.0, 200, 700, true}}) {
        UITheme::setInterfaceScale(c.interfaceScale);
        PanelHarness h(testing::panelWorld(), c.w, c.h);
        h.s().ui().panels().showMap = true;
        h.s().ui().panels().largeMap = c.large;
        const Float3 before = h.s().view().camera().target;
        h.paint();
        UITheme::setInterfaceScale(1.0);
        EXPECT_FALSE(h.s().ui().hits().minimapHit) << c.name;
        EXPECT_TRUE(h.shows("Map")) << c.name;
        EXPECT_TRUE(h.has("map-size")) << c.name;
        for (const Float2 p : {Float2{0, 0}, Float2{static_cast<float>(c.w) / 2, static_cast<float>(c.h) / 2},
                               Float2{12, static_cast<float>(c.h) - 100}}) {
            h.clickAt(p);
            EXPECT_TRUE(std::isfinite(h.s().view().camera().target.x) &&
                        std::isfinite(h.s().view().camera().target.z))
                << c.name;
        }
        EXPECT_FALSE(h.s().input().draggingMinimap()) << c.name;
        if (!c.large) {
            EXPECT_EQ(h.s().view().camera().target.x, before.x) << c.name;
        }
    }
}

} // namespace
} // namespace om
