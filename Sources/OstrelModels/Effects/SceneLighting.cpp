// The day curve of the scene's light.
#include "OstrelModels/Effects/SceneLighting.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

float smooth(double a, double b, double x) {
    const double u = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return static_cast<float>(u * u * (3 - 2 * u));
}

struct Colours {
    Float3 sun, sky, ground, fog;
};

constexpr Colours day{{1.1f, 0.93f, 0.7f}, {0.42f, 0.53f, 0.73f}, {0.42f, 0.35f, 0.22f}, {0.8f, 0.82f, 0.8f}};
constexpr Colours dusk{
    {1.1f, 0.6f, 0.32f}, {0.56f, 0.42f, 0.5f}, {0.42f, 0.27f, 0.18f}, {0.95f, 0.68f, 0.52f}};
constexpr Colours nightColours{
    {0.348f, 0.384f, 0.57f}, {0.2f, 0.22f, 0.38f}, {0.2f, 0.14f, 0.12f}, {0.16f, 0.17f, 0.28f}};

Colours blend(const Colours& a, const Colours& b, float k) {
    const auto m = [k](Float3 x, Float3 y) { return x + (y - x) * k; };
    return {m(a.sun, b.sun), m(a.sky, b.sky), m(a.ground, b.ground), m(a.fog, b.fog)};
}

} // namespace

double SceneLighting::dayFraction(std::int64_t tick, double alpha) {
    const auto day = static_cast<double>(Simulation::dayTicks);
    return std::fmod(static_cast<double>(tick) + alpha, day) / day;
}

SceneLighting SceneLighting::at(double t) {
    constexpr float pi = 3.1415925f;
    const float night = smooth(0.6, 0.7, t) * (1 - smooth(0.9, 1.0, t));
    const auto dayPhase = static_cast<float>(std::min(t / 0.68, 1.0));
    const float az = 0.9f * (dayPhase * pi) + 0.4712389f;
    const float el = 0.62f + 0.5f * ModelMath::sin(dayPhase * pi);
    const float cel = ModelMath::cos(el);
    const Float3 dir = OMath::normalize(
        Float3(cel * ModelMath::cos(az), ModelMath::sin(el), 0.6f * cel * ModelMath::sin(az) + 0.45f));
    const float duskWeight = (1 - night) * smooth(0.52, 0.64, t);
    Colours c = blend(day, dusk, duskWeight);
    SceneLighting light;
    light.sunDir = dir;
    light.intensity = 1;
    if (night > 0) {
        const Float3 moon = OMath::normalize(Float3(-0.4f, 0.8f, 0.45f));
        light.sunDir = OMath::normalize(dir + (moon - dir) * night);
        c = blend(c, nightColours, night);
        light.intensity = 1 - 0.32f * night;
    }
    light.sun = c.sun;
    light.sky = c.sky;
    light.ground = c.ground;
    light.fog = c.fog;
    light.night = night;
    return light;
}

} // namespace om
