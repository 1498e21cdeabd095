// GameCamera: the player's orbit camera, a target on the ground seen from the end of a boom set by a yaw,
// a pitch and a zoom. A plain value held by the game session; it gives the scene its eye, view and
// projection, turns screen points into rays and ground points, world points into screen points, and
// smooths zooming, turning and keyboard panning frame by frame. All arithmetic is in 32-bit floats.
#pragma once

#include "OstrelPlatform/Math/Mat4.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace om {

struct CameraView;

struct GridBounds {
    std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    friend bool operator==(const GridBounds&, const GridBounds&) = default;
};

struct CameraRay {
    Float3 origin;
    Float3 dir;
};

struct GameCamera {
    static constexpr float minZoom = 0.12f;
    static constexpr float maxZoom = 4.0f;
    static constexpr float defaultYaw = 0.7853982f;
    static constexpr float defaultPitch = 0.74f;

    Float3 target{64, 0, 64};
    float yaw = defaultYaw;
    float targetYaw = defaultYaw;
    float pitch = defaultPitch;
    float zoom = 1;
    float targetZoom = 1;
    std::optional<Float2> zoomAnchor;
    Float2 velocity{0, 0};
    Float2 viewSize{1280, 720};
    Float2 keyPan{0, 0};
    float keyPanSpeed = 1;
    float fovY = 0.5f;
    // Ground height under a world point (x, z); flat at 0 until the session installs the realm's ground.
    std::function<float(float, float)> groundHeight = [](float, float) { return 0.0f; };
    std::pair<float, float> bounds{0, 128};
    std::optional<std::pair<float, float>> boundsZ;

    // ---- Derived values ----
    float distance() const { return 18 / zoom; }
    Float3 eye() const;
    Mat4 view() const;
    float aspect() const;
    float nearPlane() const;
    float farPlane() const;
    Mat4 projection() const;
    Mat4 viewProj() const;
    Float3 right() const;
    Float3 forward() const;

    // ---- Screen and world ----
    // None for points on or behind the camera plane; points beside the view fall outside the viewport.
    std::optional<Float2> project(Float3 p) const;
    // The same with this camera's viewProj() already worked out.
    std::optional<Float2> project(Float3 p, const Mat4& viewProj) const;
    CameraRay ray(Float2 s) const;
    // Where the ray through a screen point meets the ground; none above the horizon or beyond 200 units.
    std::optional<Float3> groundPoint(Float2 s) const;
    // The map columns and rows the view can show, widened by padding; not clamped to the map. A
    // coordinate that is not a finite number never reaches the integer conversion.
    GridBounds visibleGridBounds(float padding) const;

    // ---- Moving ----
    void pan(Float2 byScreen);
    void clampTarget();
    void zoomBy(float factor, std::optional<Float2> around);
    void applyZoom(float z, std::optional<Float2> around);
    void rotate(float angle) { targetYaw += angle; }
    void update(float dt);
    void resetOrientation();
    void apply(const CameraView& view);

    static float clampZoom(float z) { return std::fmin(std::fmax(z, minZoom), maxZoom); }
};

// The saved form of a camera: where it is heading (its target yaw and zoom), not the frame it shows.
CameraView cameraView(const GameCamera& camera);

} // namespace om
