#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/SceneSettings.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/SceneLighting.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <algorithm>
#include <cmath>

namespace om {

float SceneSettings::flagsWord() const {
    const std::int64_t level = std::clamp<std::int64_t>(effects, 0, 2);
    return static_cast<float>(8 * level + (inkOutlines ? 0 : 1) + (weather ? 2 : 0) + (shadows ? 0 : 4));
}

void SceneSettings::light(RenderFrame& frame, const Simulation& sim, const GameCamera& camera, float alpha,
                          float time) const {
    const double day = timeOfDay ? *timeOfDay : SceneLighting::dayFraction(sim.state.tick, alpha);
    const SceneLighting L = SceneLighting::at(day);
    FrameParams& p = frame.params;

    const Float3 eye = camera.eye();
    p.view = Mat4::lookAt(eye, camera.target, {0, 1, 0});
    p.viewProj = camera.viewProj();
    p.cameraPos = {eye, 1};

    const float z = camera.zoom;
    const float d = 18 / z;
    const float k = d >= 1 ? std::fmin(45 / d, 1.0f) : 1.0f;
    const float density = std::fmax(1.2f - 0.4f * z, 0.4f) * 0.012f * k;
    p.fogColor = {L.fog, density};
    p.skyColor = {L.sky, 1};
    p.groundColor = {L.ground, 1};

    float scale = 1;
    if (pixelScale) {
        scale = *pixelScale;
    } else {
        const float h = camera.viewSize.y / 720;
        scale = std::isnan(h) ? 1.0f : std::clamp(h, 1.0f, 3.0f);
    }
    // The dimming term carries the logistics view's greying, so every renderer dims alike.
    p.params = {time, L.night, std::clamp(dimming, 0.0f, 1.0f), scale};
    p.sunDir = {L.sunDir, L.intensity};
    p.sunColor = {L.sun, 1};
    p.screen = {camera.viewSize.x, camera.viewSize.y, 0, flagsWord()};

    // The sun's shadow box, centred on the camera's target snapped to whole shadow-map texels in light
    // space, so the shadows do not crawl while the camera pans.
    const float r = d * 0.9f + 8;
    const float dist = r + 60;
    const Float3 up = std::fabs(L.sunDir.y) <= 0.98f ? Float3{0, 1, 0} : Float3{1, 0, 0};
    const Mat4 v1 = Mat4::lookAt(camera.target + L.sunDir * dist, camera.target, up);
    const float texel = 2 * r / static_cast<float>(std::max<std::int64_t>(shadowMapSize, 1));
    Float4 c = v1 * Float4{camera.target, 1};
    c.x = std::round(c.x / texel) * texel;
    c.y = std::round(c.y / texel) * texel;
    const Float3 snapped = (v1.inverse() * c).xyz();
    const Mat4 v2 = Mat4::lookAt(snapped + L.sunDir * dist, snapped, up);
    const Mat4 proj = Mat4::orthographic(-r, r, -r, r, 1, 2 * dist + 20);
    p.lightViewProj = proj * v2;
}

} // namespace om
