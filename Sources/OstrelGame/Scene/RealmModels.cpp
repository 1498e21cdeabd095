#include "OstrelGame/Scene/RealmModels.hpp"

#include "OstrelGame/Scene/SceneMeshKit.hpp"
#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"

#include <numbers>

namespace om::RealmModels {

namespace {

constexpr Float4 white{1, 1, 1, 1};
constexpr Float4 timber{0.46f, 0.34f, 0.24f, 1};
constexpr Float4 windowGlow{0.82f, 0.78f, 0.6f, 1};
constexpr Float3 up{0, 1, 0};

} // namespace

MeshData unitBox(Float4 color) {
    MeshKit k;
    k.box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, color);
    return k.meshData();
}

MeshData houseBody() {
    MeshKit k;
    k.box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, white, Float4{0.9f, 0.9f, 0.9f, 1});
    k.box({-0.52f, 0, -0.52f}, {0.52f, 0.1f, 0.52f}, {0.62f, 0.6f, 0.57f, 1});
    for (const Float2 c :
         {Float2{-0.5f, -0.5f}, Float2{0.5f, -0.5f}, Float2{-0.5f, 0.5f}, Float2{0.5f, 0.5f}})
        k.box({c.x - 0.035f, 0.1f, c.y - 0.035f}, {c.x + 0.035f, 1, c.y + 0.035f}, timber);
    k.quad({-0.13f, 0.1f, 0.52f}, {0.13f, 0.1f, 0.52f}, {0.13f, 0.62f, 0.52f}, {-0.13f, 0.62f, 0.52f},
           {0.3f, 0.2f, 0.13f, 1}, Float3{0, 0, 1}, 1);
    k.box({-0.17f, 0.62f, 0.5f}, {0.17f, 0.68f, 0.53f}, timber);
    k.emissive = 1;
    for (const float c : {-0.33f, 0.33f})
        k.quad({c - 0.07f, 0.45f, 0.525f}, {c + 0.07f, 0.45f, 0.525f}, {c + 0.07f, 0.72f, 0.525f},
               {c - 0.07f, 0.72f, 0.525f}, windowGlow, Float3{0, 0, 1}, 1);
    k.quad({0.525f, 0.45f, -0.07f}, {0.525f, 0.45f, 0.07f}, {0.525f, 0.72f, 0.07f}, {0.525f, 0.72f, -0.07f},
           windowGlow, Float3{1, 0, 0}, 1);
    return k.meshData();
}

MeshData roof() {
    MeshKit k;
    k.material = 5;
    k.roof(0.5f, 0.5f, 0, 1, white, {0.9f, 0.86f, 0.8f, 1});
    k.material = 0;
    k.box({0.22f, 0.4f, -0.08f}, {0.34f, 1.05f, 0.04f}, {0.55f, 0.5f, 0.46f, 1},
          Float4{0.3f, 0.28f, 0.27f, 1});
    return k.meshData();
}

MeshData tree() {
    MeshKit k;
    k.prism({0, 0, 0}, 0.07f, 0.04f, 0.42f, {0.42f, 0.3f, 0.2f, 1}, 6);
    k.material = 1;
    k.sway = 1;
    k.blob({0, 0.42f, 0}, {0.34f, 0.26f, 0.34f}, {0.17f, 0.38f, 0.17f, 1}, Float4{0.3f, 0.5f, 0.2f, 1}, 8, 5,
           false);
    k.blob({0.12f, 0.62f, 0.06f}, {0.26f, 0.22f, 0.26f}, {0.2f, 0.43f, 0.19f, 1},
           Float4{0.36f, 0.55f, 0.22f, 1}, 8, 5, false);
    k.blob({-0.1f, 0.74f, -0.05f}, {0.2f, 0.18f, 0.2f}, {0.24f, 0.47f, 0.21f, 1},
           Float4{0.42f, 0.6f, 0.24f, 1}, 8, 5, false);
    return k.meshData();
}

MeshData pine() {
    MeshKit k;
    k.prism({0, 0, 0}, 0.06f, 0.04f, 0.3f, {0.36f, 0.26f, 0.18f, 1}, 6);
    k.material = 1;
    k.sway = 0.8f;
    k.cone({0, 0.16f, 0}, 0.34f, 0.4f, {0.1f, 0.3f, 0.17f, 1}, Float4{0.18f, 0.4f, 0.22f, 1}, 8);
    k.cone({0, 0.38f, 0}, 0.27f, 0.38f, {0.12f, 0.34f, 0.18f, 1}, Float4{0.2f, 0.44f, 0.23f, 1}, 8);
    k.cone({0, 0.58f, 0}, 0.2f, 0.36f, {0.14f, 0.38f, 0.2f, 1}, Float4{0.24f, 0.48f, 0.24f, 1}, 7);
    k.cone({0, 0.76f, 0}, 0.13f, 0.3f, {0.17f, 0.42f, 0.22f, 1}, Float4{0.3f, 0.52f, 0.26f, 1}, 6);
    return k.meshData();
}

// A standing figure of the library's low-detail parts: torso, far head, legs and arms, each part turned so
// that its forward (+x) becomes the model's +z. Figure cloth becomes plain cloth, which takes a realm's tint.
MeshData settler() {
    constexpr float hip = FigureModels::legLength;
    MeshBuilder figure(440);
    figure.groundAO = false;
    const Mat4 turn = Mat4::rotationY(-std::numbers::pi_v<float> / 2);
    const auto append = [&](const ModelDef& part, const Mat4& placed) {
        const auto base = static_cast<std::uint32_t>(figure.vertices.size());
        const Mat4 m = turn * placed;
        for (RenderVertex v : part.builder->vertices) {
            v.position = (m * Float4(v.position, 1)).xyz();
            v.normal = OMath::normalize((m * Float4(v.normal, 0)).xyz());
            if (v.params.w == materialCode(Material::figureCloth)) v.params.w = materialCode(Material::cloth);
            figure.vertices.push_back(v);
        }
        for (const std::uint32_t i : part.builder->indices)
            figure.indices.push_back(i + base);
    };
    append(FigureModels::distant("torso"), Mat4::translation({0, hip, 0}));
    append(FigureModels::head(0, true), Mat4::translation({0, hip + 0.105f, 0}));
    for (const float side : {-1.0f, 1.0f}) {
        const FigureStyle::LegMatrices leg =
            FigureStyle::legParts(FigureStyle::LegPose{}, {0, hip, 0.022f * side});
        append(FigureModels::distant("leg"), leg.thigh);
        append(FigureModels::distant("shin"), leg.shin);
        append(FigureModels::distant("foot"), leg.foot);
        append(FigureModels::distant("arm"), Mat4::translation({0, hip + 0.092f, 0.045f * side}));
    }
    return figure.takeMeshData();
}

MeshData stump() {
    MeshKit k;
    k.prism({0, 0, 0}, 0.09f, 0.075f, 0.1f, {0.5f, 0.38f, 0.26f, 1}, 7);
    k.quad({-0.075f, 0.1f, 0.075f}, {0.075f, 0.1f, 0.075f}, {0.075f, 0.1f, -0.075f}, {-0.075f, 0.1f, -0.075f},
           {0.78f, 0.66f, 0.46f, 1}, up, 1);
    return k.meshData();
}

MeshData rock() {
    MeshKit k;
    k.blob({0, 0.12f, 0}, {0.3f, 0.2f, 0.25f}, {0.52f, 0.51f, 0.49f, 1}, Float4{0.7f, 0.69f, 0.65f, 1}, 7, 3,
           true);
    k.blob({0.26f, 0.06f, 0.1f}, {0.14f, 0.1f, 0.12f}, {0.5f, 0.49f, 0.47f, 1},
           Float4{0.66f, 0.65f, 0.62f, 1}, 6, 3, true);
    return k.meshData();
}

MeshData flag() {
    MeshKit k;
    k.prism({0, 0, 0}, 0.03f, 0.022f, 0.52f, {0.45f, 0.33f, 0.22f, 1}, 5);
    k.flagCloth({0.78f, 0.22f, 0.18f, 1});
    k.box({-0.12f, 0, -0.12f}, {0.12f, 0.03f, 0.12f}, {0.62f, 0.55f, 0.42f, 1});
    return k.meshData();
}

MeshData tileQuad() {
    MeshKit k;
    k.quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, white, up, 1);
    return k.meshData();
}

MeshData ring() {
    MeshKit k;
    k.quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, 0.42f}, {-0.5f, 0, 0.42f}, white, up, 1);
    k.quad({-0.5f, 0, -0.42f}, {0.5f, 0, -0.42f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, white, up, 1);
    k.quad({-0.5f, 0, 0.42f}, {-0.42f, 0, 0.42f}, {-0.42f, 0, -0.42f}, {-0.5f, 0, -0.42f}, white, up, 1);
    k.quad({0.42f, 0, 0.42f}, {0.5f, 0, 0.42f}, {0.5f, 0, -0.42f}, {0.42f, 0, -0.42f}, white, up, 1);
    return k.meshData();
}

MeshData build(std::string_view key) {
    using Builder = MeshData (*)();
    static constexpr std::array<Builder, 10> rest{houseBody, roof, tree, pine,     settler,
                                                  stump,     rock, flag, tileQuad, ring};
    if (key == keys[0]) return unitBox(white);
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (key == keys[i]) return rest[i - 1]();
    return {};
}

} // namespace om::RealmModels
