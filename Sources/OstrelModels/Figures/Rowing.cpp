// Rowing: whether a figure is afloat, the skiff's shared frames, the stroke with its bisected arms, the
// hands and the oars.
#include "OstrelModels/Figures/FigureStyle.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Figures/PoseMath.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <cmath>

namespace om::FigureStyle {

namespace {

using ModelMath::pi;
using PoseMath::cos;
using PoseMath::sin;

using ModelMath::twoPi;
constexpr float drive = 2.513274f;    // 0.4 of the stroke
constexpr float recovery = 3.769911f; // 0.6 of the stroke

// The shoulder of one side (−1 left, +1 right) of a rower leaning by `lean`, in the boat frame.
Mat4 shoulder(float lean, float side) {
    return Skiff::seat() * Mat4::translation({0, 0.035f, 0}) * PoseMath::rotationZ(-lean) *
           Mat4::translation({0, 0.112f, 0.062f * side}) * PoseMath::rotationX(0.14f * side);
}

// The hand hanging 0.095 from the shoulder, swung by the arm angle a.
Float3 hand(const Mat4& shoulderFrame, float a) {
    const PoseMath::SinCos t = PoseMath::sinCos(a);
    return (shoulderFrame * Float4(0.095f * t.s, -0.095f * t.c, 0, 1)).xyz();
}

// The height of the blade tip of an oar in the lock held at the hand: the frame's x axis has y
// component normalize(lock − hand).y.
float tipHeight(Float3 lock, Float3 h) { return OMath::normalize(lock - h).y * Skiff::oarOutboard + lock.y; }

} // namespace

const Mat4& Skiff::seat() {
    static const Mat4 m = Mat4::translation({seatX, floor, 0}) * ModelMath::rotationY(pi);
    return m;
}

const Mat4& Skiff::cargo() {
    static const Mat4 m = Mat4::translation({-0.15f, 0.008f, 0});
    return m;
}

bool afloat(const Worker& w, const Simulation& sim) {
    const auto* job = w.job.as<WorkerJob::Carrier>();
    if (!job || job->segment < 1) return false;
    const RoadSegment* segment = sim.state.segments.find(job->segment);
    if (!segment || !segment->waterway.value_or(false)) return false;
    const Tile t = w.pos.tile();
    const Terrain& terrain = sim.state.terrain;
    return terrain.contains(t) && isWater(terrain.biomeAt(t));
}

RowPose rowPose(float stroke, float amount, float time, float seed) {
    const float A = amount, T = time, E = seed;
    float u = std::fmod(stroke, twoPi);
    if (u < 0) u += twoPi;
    float c, b = 0;
    if (u < drive) {
        const float d = u / drive;
        c = 0.5f + 0.5f * cos(pi * d);
        b = std::sqrt(sin(pi * std::fmin(1.1f * d, 1)));
    } else {
        const float r = (u - drive) / recovery;
        c = 0.5f - 0.5f * cos(pi * r);
    }
    RowPose p;
    p.reach = 0.5f + A * (c - 0.5f);
    p.blade = A * b;
    p.lean = 0.46f * p.reach - 0.14f;
    const float target = 0.022f - 0.034f * p.blade;
    const Mat4 left = shoulder(p.lean, -1);
    const Float3 lock = Skiff::locks[0];
    float lo = 0.1f, hi = 1.9f, m = 0;
    for (int step = 0; step < 16; ++step) {
        m = (lo + hi) / 2;
        if (tipHeight(lock, hand(left, p.lean + m)) > target)
            lo = m;
        else
            hi = m;
    }
    p.armL = p.armR = p.lean + m;
    p.splash = A > 0.5f && u < 0.12f;
    const float bob = 0.004f * sin(1.7f * T + E) + 0.002f * sin(1.7f * E + 0.9f * T);
    const float pitch = 0.012f * sin(1.1f * T + E) + 0.03f * A * (p.blade - 0.4f);
    const float roll = 0.025f * sin(0.7f * E + 1.3f * T);
    p.boat = Mat4::translation({0, bob, 0}) * PoseMath::rotationZ(pitch) * PoseMath::rotationX(roll);
    return p;
}

RowHands rowHands(const RowPose& p) {
    return {hand(shoulder(p.lean, -1), p.armL), hand(shoulder(p.lean, 1), p.armR)};
}

Mat4 oar(Float3 lock, Float3 hand) {
    const Float3 x = OMath::normalize(lock - hand);
    const Float3 y = OMath::normalize(Float3(0, 1, 0) - x * x.y);
    const Float3 z = OMath::cross(x, y);
    return {Float4(x, 0), Float4(y, 0), Float4(z, 0), Float4(lock, 1)};
}

Float3 bladeTip(const RowPose& p) {
    return (oar(Skiff::locks[0], rowHands(p).left) * Float4(Skiff::oarOutboard, 0, 0, 1)).xyz();
}

} // namespace om::FigureStyle
