// Work, field and craft poses, the well's cycle and where its keeper stands.
#include "OstrelModels/Figures/FigureStyle.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Figures/PoseMath.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <algorithm>
#include <cmath>

namespace om::FigureStyle {

namespace {

using PoseMath::cos;
using PoseMath::sin;

// The stroke cycle of the work poses.
constexpr float strokeTwoPi = 6.283185f;

float smooth(float v) { return v * v * (3 - 2 * v); }

} // namespace

float workLift(float phase) {
    const float turns = phase / strokeTwoPi;
    const float u = turns - std::floor(turns);
    if (u < 0.6f) return smooth(u / 0.6f);
    if (u < 0.82f) return 1 - smooth((u - 0.6f) / 0.22f);
    return 0;
}

FieldPose fieldPose(Activity a, float time, std::int64_t id) {
    const float t = time + static_cast<float>(id % 17) * 0.37f;
    FieldPose p;
    switch (a) {
    case Activity::chop: {
        const float w = workLift(4.2f * t);
        p = {0.8f + 0.8f * w, 0.55f + 1.45f * w, 0.2f - 0.17f * w, 0.5f + 0.4f * w, 0.15f + 0.85f * w, 0};
        break;
    }
    case Activity::hammer: {
        const float w = workLift(6.5f * t);
        p = {0.8f, 0.55f + 1.45f * w, 0.2f - 0.17f * w, 0.5f, 0.15f + 0.85f * w, 0};
        break;
    }
    case Activity::plant:
    case Activity::reap: {
        const float b = 0.5f - 0.5f * cos(3 * t);
        p = {0.7f, 0.45f + 0.6f * b, 0.24f + 0.15f * b, 0.3f, 0.3f + 0.45f * (1 - b), 0};
        break;
    }
    case Activity::fish: {
        const float f = t / 8 - std::floor(t / 8);
        const float w = f < 0.25f ? workLift(4 * strokeTwoPi * f) : 0;
        p = {0.7f + 0.25f * w,  0.72f + 1.05f * w, 0.04f - 0.1f * w, 0.5f,
             0.38f + 0.45f * w, 2.35f - 0.35f * w};
        break;
    }
    default:
        break;
    }
    return p;
}

CraftPose craftPose(std::optional<BuildingType> type, float t) {
    const float x = 1.3f * t, s = sin(x), p = std::max(s, 0.0f), q = std::max(-s, 0.0f);
    const float c = 0.5f - 0.5f * cos(x);
    CraftPose r;
    r.lean = 0;
    r.armL = r.armR = 0;
    switch (type.value_or(BuildingType::ostrelHall)) {
    case BuildingType::smelter:
        if ((ModelMath::truncate(std::floor(x / strokeTwoPi)) & 3) == 3) { // n = −1 counts too
            r.armL = 0.7f + 1.3f * c;
            r.armR = 0.8f + 1.3f * c;
            r.lean = 0.28f - 0.22f * c;
            r.tool = HeldTool{"tool.spade", -0.3f};
            r.sparks = c > 0.97f ? 90 : 0;
        } else {
            r.armL = r.armR = 0.95f + 0.35f * s;
            r.lean = 0.2f + 0.14f * q;
            r.bob = -0.012f * q;
            r.sparks = s < -0.97f ? 25 : 0;
        }
        break;
    case BuildingType::dairy:
        r.armL = r.armR = 1.35f - 0.45f * p;
        r.lean = 0.12f + 0.12f * p;
        break;
    case BuildingType::brickKiln: {
        const float k = 0.5f - 0.5f * cos(0.6f * x);
        r.armL = r.armR = 0.6f + 1.1f * k;
        r.lean = 0.3f - 0.26f * k;
        break;
    }
    case BuildingType::potter:
        r.armL = 0.95f + 0.03f * sin(4 * t);
        r.armR = 0.95f - 0.03f * sin(4 * t);
        r.lean = 0.3f;
        r.legSwing = 0.3f * p;
        break;
    case BuildingType::meadery:
    case BuildingType::brewery:
        r.armL = 1.05f + 0.22f * sin(x / 2);
        r.armR = 1.15f + 0.22f * sin(x / 2);
        r.lean = 0.16f + 0.06f * cos(x / 2);
        r.armLForward = 0.03f * cos(x / 2);
        r.tool = HeldTool{"tool.paddle", 0.35f - r.armR};
        break;
    case BuildingType::weaver:
        r.armL = 1.25f - 0.28f * s;
        r.armR = 1.25f + 0.28f * s;
        r.lean = 0.08f - 0.06f * std::fabs(s);
        r.armLForward = 0.02f * s;
        break;
    case BuildingType::cidery:
        r.armL = r.armR = 1.5f;
        r.lean = 0.24f + 0.1f * s;
        r.bob = -0.008f * std::fabs(s);
        r.legSwing = 0.18f * s;
        break;
    case BuildingType::leatherworks:
        r.armL = 1.0f;
        r.armR = 1.0f + p;
        r.lean = 0.26f;
        break;
    default:
        r.armL = r.armR = 1.3f + 0.3f * s;
        r.lean = 0.12f + 0.05f * s;
        break;
    }
    return r;
}

std::map<std::string, Float3, std::less<>> WellParts::points() {
    return {{"axle", axle}, {"pulley", pulley}, {"keeper", keeper}};
}

WellDraw wellDraw(float t, bool working) {
    if (!working) return {};
    float c = std::fmod(t, 5.0f);
    if (c < 0) c += 5;
    float r = 1;
    if (c < 3.2f) {
        r = c / 3.2f;
    } else if (c >= 3.9f) {
        const float e = (c - 3.9f) / 1.1f;
        r = 1 - e * e;
    }
    const float rope = 0.205f * r;
    WellDraw d;
    d.bucketY = WellParts::lowY + rope;
    d.crank = rope / WellParts::drumRadius;
    d.lean = 0.12f + 0.06f * sin(d.crank);
    const float hy = WellParts::axle.y - WellParts::crankRadius * cos(d.crank);
    const float hz = WellParts::axle.z - WellParts::crankRadius * sin(d.crank);
    const float sy = 0.18f + 0.092f * cos(d.lean);
    const float sz = WellParts::keeper.z - 0.092f * sin(d.lean);
    d.arm = ModelMath::atan2(sz - hz, sy - hy) + d.lean;
    return d;
}

std::optional<FigureSpot> wellKeeperSpot(const Worker& w, const Simulation& sim) {
    if (w.phase != WorkerPhase::crafting) return std::nullopt;
    const Building* b = sim.workplace(w);
    if (!b || b->type != BuildingType::well) return std::nullopt;
    const Facing f = b->facing();
    const double cx = (static_cast<double>(b->tile.x) + 0.5) * 0.8660254037844386;
    const double cy = static_cast<double>(b->tile.y) + 0.5 + ((b->tile.x & 1) != 0 ? 0.5 : 0.0);
    const Vec2 o = rotate(f, Vec2{WellParts::keeper.x, WellParts::keeper.z});
    const double turn = static_cast<double>(rawValue(f)) * 3.141592653589793 / 3;
    return FigureSpot{{cx + o.x, cy + o.y}, static_cast<float>(turn) + WellParts::keeperYaw};
}

} // namespace om::FigureStyle
