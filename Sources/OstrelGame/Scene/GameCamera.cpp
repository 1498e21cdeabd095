#include "OstrelGame/Scene/GameCamera.hpp"

#include "OstrelCore/SaveGame/SaveGame.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om {

namespace {

float logf32(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }

Float3 along(const CameraRay& r, float t) { return r.origin + r.dir * t; }

// Truncates towards zero; a NaN becomes 0 and anything beyond ±2^53 is held there, so that a degenerate
// camera never reaches an undefined conversion.
std::int64_t truncatedTile(double v) {
    constexpr double limit = 9007199254740992.0;
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -limit, limit));
}

} // namespace

Float3 GameCamera::eye() const {
    const float d = distance();
    const float cp = cosf32(pitch);
    return target + Float3{d * (cp * sinf32(yaw)), d * sinf32(pitch), d * (cp * cosf32(yaw))};
}

Mat4 GameCamera::view() const { return Mat4::lookAt(eye(), target, {0, 1, 0}); }

float GameCamera::aspect() const { return viewSize.x / std::fmax(viewSize.y, 1.0f); }

float GameCamera::nearPlane() const { return std::fmax(0.05f * distance(), 0.1f); }

float GameCamera::farPlane() const { return 6 * distance() + 60; }

Mat4 GameCamera::projection() const { return Mat4::perspective(fovY, aspect(), nearPlane(), farPlane()); }

Mat4 GameCamera::viewProj() const { return projection() * view(); }

Float3 GameCamera::right() const { return {cosf32(yaw), 0, -sinf32(yaw)}; }

Float3 GameCamera::forward() const { return {-sinf32(yaw), 0, -cosf32(yaw)}; }

std::optional<Float2> GameCamera::project(Float3 p) const { return project(p, viewProj()); }

std::optional<Float2> GameCamera::project(Float3 p, const Mat4& viewProj) const {
    const Float4 clip = viewProj * Float4(p, 1);
    if (!(clip.w > 0)) return std::nullopt;
    const float nx = clip.x / clip.w;
    const float ny = clip.y / clip.w;
    return Float2{(nx + 1) * 0.5f * viewSize.x, (1 - ny) * 0.5f * viewSize.y};
}

CameraRay GameCamera::ray(Float2 s) const {
    const float w = std::fmax(viewSize.x, 1.0f);
    const float h = std::fmax(viewSize.y, 1.0f);
    const float nx = 2 * s.x / w - 1;
    const float ny = 1 - 2 * s.y / h;
    const Mat4 m = viewProj().inverse();
    const Float4 n4 = m * Float4{nx, ny, 0, 1};
    const Float4 f4 = m * Float4{nx, ny, 1, 1};
    const Float3 n = n4.xyz() * (1 / n4.w);
    const Float3 f = f4.xyz() * (1 / f4.w);
    return {n, OMath::normalize(f - n)};
}

std::optional<Float3> GameCamera::groundPoint(Float2 s) const {
    const CameraRay r = ray(s);
    if (!(r.dir.y < 0)) return std::nullopt;
    float t = (3 - r.origin.y) / r.dir.y;
    if (!(t >= 0)) t = 0;
    bool hit = false;
    for (int i = 0; i < 800; ++i) {
        t += 0.25f;
        const Float3 p = along(r, t);
        if (groundHeight(p.x, p.z) >= p.y) {
            hit = true;
            break;
        }
    }
    if (!hit) return std::nullopt;
    float lo = t - 0.25f;
    float hi = t;
    for (int i = 0; i < 10; ++i) {
        const float mid = (hi + lo) * 0.5f;
        const Float3 p = along(r, mid);
        if (groundHeight(p.x, p.z) >= p.y)
            hi = mid;
        else
            lo = mid;
    }
    return along(r, hi);
}

GridBounds GameCamera::visibleGridBounds(float padding) const {
    const float w = viewSize.x;
    const float h = viewSize.y;
    const Float2 points[5] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, 0}};
    const float heights[2] = {-0.2f, 2.4f};
    float xs[10];
    float zs[10];
    int n = 0;
    for (const Float2& s : points) {
        const CameraRay r = ray(s);
        for (const float height : heights) {
            float t = 4 * distance();
            if (r.dir.y < -0.0001f) t = std::fmax((height - r.origin.y) / r.dir.y, 0.0f);
            const Float3 p = along(r, t);
            xs[n] = p.x;
            zs[n] = p.z;
            ++n;
        }
    }
    // A NaN never becomes the extreme: std::fmin and std::fmax give way to a number.
    float loX = xs[0], hiX = xs[0], loZ = zs[0], hiZ = zs[0];
    for (int i = 1; i < n; ++i) {
        loX = std::fmin(loX, xs[i]);
        hiX = std::fmax(hiX, xs[i]);
        loZ = std::fmin(loZ, zs[i]);
        hiZ = std::fmax(hiZ, zs[i]);
    }
    return {truncatedTile((loX - padding) / 0.8660254f), truncatedTile(loZ - padding),
            truncatedTile((hiX + padding) / 0.8660254f), truncatedTile(hiZ + padding)};
}

void GameCamera::pan(Float2 d) {
    const float k = 2 * distance() * tanf32(fovY / 2) / std::fmax(viewSize.y, 1.0f);
    const float sy = sinf32(yaw);
    const float cy = cosf32(yaw);
    const float sp = sinf32(pitch);
    // target −= right × dx × k − forward × dy × k / sin pitch: a drag down the screen brings the far
    // ground towards the viewer, so the ground under the cursor follows it both ways.
    target.x = target.x - d.x * k * cy - d.y * k * sy / sp;
    target.z = target.z + d.x * k * sy - d.y * k * cy / sp;
    clampTarget();
}

void GameCamera::clampTarget() {
    // The lower bound first: a NaN becomes the lower bound and an inverted range gives its upper bound.
    const auto clampTo = [](float v, std::pair<float, float> range) {
        const float lo = std::isnan(v) ? range.first : std::max(v, range.first);
        return std::min(lo, range.second);
    };
    target.x = clampTo(target.x, bounds);
    target.z = clampTo(target.z, boundsZ ? *boundsZ : bounds);
}

void GameCamera::zoomBy(float factor, std::optional<Float2> around) {
    targetZoom = clampZoom(factor * targetZoom);
    zoomAnchor = around;
}

void GameCamera::applyZoom(float z, std::optional<Float2> around) {
    const float nz = clampZoom(z);
    if (!around) {
        zoom = nz;
        clampTarget();
        return;
    }
    const std::optional<Float3> before = groundPoint(*around);
    zoom = nz;
    if (before) {
        if (const std::optional<Float3> after = groundPoint(*around)) {
            target.x += before->x - after->x;
            target.z += before->z - after->z;
        }
    }
    clampTarget();
}

void GameCamera::update(float dt) {
    if (std::fabs(targetZoom - zoom) > 0.0001f) {
        const float a = 1 - expf32(-14 * dt);
        const float lz = logf32(zoom);
        const float z = expf32(lz + (logf32(targetZoom) - lz) * a);
        applyZoom(z, zoomAnchor);
    }
    if (std::fabs(targetYaw - yaw) > 0.0001f) yaw += (targetYaw - yaw) * (1 - expf32(-10 * dt));
    const bool panning = !(keyPan.x == 0 && keyPan.y == 0);
    if (panning) {
        const float s = distance() * 1.1f * keyPanSpeed * 0.55f;
        const float cy = cosf32(yaw);
        const float sy = sinf32(yaw);
        const Float2 wanted{s * (keyPan.x * cy + keyPan.y * sy), s * (keyPan.y * cy - keyPan.x * sy)};
        velocity += (wanted - velocity) * (1 - expf32(-20 * dt));
    }
    if (OMath::length(velocity) > 0.01f) {
        target.x += velocity.x * dt;
        target.z += velocity.y * dt;
        if (!panning) velocity = velocity * expf32(-5.5f * dt);
        clampTarget();
    } else {
        velocity = {0, 0};
    }
    target.y += (groundHeight(target.x, target.z) - target.y) * std::fmin(6 * dt, 1.0f);
}

void GameCamera::resetOrientation() {
    yaw = defaultYaw;
    targetYaw = defaultYaw;
    pitch = defaultPitch;
}

void GameCamera::apply(const CameraView& v) {
    yaw = v.yaw;
    targetYaw = v.yaw;
    pitch = v.pitch;
    zoom = clampZoom(v.zoom);
    targetZoom = zoom;
    target = {v.targetX, 0, v.targetZ};
    velocity = {0, 0};
    zoomAnchor.reset();
    clampTarget();
    target.y = groundHeight(target.x, target.z);
}

CameraView cameraView(const GameCamera& camera) {
    return {camera.targetYaw, camera.pitch, camera.targetZoom, camera.target.x, camera.target.z};
}

} // namespace om
