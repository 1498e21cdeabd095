// The leatherworks: a half-timbered workshop whose upper storey is an open drying loft ringed by louvre
// slats with three hides on its front, under a brown shingle roof, and three tanning vats before it.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"

#include <array>

namespace om::MusterModels {

ModelDef leatherworks() {
    ModelDef def(1003, 24000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.04f, 0, -0.1f}), [&] {
        b.stonePlinth(0.26f, 0.2f, 0.04f);
        b.walls(0.24f, 0.18f, 0.18f, hex(0xE6D2AE), 0.04f);
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, 0.24f, 0.18f, [&] {
                b.with(Mat4::translation({0, 0.04f, 0}),
                       [&] { b.timberFrame(f == Face::south ? 0.48f : 0.36f, 0.18f, 3, false); });
            });
        b.onFace(Face::south, 0.24f, 0.18f, [&] {
            b.door(-0.08f, 0.04f, 0.1f, 0.16f, Pal::woodDark);
            b.window(0.11f, 0.14f, 0.08f, 0.07f, true, hex(0x8A5A3A));
        });
        b.withColor(Pal::timber, [&] { b.box({0, 0.22f, 0}, {0.56f, 0.025f, 0.44f}, 0.004f); });
        b.walls(0.22f, 0.16f, 0.17f, hex(0x3A2A20), 0.22f);
        const std::array<Float3, 3> hides = {hide, hideDark, hide * 0.9f};
        for (int i = 0; i < 3; ++i)
            b.withColor(hides[static_cast<std::size_t>(i)], [&] {
                b.box({-0.14f + 0.14f * static_cast<float>(i), 0.31f, 0.175f}, {0.1f, 0.12f, 0.01f}, 0.003f);
            });
        for (const Face f : allFaces) {
            const float length = f == Face::south || f == Face::north ? 0.54f : 0.42f;
            b.onFace(f, 0.27f, 0.21f, [&] {
                for (float x = -length / 2 + 0.012f; x <= length / 2; x += 0.065f) {
                    ModelLoops::trace(length > 0.5f ? "leatherworks.longSlat" : "leatherworks.shortSlat");
                    const float s = b.rand(0.85f, 1.05f);
                    b.withColor(Pal::woodDark * s, [&] {
                        b.box({x, 0.305f, -0.01f}, {0.022f, 0.17f, 0.016f}, 0.003f);
                    });
                }
            });
        }
        b.gableEnds(0.27f, 0.21f, 0.39f, 0.16f, Pal::woodDark, false);
        b.with(Mat4::translation({0, 0.39f, 0}),
               [&] { b.shingledGable(0.54f, 0.42f, 0.16f, 0.1f, hex(0x7A5A44), 4, 0.022f, 0.012f); });
    });
    const std::array<Float3, 3> liquids = {hex(0x5A4A30), hex(0x8A6A3A), hex(0x3E3226)};
    for (int i = 0; i < 3; ++i) {
        const float x = -0.36f + 0.13f * static_cast<float>(i);
        const float z = 0.3f - 0.03f * static_cast<float>(i % 2);
        b.withColor(Pal::woodDark, [&] { b.cylinder({x, 0, z}, 0.055f, 0.07f, 10); });
        b.withColor(Pal::iron, [&] { b.cylinder({x, 0.045f, z}, 0.057f, 0.01f, 10, std::nullopt, false); });
        b.withColor(liquids[static_cast<std::size_t>(i)], [&] {
            b.cylinder({x, 0.068f, z}, 0.048f, 0.004f, 10);
        });
    }
    def.points = {{PointName::smoke, {0, 0.62f, -0.1f}}};
    return def;
}

} // namespace om::MusterModels
