#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneDoors.hpp"
#include "OstrelGame/Scene/SceneFigureKeys.hpp"
#include "OstrelGame/Scene/SceneFrameLists.hpp"
#include "OstrelGame/Scene/SceneSelection.hpp"

#include "OstrelGameTests/Scene/RecordingBackend.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace om {
namespace {

using testing::RecordingBackend;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// A scene on a 32 × 32 meadow with its camera over a tile.
struct Fixture {
    std::unique_ptr<Simulation> sim = test::flatMeadowRealm(32, 32, {24, 24}, 7);
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    RealmScene scene;
    GameCamera camera;

    explicit Fixture(RealmDetail detail = RealmDetail::simple, Tile over = {8, 8}) {
        scene.settings().detail = detail;
        scene.settings().timeOfDay = 0.3;
        scene.attach(backend);
        camera.viewSize = {640, 360};
        camera.zoom = camera.targetZoom = 2;
        camera.target = RealmSpace::point(sim->state.terrain, over.center());
    }
    // The instances drawn with the mesh of a key (or of every key with the prefix) this frame.
    std::vector<DrawInstance> drawn(const RenderFrame& frame, std::string_view key,
                                    bool prefix = false) const {
        std::vector<DrawInstance> out;
        for (const DrawBatch& b : frame.batches) {
            const std::string& name = backend->names.at(b.mesh.id);
            if (prefix ? name.starts_with(key) : name == key)
                out.insert(out.end(), b.instances.begin(), b.instances.end());
        }
        return out;
    }
};

// A settler walking from prev to pos.
std::int64_t addWorker(Simulation& sim, Vec2 pos, Vec2 prev) {
    return sim.state.workers.insert([&](std::int64_t id) {
        Worker w;
        w.id = id;
        w.pos = pos;
        w.prevPos = prev;
        return w;
    });
}

// How far a model leans from upright: the angle between its up axis and the world's.
float tilt(const DrawInstance& i) {
    const Float3 up = OMath::normalize((i.model * Float4{0, 1, 0, 0}).xyz());
    return std::acos(std::fmin(up.y, 1.0f));
}

TEST(SceneFrame, NothingInViewGivesALitEmptyFrameAndNaNsCullEverything) {
    Fixture f;
    f.camera.target = {-500, 0, -500};
    RenderFrame frame = f.scene.frame(*f.sim, f.camera, {}, 0, 1);
    EXPECT_TRUE(frame.batches.empty());
    EXPECT_EQ(frame.viewportWidth, 640);
    EXPECT_NE(frame.params.screen.w, 0);

    // A broken camera: no crash, no integer from a NaN, nothing drawn.
    f.camera.target = {nan, 0, nan};
    f.camera.viewSize = {nan, std::numeric_limits<float>::infinity()};
    frame = f.scene.frame(*f.sim, f.camera, {}, 0, 1);
    EXPECT_EQ(frame.viewportWidth, 0);

    // A settler at a position that is no number is skipped, not cast.
    Fixture g;
    addWorker(*g.sim, Tile(8, 8).center(), Tile(8, 8).center());
    EXPECT_EQ(g.drawn(g.scene.frame(*g.sim, g.camera, {}, 0.5f, 1), "settler").size(), 1u);
    g.sim->state.workers.modify(1, [](Worker& w) { w.pos = w.prevPos = {nan, 3}; });
    EXPECT_TRUE(g.drawn(g.scene.frame(*g.sim, g.camera, {}, 0.5f, 1), "settler").empty());
}

TEST(SceneFrame, FallingTreesFallOnBothPaths) {
    // The timer counts the fall down from 28 ticks: upright at 28, lying at 0.
    struct Case {
        std::uint16_t timer;
        float simpleTilt, fullTilt;
    };
    for (const RealmDetail detail : {RealmDetail::simple, RealmDetail::full}) {
        Fixture f(detail);
        std::size_t at = static_cast<std::size_t>(8 * 32 + 8);
        for (const Case c : {Case{28, 0, 0}, Case{14, 0.7f, 0.375f}, Case{0, 1.4f, 1.5f}}) {
            SCOPED_TRACE(c.timer);
            f.sim->state.flora[at] = {FloraKind::fallingTree, 0, 1000, 0, 0, c.timer};
            const RenderFrame frame = f.scene.frame(*f.sim, f.camera, {}, 0, 1);
            const std::vector<DrawInstance> trees =
                detail == RealmDetail::simple ? f.drawn(frame, "tree") : f.drawn(frame, "t.conifer", true);
            ASSERT_EQ(trees.size(), 1u);
            EXPECT_NEAR(tilt(trees[0]), detail == RealmDetail::simple ? c.simpleTilt : c.fullTilt, 1e-3);
        }
    }
}

TEST(SceneFrame, BuildingBoxesForSitesSelectionAndFacing) {
    const auto sim = test::flatMeadowRealm(32, 32, {24, 24}, 7);
    Building b;
    b.type = BuildingType::woodcutter;
    b.tile = {8, 8};
    b.facingRaw = 9; // no facing: drawn facing south
    struct Case {
        std::optional<double> progress;
        bool selected;
        float height;
        std::size_t roofs;
    };
    for (const Case c : {Case{std::nullopt, false, 0.42f, 1}, Case{0.05, false, 0.42f * 0.12f, 0},
                         Case{0.5, true, 0.21f, 0}}) {
        b.construction.reset();
        if (c.progress) {
            b.construction = ConstructionState{};
            b.construction->stepsTotal = 100;
            b.construction->stepsDone = static_cast<std::int64_t>(*c.progress * 100);
        }
        std::vector<DrawInstance> bodies, roofs;
        SceneFrameLists::buildingInstances(b, sim->state.terrain, std::nullopt, c.selected, bodies, roofs);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_NEAR(bodies[0].model.c1.y, c.height, 1e-6);
        EXPECT_EQ(bodies[0].model.c0, (Float4{0.72f, 0, 0, 0})); // unturned
        EXPECT_EQ(roofs.size(), c.roofs);
        if (c.progress == 0.05) {
            EXPECT_NEAR(bodies[0].tint.x, 0.78f + (0.7f - 0.78f) * 0.025f, 1e-5);
        }
    }
}

TEST(SceneFrame, SelectionMarksFollowTheSelectedThing) {
    const auto sim = test::flatMeadowRealm(32, 32, {16, 16}, 7);
    const WorldState& s = sim->state;
    const Building& hall = *s.buildings.find(s.hall);
    EXPECT_EQ(SceneSelection::selectionTiles(*sim, EntityRef::building(hall.id)).size(),
              Building::footprint(hall.type, hall.tile, hall.facing()).size());
    for (const EntityRef gone : {EntityRef::building(999), EntityRef::worker(0), EntityRef::item(-3),
                                 EntityRef::node(500), EntityRef::segment(1)})
        EXPECT_TRUE(SceneSelection::selectionTiles(*sim, gone).empty());

    // No markers: no marker batch; a hover ring and a ghost's footprint, flag ring and box.
    Fixture f(RealmDetail::simple, {16, 16});
    SceneMarkers m;
    EXPECT_TRUE(f.drawn(f.scene.frame(*f.sim, f.camera, m, 0, 1), "ring").empty());
    m.hover = Tile{16, 18};
    m.ghost = SceneMarkers::Ghost{BuildingType::woodcutter, {31, 10}, Facing::south, false};
    m.roadPreview = {{2, 2}, {-1, 2}};
    const RenderFrame frame = f.scene.frame(*f.sim, f.camera, m, 0, 1);
    const std::vector<DrawInstance> rings = f.drawn(frame, "ring");
    ASSERT_EQ(rings.size(), 2u); // the planned flag first, then the hover
    EXPECT_EQ(rings[1].tint, (Float4{1, 1, 1, 1}));
    const std::vector<DrawInstance> tiles = f.drawn(frame, "tile");
    ASSERT_EQ(tiles.size(), 2u); // the footprint tile and the one preview tile on the map
    EXPECT_EQ(tiles[0].tint, (Float4{0.95f, 0.35f, 0.3f, 1}));
    EXPECT_EQ(f.drawn(frame, "house").back().tint, (Float4{0.95f, 0.35f, 0.3f, 1}));
}

TEST(SceneFrame, OtherRealmsComeFromTheMarkersElseTheRivals) {
    Fixture f(RealmDetail::simple, {24, 24});
    const auto other = test::flatMeadowRealm(32, 32, {22, 22}, 7);
    const auto roofs = [&](const SceneMarkers& m) {
        return f.drawn(f.scene.frame(*f.sim, f.camera, m, 0, 1), "roof");
    };
    const std::size_t alone = roofs({}).size();
    SceneMarkers m;
    m.otherRealms = {other.get(), other.get()};
    const std::vector<DrawInstance> both = roofs(m);
    ASSERT_EQ(both.size(), alone + 2);
    const Float3 c1 = RealmPalette::color(1);
    EXPECT_EQ(both.back().tint, (Float4{c1.x, c1.y, c1.z, 1}));
}

// A realm a player plays beside the local one (the partner of a shared match) is drawn as the local realm
// is: its buildings in their own colours, its flags and the roads of it the local realm has seen; a realm
// the computer plays keeps its plainer look in its realm's colour.
TEST(SceneFrame, APlayersRealmBesideIsDrawnAsTheLocalOne) {
    for (const bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "computer's realm" : "player's realm");
        Fixture f(RealmDetail::simple, {24, 24});
        const auto other = test::flatMeadowRealm(32, 32, {22, 22}, 7);
        other->state.realm =
            RealmInfo{"Willowby", computer, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        other->createNode({20, 26});
        ASSERT_EQ(other->addSegments({{20, 26}, {21, 26}, {22, 26}, {23, 26}}, false).size(), 1u);
        SceneMarkers alone;
        const RenderFrame before = f.scene.frame(*f.sim, f.camera, alone, 0, 1);
        const std::size_t flags = f.drawn(before, "flag").size();
        const std::size_t roofs = f.drawn(before, "roof").size();
        const std::int64_t roads =
            f.scene.roads().mesh() ? f.backend->triangles.at(f.scene.roads().mesh()->id) : 0;

        SceneMarkers m;
        m.otherRealms = {other.get()};
        const RenderFrame frame = f.scene.frame(*f.sim, f.camera, m, 0, 1);
        const std::vector<DrawInstance> roof = f.drawn(frame, "roof");
        ASSERT_EQ(roof.size(), roofs + 1);
        const Float3 c = RealmPalette::color(*other, 0);
        EXPECT_EQ(roof.back().tint == (Float4{c.x, c.y, c.z, 1}), computer);
        EXPECT_EQ(f.drawn(frame, "flag").size() > flags, !computer);
        ASSERT_TRUE(f.scene.roads().mesh() || computer);
        const std::int64_t after =
            f.scene.roads().mesh() ? f.backend->triangles.at(f.scene.roads().mesh()->id) : 0;
        EXPECT_EQ(after > roads, !computer);
    }
}

TEST(SceneDoors, OpenWhileSettlersPassAndCloseAfter) {
    RealmScene scene;
    InstanceGroups groups;
    DoorSpot a, b;
    a.swing = 1;
    a.front = {0, 0, 0.5f};
    b.swing = -1;
    b.front = {0, 0, -0.5f};
    const std::vector<DoorSpot> spots{a, b, a};
    const std::vector<SceneDoors::Traffic::Entry> near{{7, 1, Vec2{0.1, 0.6}}};
    // Nobody about: no state is made and every leaf is shut.
    scene.detailPass().doors().animate(groups, spots, 100, {0, 0, 0}, 0, {}, 1, 0.1, 0);
    EXPECT_TRUE(scene.detailPass().doors().states().empty());
    EXPECT_EQ(groups.batches().front().instances.size(), 3u);
    // A passing settler holds the nearer door (the first of two with the same front) open for 0.6 s.
    scene.detailPass().doors().animate(groups, spots, 100, {0, 0, 0}, 0, near, 1, 0.1, 0);
    EXPECT_FLOAT_EQ(scene.detailPass().doors().states().at(100).holdUntil, 1.6f);
    EXPECT_FLOAT_EQ(scene.detailPass().doors().states().at(100).open, 0.32f);
    EXPECT_FALSE(scene.detailPass().doors().states().contains(101));
    EXPECT_FALSE(scene.detailPass().doors().states().contains(102));
    scene.detailPass().doors().animate(groups, spots, 100, {0, 0, 0}, 0, {}, 1.2f, 0,
                                       0); // dt 0: nothing moves
    EXPECT_FLOAT_EQ(scene.detailPass().doors().states().at(100).open, 0.32f);
    for (int i = 0; i < 5; ++i)
        scene.detailPass().doors().animate(groups, spots, 100, {0, 0, 0}, 0, {}, 1.3f, 0.1, 0);
    EXPECT_FLOAT_EQ(scene.detailPass().doors().states().at(100).open, 1);
    scene.detailPass().doors().animate(groups, spots, 100, {0, 0, 0}, 0, {}, 1.7f, 0.1, 0); // held no longer
    EXPECT_FLOAT_EQ(scene.detailPass().doors().states().at(100).open, 1 - 0.224f);

    constexpr float pi = std::numbers::pi_v<float>;
    const float yaws[6] = {-pi / 2, -pi / 6, pi / 6, pi / 2, 5 * pi / 6, -5 * pi / 6};
    for (std::int64_t k = 0; k < 6; ++k)
        EXPECT_NEAR(SceneFigureKeys::hexYaw(k), yaws[k], 1e-6) << k;
    EXPECT_EQ(SceneFigureKeys::hexYaw(6), SceneFigureKeys::hexYaw(0));
    EXPECT_EQ(SceneFigureKeys::hexYaw(-1), SceneFigureKeys::hexYaw(5));
}

TEST(SceneDoors, TrafficCountsMovingSettlersOnceByTheirFirstProbe) {
    const auto sim = test::flatMeadowRealm(32, 32, {16, 16}, 7);
    WorldState& s = sim->state;
    const std::int64_t hall = s.hall;
    const Vec2 on = s.buildings.find(hall)->tile.center();
    // Standing on the hall, walking onto it, walking off the map, and inside.
    addWorker(*sim, on, on);
    addWorker(*sim, on + Vec2{0, -0.4}, on + Vec2{0, -0.6});
    addWorker(*sim, {-5, -5}, {-5.1, -5});
    const std::int64_t inside = addWorker(*sim, on, on + Vec2{0.1, 0});
    s.workers.modify(inside, [](Worker& w) { w.visible = false; });
    SceneDoors::Traffic traffic;
    SceneDoors::traffic(*sim, traffic);
    ASSERT_EQ(traffic.entries.size(), 1u);
    EXPECT_EQ(traffic.entries[0].building, hall);
    EXPECT_EQ(traffic.of(hall).size(), 1u);
    EXPECT_TRUE(traffic.of(hall + 1).empty());
}

TEST(SceneMemory, LimitsAndPruningToTheLivingFigures) {
    Fixture f(RealmDetail::full, {24, 24});
    for (int i = 0; i < 3; ++i)
        addWorker(*f.sim, Tile(22 + i, 23).center(), Tile(22 + i, 22).center());
    const auto frame = [&] { f.scene.frame(*f.sim, f.camera, {}, 0, 1); };
    // Door states beyond 4096 are dropped at once; 4096 stay.
    for (std::int64_t k = 0; k < 4096; ++k)
        f.scene.detailPass().doors().states()[1000000 + k] = {};
    frame();
    EXPECT_GE(f.scene.detailPass().doors().states().size(), 4096u);
    f.scene.detailPass().doors().states()[1].open = 0;
    frame();
    EXPECT_LT(f.scene.detailPass().doors().states().size(), 4096u);

    // Soldier lifts of settlers that are gone go once there are more than 64.
    for (std::int64_t k = 0; k < 64; ++k)
        f.scene.detailPass().figures().soldierLift[5000 + k] = 0.5f;
    frame();
    EXPECT_EQ(f.scene.detailPass().figures().soldierLift.size(), 64u);
    f.scene.detailPass().figures().soldierLift[9999] = 0.5f;
    frame();
    EXPECT_TRUE(f.scene.detailPass().figures().soldierLift.empty());

    // Yaws and gaits of figures that are gone go once they outgrow the living figures.
    frame();
    const std::size_t living = f.scene.detailPass().figures().workerYaw.size();
    EXPECT_GT(living, 0u);
    for (std::int64_t k = 0; k < 400; ++k) {
        f.scene.detailPass().figures().workerYaw[100000 + k] = 0;
        f.scene.detailPass().figures().gaits[-3000000 - k] = FigureGait();
    }
    frame();
    EXPECT_EQ(f.scene.detailPass().figures().workerYaw.size(), living);
    EXPECT_EQ(f.scene.detailPass().figures().gaits.size(), living);
}

TEST(SceneFullFrame, GroundOnceGhostTurnedAndTimeStepsClamped) {
    Fixture f(RealmDetail::full, {24, 24});
    SceneMarkers m;
    m.ghost = SceneMarkers::Ghost{BuildingType::woodcutter, {20, 20}, Facing::northEast, true};
    RenderFrame frame = f.scene.frame(*f.sim, f.camera, m, 0, 1);
    EXPECT_EQ(f.backend->names.at(frame.batches[0].mesh.id), "terrain");
    const std::int64_t rebuilds = f.scene.chunkRebuilds();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(f.scene.ground().water()); // a map without water has no water sheet
    const auto ghosts = [&] {
        std::vector<DrawInstance> out;
        for (const DrawBatch& b : frame.batches)
            if (b.pass == RenderPass::ghost) out.insert(out.end(), b.instances.begin(), b.instances.end());
        return out;
    }();
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0].tint, (Float4{0.45f, 0.95f, 0.45f, 1}));
    EXPECT_NEAR(std::atan2(-ghosts[0].model.c0.z, ghosts[0].model.c0.x), 2 * std::numbers::pi / 3, 1e-5);
    EXPECT_TRUE(f.drawn(frame, "house").empty()); // no low-detail ghost box on this path
    EXPECT_EQ(f.drawn(frame, "ring").size(), 1u); // the planned flag

    for (const auto& [time, last] : {std::pair{1.0f, 1.0f}, {6.0f, 6.0f}, {2.0f, 2.0f}}) {
        f.scene.frame(frame, *f.sim, f.camera, m, 0, time);
        EXPECT_EQ(f.scene.detailPass().lastTime(), last);
    }
    EXPECT_EQ(f.scene.chunkRebuilds(), rebuilds);
}

} // namespace
} // namespace om
