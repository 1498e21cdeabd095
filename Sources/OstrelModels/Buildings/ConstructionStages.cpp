// The three stages of a building under construction, each in a small size (buildings of size 1) and a
// large one (every other size): staked-out ground, a stone foundation and an open timber frame.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

namespace {

struct StageSize {
    float half;       // stakes and foundation half-width
    float w, d;       // frame half-width and half-depth
    float post, rise; // frame post height and roof rise
    float rafterStep;
};

StageSize stageSize(std::int64_t size) {
    if (size == 1) return {0.3f, 0.28f, 0.238f, 0.32f, 0.28f, 0.28f};
    return {0.72f, 0.68f, 0.578f, 0.55f, 0.5f, 0.68f / 2};
}

} // namespace

ModelDef stakes(std::int64_t size) {
    ModelDef def(120, 450);
    MeshBuilder& b = *def.builder;
    const float h = stageSize(size).half;
    b.material = Material::ground;
    b.withColor(Pal::soil, [&] { b.box({0, 0.005f, 0}, {2 * h, 0.01f, 1.8f * h}, 0.002f, 0.02f); });
    b.material = Material::standard;
    b.withColor(Pal::woodLight, [&] {
        for (const float x : {-h, h})
            for (const float z : {-0.9f * h, 0.9f * h})
                b.box({x, 0.06f, z}, {0.025f, 0.12f, 0.025f}, 0.004f, 0);
    });
    const float z = 0.9f * h;
    b.withColor(Pal::cloth, [&] {
        b.beam({-h, 0.1f, z}, {h, 0.1f, z}, 0.003f, 3);
        b.beam({h, 0.1f, z}, {h, 0.1f, -z}, 0.003f, 3);
        b.beam({-h, 0.1f, -z}, {h, 0.1f, -z}, 0.003f, 3);
        b.beam({-h, 0.1f, -z}, {-h, 0.1f, z}, 0.003f, 3);
    });
    return def;
}

ModelDef foundation(std::int64_t size) {
    ModelDef def(121, 4000);
    MeshBuilder& b = *def.builder;
    const float h = stageSize(size).half;
    b.stonePlinth(h, 0.85f * h, 0.08f);
    b.withColor(Pal::stone * 1.1f, [&] {
        b.box({0, 0.082f, 0}, {2 * h - 0.04f, 0.01f, 1.7f * h - 0.04f}, 0.004f, 0);
    });
    return def;
}

ModelDef frame(std::int64_t size) {
    ModelDef def(122, 1100);
    MeshBuilder& b = *def.builder;
    const StageSize s = stageSize(size);
    const float w = s.w, d = s.d, p = s.post;
    const float plate = p + 0.08f;
    const float ridge = plate + s.rise;
    b.withColor(Pal::woodLight, [&] {
        for (const float x : {-w, 0.0f, w})
            for (const float z : {-d, d})
                b.box({x, 0.5f * p + 0.08f, z}, {0.04f, p, 0.04f}, 0.006f);
        for (const float z : {-d, d})
            b.box({0, plate, z}, {2 * w + 0.04f, 0.04f, 0.04f}, 0.006f);
        for (const float x : {-w, w})
            b.box({x, plate, 0}, {0.04f, 0.04f, 2 * d}, 0.006f);
        ModelLoops::rafters(w, s.rafterStep, [&](float x) {
            b.beam({x, plate, d}, {x, ridge, 0}, 0.014f, 4);
            b.beam({x, plate, -d}, {x, ridge, 0}, 0.014f, 4);
        });
        b.beam({-w, ridge, 0}, {w, ridge, 0}, 0.016f, 4);
        b.beam({-w, 0.1f, d + 0.001f}, {0, plate, d + 0.001f}, 0.012f, 4);
    });
    b.withColor(Pal::wood, [&] {
        for (const float dz : {0.0f, 0.1f})
            b.beam({w + 0.18f, 0, 0.2f * d + dz}, {w + 0.02f, plate, 0.2f * d + dz}, 0.008f, 3);
    });
    return def;
}

} // namespace om::BuildingModels
