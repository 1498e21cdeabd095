// One settler or soldier in full detail: a jointed figure assembled each frame from its body parts, posed
// by its activity and stride, with what it wears, holds or carries, and rowing a skiff on a waterway.
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneFigurePass.hpp"
#include "OstrelGame/Scene/SceneGrid.hpp"

#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/Particles3D.hpp"
#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/Ground/Shoreline.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <cmath>

namespace om {

namespace {

Mat4 T(float x, float y, float z) { return Mat4::translation({x, y, z}); }
Mat4 T(Float3 p) { return Mat4::translation(p); }
Mat4 S(float s) { return Mat4::diagonal({s, s, s, 1}); }

// The pose values of one figure this frame.
struct Pose {
    float armL = 0.12f, armR = 0.12f, lean = 0, elbowL = 0.22f, elbowR = 0.22f;
    float fwd = 0, bob = 0, legSwing = 0;
    bool seated = false;
    std::optional<std::string_view> tool;
    float toolAngle = 0;
};

void takeField(Pose& p, const FigureStyle::FieldPose& f) {
    p.armL = f.armL;
    p.armR = f.armR;
    p.lean = f.lean;
    p.elbowL = f.elbowL;
    p.elbowR = f.elbowR;
}

} // namespace

void SceneFigurePass::figure(InstanceGroups& groups, Particles3D& particles, const Worker& worker, Float3 at,
                             float yaw, const FigureGait& gait, float time, const Simulation& sim,
                             bool detailed, std::optional<Float3> cloth) {
    using namespace FigureStyle;
    const Profession prof = worker.profession;
    const float id = static_cast<float>(worker.id);
    const std::size_t skin = static_cast<std::size_t>(((worker.id % 4) + 4) % 4);
    const float w = 7 * time + id;
    const float breath = 0.008f * sinf32(1.6f * time + id);
    const Float3 K = cloth ? *cloth : clothTint(clothColors(prof).value_or(Float3{1, 1, 1}), worker.id);
    const Float4 clothTintK{K, 0};
    const auto add = [&](std::string_view key, const Mat4& m, Float4 tint = SceneGrid::white) {
        groups.add(key, m, tint, 0, SceneGrid::noClip, 0, false);
    };
    const Mat4 turn = Mat4::rotationY(yaw);
    const auto emitAt = [&](Float3 offset, float rate, double dt, Particles3D::Kind kind) {
        particles.emit(at + (turn * Float4{offset, 0}).xyz(), rate, dt, kind);
    };

    const std::int64_t tier = worker.soldier ? worker.soldier->tier.value_or(0) : 0;
    const std::optional<SoldierLook> look = soldierLook(prof, tier);
    const bool rowing = afloat(worker, sim);
    const RowPose row = rowing ? rowPose(gait.stroke, gait.amp, time, id) : RowPose{};
    const bool walking = worker.activity == Activity::walk && !rowing;
    const float walkAmount = walking ? gait.amp : 0;
    WalkPose walk = walkPose(gait.phase, gait.reach * gait.swing, walkAmount, detailed);

    Pose p;
    p.lean = breath;
    switch (worker.activity) {
    case Activity::walk: {
        const float s = sinf32(gait.phase);
        p.armL = walk.armL;
        p.armR = walk.armR;
        p.lean = walk.lean;
        p.elbowL = 0.25f + 0.18f * std::fmax(s, 0.0f);
        p.elbowR = 0.25f + 0.18f * std::fmax(-s, 0.0f);
        if (look) {
            p.armL *= 0.65f;
            p.armR *= 0.65f;
            p.lean *= 0.4f;
        }
        break;
    }
    case Activity::chop: {
        takeField(p, fieldPose(worker.activity, time, worker.id));
        p.tool = "tool.axe";
        const float x = 2 * workLift((static_cast<float>(worker.id % 17) * 0.37f + time) * 4.2f) - 1;
        if (x < -0.97f) emitAt({0.14f, 0.12f, 0}, 90, 0.02, Particles3D::Kind::chip);
        break;
    }
    case Activity::saw: {
        const auto d = static_cast<float>(MatchView::sawDisplacement(sim.state.tick - worker.phaseSince, 0));
        p.armL = 1.3f - 0.25f * d;
        p.armR = 1.3f + 0.25f * d;
        p.elbowL = p.elbowR = 0;
        p.fwd = 0.03f * d;
        p.tool = "tool.saw";
        p.toolAngle = -1.57f;
        break;
    }
    case Activity::dig: {
        const float s = sinf32(0.8f * w);
        p.armL = 1.3f + 0.8f * s;
        p.armR = 1.5f + 1.1f * s;
        p.lean = 0.15f + 0.1f * s;
        p.elbowL = p.elbowR = 0;
        p.tool = "tool.pick";
        break;
    }
    case Activity::plant:
        takeField(p, fieldPose(worker.activity, time, worker.id));
        if (prof != Profession::farmer && prof != Profession::swineherd) p.tool = "tool.spade";
        break;
    case Activity::hammer: {
        takeField(p, fieldPose(worker.activity, time, worker.id));
        p.tool = "tool.hammer";
        const float x = 2 * workLift((static_cast<float>(worker.id % 17) * 0.37f + time) * 6.5f) - 1;
        if (x < -0.96f)
            emitAt({0.14f, 0.1f, 0.06f}, 70, 0.02,
                   prof == Profession::smith ? Particles3D::Kind::spark : Particles3D::Kind::dust);
        break;
    }
    case Activity::sit:
        p.armL = p.armR = 0.7f;
        p.seated = true;
        break;
    case Activity::chat:
        p.armL = 0.2f;
        p.armR = 0.6f + 0.5f * sinf32(3 * time + id);
        p.lean = -0.05f;
        break;
    case Activity::stretch:
        if (wellKeeperSpot(worker, sim)) {
            const WellDraw well = wellDraw(time + id, true);
            p.armL = p.armR = well.arm;
            p.lean = well.lean;
        } else {
            p.armL = 2.8f + 0.15f * sinf32(2 * time);
            p.armR = 2.8f - 0.15f * sinf32(2 * time);
        }
        p.elbowL = p.elbowR = 0;
        break;
    case Activity::reap:
        takeField(p, fieldPose(worker.activity, time, worker.id));
        p.tool = "tool.sickle";
        break;
    case Activity::fish: {
        const FieldPose f = fieldPose(worker.activity, time, worker.id);
        takeField(p, f);
        p.tool = "tool.rod";
        p.toolAngle = f.toolAngle;
        break;
    }
    case Activity::knead: {
        const Building* place = sim.workplace(worker);
        const CraftPose craft = craftPose(place ? std::optional(place->type) : std::nullopt, w);
        p.armL = craft.armL;
        p.armR = craft.armR;
        p.lean = craft.lean;
        p.elbowL = p.elbowR = 0;
        p.bob = craft.bob;
        p.fwd = craft.armLForward;
        p.legSwing = craft.legSwing;
        if (craft.sparks > 0) emitAt({0.24f, 0.16f, 0}, craft.sparks, 0.03, Particles3D::Kind::spark);
        if (craft.tool) {
            p.tool = craft.tool->key;
            p.toolAngle = craft.tool->angle;
        }
        break;
    }
    case Activity::dance: {
        const float s = sinf32(5 * time + id);
        p.armL = 2.4f + 0.4f * s;
        p.armR = 2.4f - 0.4f * s;
        p.bob = 0.03f * std::fabs(s);
        p.legSwing = 0.35f * s;
        break;
    }
    case Activity::aim: {
        const Stance stance = look                              ? look->stance
                              : prof == Profession::drillmaster ? Stance::swing
                                                                : Stance::bow;
        const AimPose a = aimPose(stance, w, 1.3f * time + id);
        p.armL = a.armL;
        p.armR = a.armR;
        p.lean = a.lean;
        p.elbowL = p.elbowR = 0;
        break;
    }
    default:
        break;
    }

    if (rowing) {
        p.lean = row.lean;
        p.armL = row.armL;
        p.armR = row.armR;
        p.elbowL = p.elbowR = 0;
        p.seated = true;
        p.tool.reset();
        p.toolAngle = 0;
    }

    // The right hand's item; the bow in the left.
    std::optional<std::string_view> held = p.tool;
    float heldAngle = p.toolAngle;
    if (look && look->weapon) {
        held = look->weapon;
        heldAngle = worker.activity == Activity::aim ? look->aimAngle : look->restAngle;
    } else if (prof == Profession::drillmaster && worker.activity == Activity::aim) {
        held = "tool.sword";
        heldAngle = 0;
    }
    const bool bow = (look && look->offhand == "tool.bow") || prof == Profession::hunter;

    // The root frame: on foot, or in the skiff with its oars.
    Mat4 root;
    Mat4 boat;
    if (!rowing) {
        root = T(at) * turn * S(look ? look->scale : 1.0f);
    } else {
        boat = T(at.x, Shoreline::waterY, at.z) * turn * row.boat;
        add("a.skiff", boat);
        const RowHands hands = rowHands(row);
        for (std::size_t k = 0; k < std::min<std::size_t>(Skiff::locks.size(), 2); ++k) {
            const Mat4 o = boat * oar(Skiff::locks[k], k == 0 ? hands.left : hands.right);
            add("a.oar", o);
            if (row.splash)
                particles.emit((o * Float4{Skiff::oarOutboard, 0, 0, 1}).xyz(), 70, 0.02,
                               Particles3D::Kind::splash);
        }
        root = boat * Skiff::seat();
    }

    // Legs.
    if (rowing || worker.activity != Activity::walk) walk.rest(p.legSwing, p.seated);
    const float hipY = walk.hip + p.bob;
    const char* legKeys[3] = {detailed ? "f.leg" : "f.leg.far", detailed ? "f.shin" : "f.shin.far",
                              detailed ? "f.foot" : "f.foot.far"};
    for (const float side : {-1.0f, 1.0f}) {
        const LegMatrices leg =
            legParts(side < 0 ? walk.left : walk.right, {0, hipY, side * 0.022f + walk.sway});
        add(legKeys[0], root * leg.thigh);
        add(legKeys[1], root * leg.shin);
        add(legKeys[2], root * leg.foot);
    }

    // Torso.
    const Mat4 q = root * T(0, hipY, walk.sway) * Mat4::rotationZ(-p.lean) * Mat4::rotationX(walk.roll) *
                   Mat4::rotationY(walk.twist);
    add(torsoName(prof, detailed), q, clothTintK);

    // Arms.
    const bool carrying = worker.carrying.has_value();
    const bool carryingOnFoot = carrying && !rowing;
    const float armL = !carrying ? p.armL : rowing ? row.armL : detailed ? -0.15f : carryArm;
    const Mat4 ul = q * T(p.fwd, 0.092f, -0.045f) * Mat4::rotationX(carryingOnFoot ? carrySplay : -0.14f) *
                    Mat4::rotationZ(armL);
    const Mat4 ur = q * T(0, 0.092f, 0.045f) * Mat4::rotationX(0.14f) * Mat4::rotationZ(p.armR);
    Mat4 hl, hr;
    if (detailed) {
        const Mat4 fl = ul * T(0, -0.055f, 0) * Mat4::rotationZ(carryingOnFoot ? 0.8f : p.elbowL);
        const Mat4 fr = ur * T(0, -0.055f, 0) * Mat4::rotationZ(p.elbowR);
        hl = fl * T(0, -0.05425f, 0);
        hr = fr * T(0, -0.05425f, 0);
        add("f.sleeve", ul, clothTintK);
        add("f.sleeve", ur, clothTintK);
        add(HumanFigure::forearmNames[skin], fl);
        add(HumanFigure::forearmNames[skin], fr);
    } else {
        hl = ul * T(0, -0.10925f, 0);
        hr = ur * T(0, -0.10925f, 0);
        add(HumanFigure::farArmNames[skin], ul, clothTintK);
        add(HumanFigure::farArmNames[skin], ur, clothTintK);
    }

    // The left hand.
    if (!carryingOnFoot) {
        const Mat4 lh = hl * Mat4::rotationZ(-(armL + (detailed ? p.elbowL : 0.0f)));
        if (bow) add("tool.bow", lh * T(0.02f, 0, 0) * Mat4::rotationY(ModelMath::nearestPi));
        if (look && look->offhand && *look->offhand != "tool.bow")
            add(*look->offhand, lh * T(0.03f, 0.03f, -0.03f));
    }

    // Soldier gear.
    if (look) {
        if (prof == Profession::swordsman || prof == Profession::ostrelguard)
            add(detailed ? "gear.cuirass" : "gear.cuirass.far", q);
        if (look->quiver) add("gear.quiver", q * T(-0.029f, 0.07f, 0.016f) * Mat4::rotationX(0.35f));
        if (look->cape) add("gear.cape", q, {K * 0.7f, 0});
        if (look->pauldron) {
            add(*look->pauldron, q * T(0, 0.097f, -0.042f) * S(0.7f));
            add(*look->pauldron, q * T(0, 0.097f, 0.042f) * S(0.7f));
        }
    }

    // Head, hat and plume.
    const float nod = walk.nod + 0.018f * sinf32(0.7f * time + id) * (1 - walkAmount);
    const Mat4 h =
        q * T(0, 0.105f, 0) * Mat4::rotationX(-0.8f * walk.roll) * Mat4::rotationZ(0.5f * walk.lean + nod);
    add(detailed ? HumanFigure::headNames[skin] : HumanFigure::farHeadNames[skin], h);
    if (const std::optional<Hat> hat = hats(prof)) {
        const std::string_view key = hat->key;
        add(key, h * T(-0.002f, key == "h.greathelm" ? 0.044f : 0.019f, 0) * S(0.42f), {hat->color, 0});
    }
    if (look && look->plume)
        add(*look->plume, h * T(-0.004f, prof == Profession::ostrelguard ? 0.053f : 0.065f, 0) * S(0.5f));

    // What the right hand holds, or the good carried.
    const Item* item = worker.carrying ? sim.state.items.find(*worker.carrying) : nullptr;
    if (item) {
        const std::string& key = SceneColours::goodKey(item->good);
        if (rowing)
            add(key, boat * Skiff::cargo() * Mat4::rotationY(ModelMath::nearestPi / 2) * S(1.25f));
        else
            add(key, q * T(carriedGoodOffset) * S(carriedGoodScale));
    } else if (held) {
        add(*held, hr * Mat4::rotationZ(heldAngle + ModelMath::nearestPi));
    }
}

} // namespace om
