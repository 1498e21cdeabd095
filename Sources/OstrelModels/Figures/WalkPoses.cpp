// Walking and leg poses: the sole's depth, the two-bone leg, the gait and the leg matrices.
#include "OstrelModels/Figures/FigureStyle.hpp"

#include "OstrelModels/Figures/PoseMath.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <algorithm>
#include <cmath>

namespace om::FigureStyle {

namespace {

using PoseMath::cos;
using PoseMath::sin;

// The gait's π, π/2, 3π/2 and 2π: the floats nearest to them.
constexpr float gaitPi = 3.1415927f;
constexpr float halfPi = 1.5707963f;
constexpr float threeHalfPi = 4.712389f;
using ModelMath::twoPi;

} // namespace

float LegPose::ankleDepth() const { return 0.09f * cos(thigh) + 0.08f * cos(thigh - knee); }

float LegPose::reach() const { return 0.09f * sin(thigh) + 0.08f * sin(thigh - knee); }

float LegPose::depth() const { return ankleDepth() + soleDepth(foot); }

float soleDepth(float a) {
    const PoseMath::SinCos t = PoseMath::sinCos(a);
    return 0.01f * t.c + std::max(0.016f * t.s, -0.033f * t.s);
}

LegPose reachLeg(float x, float down, float foot) {
    const float d = std::min(std::sqrt(x * x + down * down), 0.16999f);
    const float c = OMath::clamp((d * d - 0.0081f - 0.0064f) / 0.0144f, -1, 1);
    const float knee = ModelMath::acos(c);
    const float thigh = ModelMath::atan2(x, down) +
                        ModelMath::asin(std::min(0.08f * sin(knee) / std::max(d, 0.00001f), 1.0f));
    return {thigh, knee, foot};
}

WalkPose WalkPose::seated() {
    WalkPose w;
    w.rest(0, true);
    return w;
}

void WalkPose::rest(float swing, bool sitting) {
    if (sitting) {
        hip = 0.035f;
        left = right = reachLeg(0.07f, 0.025f, 0);
        return;
    }
    right = {swing, 0.5f * std::max(swing, 0.0f), 0};
    left = {-swing, 0.5f * std::max(-swing, 0.0f), 0};
    hip = std::max(left.depth(), right.depth());
}

WalkPose walkPose(float phase, float reach, float amount, bool detailed) {
    const float P = phase, A = amount;
    WalkPose w;
    if (!(A > 0)) return w;
    w.lean = 0.07f * A;
    const float arm = 0.42f * A * sin(P - 0.2f);
    w.armL = 0.12f + 0.04f * A + arm;
    w.armR = 0.12f + 0.04f * A - arm;
    if (!detailed) {
        w.rest(reach * sin(P) * A, false);
        return w;
    }
    const float hs = 0.18f * sin(reach) * A;
    const float fUp = 0.4f * A, fDown = -0.45f * A;
    const float hipHigh = std::sqrt(0.0145f + 0.0144f * cos(0.2f * A)) + 0.01f;
    const float l1 = 0.0145f + 0.0144f * cos(0.05f * A);
    const float hipLow = std::min(soleDepth(fUp) + std::sqrt(std::max(l1 - hs * hs, 0.0f)), hipHigh);
    const PoseMath::SinCos sp = PoseMath::sinCos(P);
    const float cp = sp.c;
    w.hip = hipLow + (hipHigh - hipLow) * (cp * cp);
    const auto legAt = [&](float u) {
        u = std::fmod(u, twoPi);
        if (u < 0) u += twoPi;
        float x, lift = 0, foot;
        if (u >= halfPi && u < threeHalfPi) {
            const float s = (u - halfPi) / gaitPi;
            x = hs * (1 - 2 * s);
            if (s < 0.3f) {
                foot = fUp * (1 - s / 0.3f);
            } else if (s <= 0.5f) {
                foot = 0;
            } else {
                const float e = 2 * (s - 0.5f);
                foot = fDown * (e * e);
            }
        } else {
            const float v = u >= threeHalfPi ? (u - threeHalfPi) / gaitPi : (u + halfPi) / gaitPi;
            const PoseMath::SinCos t = PoseMath::sinCos(gaitPi * v);
            x = -hs * t.c;
            lift = 0.022f * A * t.s * (1.3f - 0.6f * v);
            foot = fDown + (fUp - fDown) * (v * v * (3 - 2 * v));
        }
        return reachLeg(x, w.hip - soleDepth(foot) - lift, foot);
    };
    w.right = legAt(P);
    w.left = legAt(P + gaitPi);
    w.roll = -0.03f * A * cp;
    w.twist = -0.06f * A * sp.s;
    w.sway = -0.004f * A * cp;
    w.nod = 0.02f * A * sin(2 * P);
    return w;
}

LegMatrices legParts(const LegPose& pose, Float3 hip) {
    LegMatrices m;
    m.thigh = Mat4::translation(hip) * PoseMath::rotationZ(pose.thigh);
    m.shin = m.thigh * Mat4::translation({0, -0.09f, 0}) * PoseMath::rotationZ(-pose.knee);
    m.foot =
        m.shin * Mat4::translation({0, -0.08f, 0}) * PoseMath::rotationZ(pose.foot - pose.thigh + pose.knee);
    return m;
}

} // namespace om::FigureStyle
