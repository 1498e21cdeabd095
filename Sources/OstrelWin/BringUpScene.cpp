// The bring-up scene's meshes, its day-and-night light and its frame.
#include "OstrelWin/BringUpScene.hpp"

#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelPlatform/Math/Mat4.hpp"

#include <cmath>

namespace om {

namespace {

constexpr Float4 vertexParams{1, 0, 0, 0}; // full light, no sway, no glow, standard material
constexpr Float4 instanceParams{0, 1000000, 0, 0};

// x(3 − 2x)·x: 0 at 0, 1 at 1, flat at both ends.
float smooth(float x) { return x * x * (3 - 2 * x); }

} // namespace

BringUpScene::BringUpScene(std::uint64_t seed) : sim_(std::make_unique<Simulation>(seed, 64, 64)) {
    frame_.batches.resize(2);
}

void BringUpScene::upload(RenderBackend& backend) {
    const Terrain& terrain = sim_->state.terrain;
    ground_ = backend.makeMesh(
        quad(static_cast<float>(terrain.width), static_cast<float>(terrain.height), {0.42f, 0.55f, 0.32f, 1}),
        "ground");
    box_ = backend.makeMesh(box({0.78f, 0.62f, 0.45f, 1}), "box");
}

void BringUpScene::release(RenderBackend& backend) {
    backend.releaseMesh(ground_);
    backend.releaseMesh(box_);
}

void BringUpScene::step(std::int64_t ticks) {
    for (std::int64_t i = 0; i < ticks; ++i)
        sim_->step();
}

BringUpScene::Fog BringUpScene::fog(double time, float dayLength) {
    // The sun's height from the project's own sine, so that every platform draws the same light.
    const double phase = std::fmod(time / static_cast<double>(dayLength), 1.0);
    const auto s = static_cast<float>(DetMath::sin(2.0 * 3.14159265358979323846 * phase));
    const float glow = 1 - smooth(OMath::clamp(std::fabs(s) / 0.35f, 0, 1));
    const float night = smooth(OMath::clamp((0.05f - s) / 0.4f, 0, 1));
    const Float3 day = OMath::mix(Float3{0.80f, 0.82f, 0.80f}, Float3{0.95f, 0.68f, 0.52f}, glow);
    return {OMath::mix(day, Float3{0.16f, 0.17f, 0.28f}, night), night};
}

MeshData BringUpScene::quad(float width, float depth, Float4 color) {
    const Float3 up{0, 1, 0};
    MeshData mesh;
    for (const Float3 p :
         {Float3{0, 0, 0}, Float3{width, 0, 0}, Float3{width, 0, depth}, Float3{0, 0, depth}})
        mesh.vertices.push_back({p, up, color, vertexParams});
    mesh.indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

MeshData BringUpScene::box(Float4 color) {
    struct Face {
        Float3 n, u, v;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    MeshData mesh;
    mesh.vertices.reserve(24);
    mesh.indices.reserve(36);
    for (const Face& f : faces) {
        const Float3 c{0.5f * f.n.x, 0.5f * f.n.y + 0.5f, 0.5f * f.n.z};
        const auto b = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const auto& [s, t] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
            mesh.vertices.push_back({c + f.u * s + f.v * t, f.n, color, vertexParams});
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(b + i);
    }
    return mesh;
}

const RenderFrame& BringUpScene::frame(double time, std::int64_t width, std::int64_t height) {
    const Fog light = fog(time, dayLength_);
    const WorldState& state = sim_->state;

    float x = static_cast<float>(state.terrain.width) / 2;
    float z = static_cast<float>(state.terrain.height) / 2;
    if (const Building* hall = sim_->hall()) {
        x = static_cast<float>(hall->tile.x);
        z = static_cast<float>(hall->tile.y);
    }
    const Float3 eye{x - 18, 22, z + 18};
    const Mat4 view = Mat4::lookAt(eye, {x, 0, z}, {0, 1, 0});
    const float aspect = static_cast<float>(std::max<std::int64_t>(width, 1)) /
                         static_cast<float>(std::max<std::int64_t>(height, 1));
    const Mat4 projection = Mat4::perspective(0.8f, aspect, 0.5f, 400);

    RenderFrame& f = frame_;
    f.viewportWidth = width;
    f.viewportHeight = height;
    FrameParams& p = f.params;
    p.viewProj = projection * view;
    p.view = view;
    p.cameraPos = Float4(eye, 1);
    p.sunDir = Float4(OMath::normalize(Float3{-0.45f, 0.8f, 0.35f}), 1 - 0.75f * light.night);
    p.sunColor = OMath::mix(Float4{1, 0.96f, 0.88f, 1}, Float4{0.55f, 0.60f, 0.85f, 1}, light.night);
    p.skyColor = Float4(light.color, 1);
    p.fogColor = Float4(light.color, 0.012f);
    p.params = {static_cast<float>(time), light.night, 0, 1};
    p.screen = {static_cast<float>(width), static_cast<float>(height), 0, 0};

    DrawBatch& groundBatch = f.batches[0];
    groundBatch.mesh = ground_;
    groundBatch.pass = RenderPass::opaque;
    groundBatch.instances.assign(1, {Mat4::identity(), {1, 1, 1, 1}, instanceParams});

    DrawBatch& boxes = f.batches[1];
    boxes.mesh = box_;
    boxes.pass = RenderPass::opaque;
    boxes.instances.clear();
    constexpr float columnPitch = 0.8660254037844386f; // √3/2
    state.buildings.forEach([&](std::int64_t, const Building& b) {
        const float size = b.type == BuildingType::ostrelHall ? 2.4f : 1.4f;
        const float tall = b.construction ? 0.3f * size : size;
        const float bx = (static_cast<float>(b.tile.x) + 0.5f) * columnPitch;
        const float bz = static_cast<float>(b.tile.y) + 0.5f + (b.tile.x % 2 != 0 ? 0.5f : 0.0f);
        boxes.instances.push_back(
            {Mat4::translation({bx, 0, bz}) * Mat4::scale({size, tall, size}), {1, 1, 1, 1}, instanceParams});
    });
    state.workers.forEach([&](std::int64_t, const Worker& w) {
        boxes.instances.push_back(
            {Mat4::translation({static_cast<float>(w.pos.x), 0, static_cast<float>(w.pos.y)}) *
                 Mat4::scale({0.3f, 0.7f, 0.3f}),
             {0.35f, 0.45f, 0.80f, 1},
             instanceParams});
    });
    return f;
}

} // namespace om
