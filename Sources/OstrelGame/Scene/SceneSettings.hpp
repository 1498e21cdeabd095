// SceneSettings: the realm scene's render settings, which the shell writes and every frame reads afresh (the
// detail at the next attach), and the frame constants they decide with the camera and the match's clock.
#pragma once

#include "OstrelGame/Scene/RealmDetail.hpp"

#include <cstdint>
#include <optional>

namespace om {

class Simulation;
struct GameCamera;
struct RenderFrame;

struct SceneSettings {
    RealmDetail detail = RealmDetail::simple;
    std::optional<double> timeOfDay;
    bool inkOutlines = true;
    bool weather = true;
    bool shadows = true;
    bool groundDetail = true;
    std::int64_t effects = 2;
    std::optional<float> pixelScale;
    std::int64_t shadowMapSize = 2048;
    std::int64_t chunkCheckInterval = 20;
    // The logistics view's dimming of the scene towards grey, 0…1, carried in the frame's params.z.
    float dimming = 0;

    // Fills the frame's constants: camera, sun and sky light, fog, the sun's shadow matrix, the animation
    // clock, the dimming and the render flags word. Touches nothing else of the frame.
    void light(RenderFrame& frame, const Simulation& sim, const GameCamera& camera, float alpha,
               float time) const;
    // The render flags word: 8 × effects (0…2) + 1 outlines off + 2 weather on + 4 shadows off.
    float flagsWord() const;
};

} // namespace om
