// The colours rival realms are drawn in: a match made on the new-game page draws each rival in the colour
// its seat shows on the page (roofs and settlers in the scene, the minimap border, the standings swatch);
// a quick game, whose seats have no colours, keeps the palette colour of the realm's number.
#include "OstrelCore/NewGameSetup.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelGameTests/Scene/RecordingBackend.hpp"
#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"

#include <algorithm>
#include <functional>
#include <set>

namespace om {
namespace {

// The tints (without alpha) of every instance drawn with the mesh of a key.
std::set<std::array<float, 3>> tints(const RenderFrame& frame, const testing::RecordingBackend& backend,
                                     std::string_view key) {
    std::set<std::array<float, 3>> out;
    for (const DrawBatch& b : frame.batches)
        if (backend.names.at(b.mesh.id) == key)
            for (const DrawInstance& i : b.instances)
                out.insert({i.tint.x, i.tint.y, i.tint.z});
    return out;
}

TEST(RealmColours, RivalsWearTheirSeatColourElseThePaletteColour) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Simulation>()> make;
        std::uint32_t swatch;        // the first rival's colour in the panels
        Float3 colour;               // its colour in the scene
        std::uint32_t minimapBorder; // its border on the minimap, lifted towards white
    };
    const Case cases[] = {
        // The page's default setup: the player crimson, the AI seat amber (0xD9952B).
        {"new-game page", [] { return Simulation::newGame(NewGameSetup().rules(31), false); }, 0xD9952B,
         Float3{217.0f / 255, 149.0f / 255, 43.0f / 255}, 0xFFC935},
        // A quick game: the first rival in palette colour 0.
        {"quick game",
         [] { return Simulation::newGame(31, MapSize::standard, RivalDifficulty::steady, false); }, 0x546BA8,
         Float3{0.33f, 0.42f, 0.66f}, 0x7D95D2},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Simulation> world = c.make();
        ASSERT_EQ(world->rivals.size(), 1u) << c.name;
        world->run(600); // settlers are out at work
        std::fill(world->state.explored.begin(), world->state.explored.end(), true);
        const Simulation& rival = *world->rivals[0];
        const std::array<float, 3> colour{c.colour.x, c.colour.y, c.colour.z};

        // The scene over the rival's hall: its roofs and its settlers wear the colour.
        RealmScene scene;
        const auto backend = std::make_shared<testing::RecordingBackend>();
        scene.settings().detail = RealmDetail::simple;
        scene.settings().timeOfDay = 0.3;
        scene.attach(backend);
        GameCamera camera;
        camera.viewSize = {640, 360};
        camera.zoom = camera.targetZoom = 2;
        camera.target = RealmSpace::point(world->state.terrain, rival.hall()->tile.center());
        const RenderFrame frame = scene.frame(*world, camera, {}, 0, 1);
        EXPECT_TRUE(tints(frame, *backend, "roof").contains(colour)) << c.name;
        EXPECT_TRUE(tints(frame, *backend, "settler").contains(colour)) << c.name;

        // The minimap draws the rival's border in its colour.
        const std::vector<std::uint32_t> map = SessionMinimap::paint(*world, {&rival});
        EXPECT_NE(std::count(map.begin(), map.end(), c.minimapBorder), 0) << c.name;

        // The standings show the rival's swatch in its colour, the player's in the player's red.
        testing::PanelHarness h(world);
        h.paintOnly([](HUD& hud) { return hud.frontier().standingPanel(600); });
        const std::vector<testing::UIRecord> drawn = testing::records(h.drawn);
        for (const std::uint32_t rgb : {c.swatch, std::uint32_t{0xBF3326}})
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                    [&](const testing::UIRecord& r) { return testing::hasRGB(r, rgb); }))
                << c.name << " " << std::hex << rgb;
        EXPECT_EQ(HUDFrontier::realmRGB(0, &rival), c.swatch) << c.name;
    }
}

} // namespace
} // namespace om
