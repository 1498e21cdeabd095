// The figure styles: looks, the detail test, walking and leg poses, work and craft poses, the well,
// rowing, aim stances and wall walks, as tables of facts and as invariants.
#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"

#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

using namespace FigureStyle;

constexpr float kPi = 3.14159265f;

TEST(FigureLooks, TablesTintsTorsosAndSoldiers) {
    int cloths = 0, hatted = 0;
    for (const Profession p : allCases<Profession>()) {
        cloths += clothColors(p).has_value();
        hatted += hats(p).has_value();
    }
    EXPECT_EQ(cloths, 37);
    EXPECT_EQ(hatted, 36);
    EXPECT_FALSE(clothColors(Profession::mason));
    EXPECT_FALSE(hats(Profession::shipwright));
    EXPECT_TRUE(clothColors(Profession::shipwright));
    EXPECT_STREQ(hats(Profession::ostrelguard)->key, "h.greathelm");
    EXPECT_EQ(*clothColors(Profession::carrier), Float3(0.86f, 0.64f, 0.30f));

    // id 0: k = 0.86, s = −0.04.
    const Float3 base{0.5f, 0.6f, 0.7f};
    const Float3 t = clothTint(base, 0);
    EXPECT_FLOAT_EQ(t.x, 0.86f * 0.5f - 0.04f);
    EXPECT_FLOAT_EQ(t.y, 0.86f * 0.6f - 0.01f);
    EXPECT_FLOAT_EQ(t.z, 0.86f * 0.7f + 0.02f);
    for (std::int64_t id : {1, 7, -3, 123456789}) {
        const Float3 v = clothTint({1, 1, 1}, id);
        EXPECT_GE(v.y, 0.86f - 0.011f);
        EXPECT_LE(v.y, 1.10f + 0.011f);
    }

    const struct {
        Profession p;
        bool detailed;
        const char* name;
    } torsos[] = {
        {Profession::warden, false, "f.torso.far"},     {Profession::tanner, true, "f.torsoApron"},
        {Profession::carrier, true, "f.torsoVest"},     {Profession::hunter, false, "f.torsoVest.far"},
        {Profession::smith, false, "f.torsoApron.far"}, {Profession::mason, true, "f.torso"}};
    for (const auto& c : torsos)
        EXPECT_EQ(torsoName(c.p, c.detailed), c.name) << rawValue(c.p);

    EXPECT_FALSE(soldierLook(Profession::drillmaster, 2));
    const SoldierLook archer = *soldierLook(Profession::archer, 0);
    EXPECT_FALSE(archer.weapon);
    EXPECT_EQ(archer.offhand, "tool.bow");
    EXPECT_TRUE(archer.quiver);
    EXPECT_FALSE(archer.pauldron || archer.plume || archer.cape);
    const SoldierLook two = *soldierLook(Profession::swordsman, 2);
    EXPECT_EQ(two, *soldierLook(Profession::swordsman, 5));
    EXPECT_EQ(two.pauldron, "gear.pauldron2");
    EXPECT_TRUE(two.cape);
    EXPECT_FLOAT_EQ(soldierLook(Profession::ostrelguard, 2)->scale, 1.08f * 1.04f);
    EXPECT_EQ(soldierLook(Profession::spearman, 1)->plume, "gear.plume1");
    EXPECT_FLOAT_EQ(soldierLook(Profession::crossbowman, 0)->aimAngle, 0.07f);
}

TEST(FigureLooks, CarriedGoodTurnsWithTheHeading) {
    Worker w;
    w.pos = w.prevPos = {3, 4};
    w.facing = 0;
    GoodPoint g = carriedGoodPoint(w);
    EXPECT_NEAR(g.pos.x, 3.018, 1e-6);
    EXPECT_NEAR(g.pos.y, 4 - 0.066, 1e-6);
    EXPECT_NEAR(g.lift, 0.168, 1e-6);
    w.prevPos = {3, 5}; // moving towards −y: heading π/2, local +x along world −y
    g = carriedGoodPoint(w);
    EXPECT_NEAR(g.pos.x, 3 - 0.066, 1e-6);
    EXPECT_NEAR(g.pos.y, 4 - 0.018, 1e-6);
}

TEST(DetailTest, ThresholdAtFortyEightPixels) {
    // 720 pixels, fov 0.8: detailed up to a depth of about 5.96.
    const struct {
        float depth;
        bool detailed;
    } cases[] = {{5.9f, true}, {6.0f, false}, {0, true}, {-3, true}, {100, false}};
    for (const auto& c : cases)
        EXPECT_EQ(HumanFigure::detailed(c.depth, 720, 0.8f), c.detailed) << c.depth;
    EXPECT_FALSE(HumanFigure::detailed(1, std::nanf(""), 0.8f));
}

TEST(WalkPoses, DefaultsSeatedAndRest) {
    const WalkPose still = walkPose(0, 0.7f, 0);
    EXPECT_EQ(still, WalkPose());
    EXPECT_EQ(walkPose(1.3f, 0.7f, -1, false), WalkPose());
    EXPECT_FLOAT_EQ(still.hip, 0.18f);
    EXPECT_FLOAT_EQ(still.armL, 0.12f);
    EXPECT_NEAR(LegPose().depth(), 0.18f, 1e-6f);

    const WalkPose seated = WalkPose::seated();
    EXPECT_FLOAT_EQ(seated.hip, 0.035f);
    EXPECT_NEAR(seated.left.thigh, 2.2281f, 1e-3f);
    EXPECT_NEAR(seated.left.knee, 2.2437f, 1e-3f);
    EXPECT_EQ(seated.left, seated.right);
    EXPECT_EQ(seated.left.foot, 0);

    WalkPose rest;
    rest.lean = 0.3f;
    rest.rest(0, false);
    EXPECT_NEAR(rest.hip, 0.18f, 1e-6f);
    EXPECT_EQ(rest.lean, 0.3f);
    rest.rest(0.4f, false);
    EXPECT_FLOAT_EQ(rest.right.knee, 0.2f);
    EXPECT_EQ(rest.left.knee, 0);
    EXPECT_FLOAT_EQ(rest.hip, std::max(rest.left.depth(), rest.right.depth()));
}

TEST(WalkPoses, DetailedGaitPlantsAndLiftsTheFeet) {
    const WalkPose mid = walkPose(0, 0.6f, 1);
    EXPECT_NEAR(mid.left.reach(), 0, 1e-5f); // mid-stance, straight below the hip
    EXPECT_NEAR(mid.left.foot, 0, 1e-9f);
    EXPECT_NEAR(mid.left.knee, 0.2f, 2e-4f);
    // The right foot is at mid-swing, its sole 0.022 above the ground.
    EXPECT_NEAR(mid.hip - mid.right.ankleDepth() - soleDepth(mid.right.foot), 0.022f, 1e-4f);
    // Heel strike: the right foot hs in front with its toe up.
    const WalkPose strike = walkPose(1.5707963f, 0.6f, 1);
    EXPECT_NEAR(strike.right.reach(), 0.18f * std::sin(0.6f), 1e-4f);
    EXPECT_NEAR(strike.right.foot, 0.4f, 1e-5f);
    EXPECT_NEAR(strike.left.reach(), -0.18f * std::sin(0.6f), 1e-4f);
    // Every planted foot touches the ground.
    for (float phase = 0; phase < 6.28f; phase += 0.1f) {
        const WalkPose w = walkPose(phase, 0.6f, 1);
        const float lowest = std::max(w.left.depth(), w.right.depth());
        EXPECT_NEAR(lowest, w.hip, 2e-3f) << phase;
    }
    const WalkPose far = walkPose(1, 0.5f, 0.8f, false);
    EXPECT_FLOAT_EQ(far.right.thigh, 0.5f * ModelMath::sin(1) * 0.8f);
    EXPECT_FLOAT_EQ(far.left.thigh, -far.right.thigh);
    EXPECT_EQ(far.left.knee, 0);
    EXPECT_EQ(far.roll, 0);
}

TEST(WalkPoses, LegSolverAndLegMatrices) {
    const LegPose reached = reachLeg(0.03f, 0.14f, 0.1f);
    EXPECT_NEAR(reached.reach(), 0.03f, 1e-5f);
    EXPECT_NEAR(reached.ankleDepth(), 0.14f, 1e-5f);
    EXPECT_EQ(reached.foot, 0.1f);
    const LegPose overreach = reachLeg(0, 0.3f, 0);
    EXPECT_NEAR(overreach.knee, 0.0217f, 2e-4f);
    EXPECT_LT(overreach.ankleDepth(), 0.3f);

    const Float3 hip{0.01f, 0.18f, 0.022f};
    const LegMatrices rest = legParts(LegPose(), hip);
    const Float3 knee = (rest.shin * Float4(0, 0, 0, 1)).xyz();
    const Float3 ankle = (rest.foot * Float4(0, 0, 0, 1)).xyz();
    EXPECT_NEAR(knee.y, 0.09f, 1e-6f);
    EXPECT_NEAR(ankle.y, 0.01f, 1e-6f);
    EXPECT_NEAR(ankle.x, hip.x, 1e-6f);
    // The foot model's sole lies on y = −ankleHeight: at the rest pose on the ground.
    const Float3 heel = (rest.foot * Float4(FigureModels::heelX, -FigureModels::ankleHeight, 0, 1)).xyz();
    EXPECT_NEAR(heel.y, 0, 1e-6f);
    const ModelDef footDef = FigureModels::foot();
    const MeshBuilder& foot = *footDef.builder;
    float lowest = 1;
    for (const RenderVertex& v : foot.vertices)
        lowest = std::min(lowest, v.position.y);
    EXPECT_NEAR(lowest, -FigureModels::ankleHeight, 1e-6f);
    // The foot ends at its absolute angle whatever the thigh and knee.
    const LegMatrices bent = legParts({0.7f, 0.9f, 0.2f}, hip);
    EXPECT_NEAR(bent.foot.c0.y, ModelMath::sin(0.2f), 1e-5f);
}

TEST(WorkPoses, LiftFieldAndCraft) {
    EXPECT_EQ(workLift(0), 0);
    EXPECT_NEAR(workLift(0.6f * 6.283185f), 1, 1e-5f);
    EXPECT_NEAR(workLift(0.82f * 6.283185f), 0, 1e-4f);
    EXPECT_EQ(workLift(0.9f * 6.283185f), 0);
    EXPECT_NEAR(workLift(-0.7f * 6.283185f), workLift(0.3f * 6.283185f), 1e-5f);

    for (const Activity a : {Activity::idle, Activity::walk, Activity::saw, Activity::dig})
        for (const float t : {0.0f, 1.7f, 33.0f})
            EXPECT_EQ(fieldPose(a, t, 5), FieldPose());
    EXPECT_EQ(fieldPose(Activity::chop, 2, 3), fieldPose(Activity::chop, 2, 20));
    EXPECT_EQ(fieldPose(Activity::chop, 2.37f, 0), fieldPose(Activity::chop, 2, 1));
    EXPECT_EQ(fieldPose(Activity::fish, 5, 0).toolAngle, 2.35f); // resting between casts

    EXPECT_EQ(craftPose(std::nullopt, 1.1f), craftPose(BuildingType::ostrelHall, 1.1f));
    int spades = 0;
    for (int k = 0; k < 40; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) * 6.283185f / 1.3f / 2; // two samples a stroke
        spades += craftPose(BuildingType::smelter, t).tool.has_value();
    }
    EXPECT_EQ(spades, 10); // every fourth stroke
    const CraftPose brew = craftPose(BuildingType::brewery, 2);
    EXPECT_EQ(brew.tool->key, "tool.paddle");
    EXPECT_FLOAT_EQ(brew.tool->angle, 0.35f - brew.armR);
}

TEST(WellDraws, CycleAndThePulleyInsideTheShaft) {
    EXPECT_EQ(wellDraw(3.5f, false), WellDraw());
    EXPECT_EQ(wellDraw(-12, false), WellDraw());
    const WellDraw top = wellDraw(3.5f, true);
    EXPECT_FLOAT_EQ(top.bucketY, 0.135f);
    EXPECT_NEAR(top.crank, 0.205f / 0.026f, 1e-4f);
    EXPECT_NEAR(wellDraw(0, true).bucketY, WellParts::lowY, 1e-6f);
    EXPECT_EQ(wellDraw(-1.5f, true), wellDraw(3.5f, true));

    // The bucket hangs under the pulley: inside the shaft (inner radius 0.12), below the roller on the
    // axle's height and within the roller's length (x ±0.15).
    const Float3 p = WellParts::pulley;
    EXPECT_EQ(p, Float3(0.03f, 0.196f, 0));
    EXPECT_LT(std::hypot(p.x, p.z), 0.12f);
    EXPECT_LT(p.y, WellParts::axle.y);
    EXPECT_LT(std::fabs(p.x), 0.15f);
    const auto points = WellParts::points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.at("pulley"), WellParts::pulley);
    EXPECT_EQ(points.at("axle"), WellParts::axle);
}

TEST(WellDraws, KeeperStandsAtItsWell) {
    auto sim = test::flatMeadowRealm(20, 20, {4, 4}, 9);
    const std::int64_t well = sim->placeBuildingUnchecked(BuildingType::well, {9, 7}, true, Facing::north);
    Worker w;
    w.job = WorkerJob::staff(well);
    w.phase = WorkerPhase::crafting;
    const auto spot = wellKeeperSpot(w, *sim);
    ASSERT_TRUE(spot);
    const Vec2 o = rotate(Facing::north, {0.235f, 0.11f});
    EXPECT_NEAR(spot->pos.x, 9.5 * 0.8660254037844386 + o.x, 1e-9);
    EXPECT_NEAR(spot->pos.y, 8.0 + o.y, 1e-9);
    EXPECT_NEAR(spot->yaw, kPi + kPi / 2, 1e-5f);
    sim->state.buildings.find(well)->facingRaw = 7; // no facing: south
    EXPECT_NEAR(wellKeeperSpot(w, *sim)->yaw, kPi / 2, 1e-6f);
    w.phase = WorkerPhase::inside;
    EXPECT_FALSE(wellKeeperSpot(w, *sim));
    w.phase = WorkerPhase::crafting;
    w.job = WorkerJob::carrier(1);
    EXPECT_FALSE(wellKeeperSpot(w, *sim));
}

TEST(Rowing, StrokeReachesTheBladeDepthAndRepeats) {
    for (float u = 0; u < 6.28f; u += 0.05f) {
        const RowPose p = rowPose(u, 1, 2, 7);
        const float target = 0.022f - 0.034f * p.blade;
        EXPECT_NEAR(bladeTip(p).y, target, 2e-4f) << u;
        EXPECT_EQ(p.splash, u < 0.12f) << u;
        const RowPose next = rowPose(u + 6.2831855f, 1, 2, 7); // the next period, up to rounding
        EXPECT_NEAR(next.lean, p.lean, 1e-5f);
        EXPECT_NEAR(next.armL, p.armL, 1e-4f);
        EXPECT_NEAR(next.blade, p.blade, 1e-3f);
        EXPECT_EQ(p.armL, p.armR);
    }
    const RowPose deepest = rowPose(2.513274f / 2.2f, 1, 0, 0);
    EXPECT_NEAR(deepest.blade, 1, 1e-5f);
    EXPECT_NEAR(bladeTip(deepest).y, -0.012f, 2e-4f);
    EXPECT_NEAR(rowPose(2.4f, 1, 0, 0).blade, 0, 1e-3f);
    EXPECT_EQ(rowPose(-1, 1, 3, 2), rowPose(-1 + 6.2831855f, 1, 3, 2));

    const RowPose idle = rowPose(1, 0, 4, 3);
    EXPECT_EQ(idle.reach, 0.5f);
    EXPECT_EQ(idle.blade, 0);
    EXPECT_NEAR(idle.lean, 0.09f, 1e-6f);
    EXPECT_FALSE(idle.splash);
    EXPECT_NEAR(bladeTip(idle).y, 0.022f, 2e-4f);
    EXPECT_NE(idle.boat, rowPose(1, 0, 4, 5).boat);
    EXPECT_EQ(idle.boat, rowPose(2, 0, 4, 3).boat);

    const Mat4 o = oar(Skiff::locks[1], {0.1f, 0.1f, -0.02f});
    EXPECT_EQ(o.c3.xyz(), Skiff::locks[1]);
    EXPECT_NEAR(OMath::dot(o.c0.xyz(), o.c1.xyz()), 0, 1e-6f);
    EXPECT_NEAR(o.c1.x * o.c1.x + o.c1.z * o.c1.z + o.c1.y * o.c1.y, 1, 1e-5f);
    EXPECT_GT(o.c1.y, 0);
}

TEST(Rowing, OnlyAWaterwayCarrierOnWaterIsAfloat) {
    auto sim = test::flatMeadowRealm(12, 12, {3, 3}, 5);
    sim->state.terrain.biome[static_cast<std::size_t>(sim->state.terrain.index({6, 6}))] = Biome::water;
    const auto road = [&](std::optional<bool> waterway) {
        return sim->state.segments.insert([&](std::int64_t id) {
            RoadSegment s;
            s.id = id;
            s.tiles = {{6, 5}, {6, 6}, {6, 7}};
            s.waterway = waterway;
            return s;
        });
    };
    const std::int64_t water = road(true), plain = road(std::nullopt);
    Worker w;
    w.pos = Tile{6, 6}.center();
    w.job = WorkerJob::carrier(water);
    EXPECT_TRUE(afloat(w, *sim));
    w.job = WorkerJob::carrier(plain);
    EXPECT_FALSE(afloat(w, *sim));
    w.job = WorkerJob::carrier(99);
    EXPECT_FALSE(afloat(w, *sim));
    w.job = WorkerJob::builder(water);
    EXPECT_FALSE(afloat(w, *sim));
    w.job = WorkerJob::carrier(water);
    w.pos = Tile{6, 5}.center(); // the shore
    EXPECT_FALSE(afloat(w, *sim));
    w.pos = {-40, -40};
    EXPECT_FALSE(afloat(w, *sim));
}

TEST(AimStances, StartsRestsAndHoldsStill) {
    EXPECT_EQ(aimPose(Stance::swing, 0, 0), (AimPose{0.82f, 0.65f, 0.12f}));
    const AimPose thrust = aimPose(Stance::thrust, 0, 0);
    EXPECT_FLOAT_EQ(thrust.armL, 1.15f);
    EXPECT_FLOAT_EQ(thrust.armR, 1.5f);
    EXPECT_FLOAT_EQ(thrust.lean, 0.13f);
    EXPECT_EQ(aimPose(Stance::level, 3, 1), aimPose(Stance::level, 0, 9));
    EXPECT_EQ(aimPose(Stance::bow, 3, 1), aimPose(Stance::bow, 8, 1));
    EXPECT_EQ(aimPose(Stance::swing, 0.9f * 6.283185f / 0.65f, 0), aimPose(Stance::swing, 0, 0));
}

TEST(WallWalks, HeightByWallAndGate) {
    auto sim = test::flatMeadowRealm(16, 16, {3, 3}, 4);
    const Tile t{8, 8};
    EXPECT_EQ(wallWalkHeight(*sim, t), 0); // no wall records yet
    EXPECT_EQ(wallWalkHeight(*sim, {-1, 3}), 0);
    const auto index = sim->state.terrain.index(t);
    const struct {
        WallKind kind;
        bool built, toStone, road;
        float height;
    } cases[] = {
        {WallKind::stone, false, false, false, 0},      {WallKind::stone, false, false, true, 0},
        {WallKind::palisade, true, false, false, 0.4f}, {WallKind::palisade, true, false, true, 0.5f},
        {WallKind::palisade, true, true, false, 0.4f},  {WallKind::stone, true, false, false, 0.71f},
        {WallKind::stone, true, false, true, 0.73f},
    };
    for (const auto& c : cases) {
        Walls::setWall(*sim, index, WallTile{c.kind, c.built, c.toStone});
        sim->state.roadAt[static_cast<std::size_t>(index)] = c.road ? 1 : 0;
        EXPECT_EQ(wallWalkHeight(*sim, t), c.height) << static_cast<int>(c.kind) << c.built << c.road;
    }
    EXPECT_EQ(wallWalkHeight(*sim, {40, 3}), 0);
}

} // namespace
} // namespace om
