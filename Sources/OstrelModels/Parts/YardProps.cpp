// Small props for yards, walls and roofs: barrels, crates, log piles, plank stacks, stone blocks, fences,
// flower boxes, lanterns, pennants and grass clumps.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om {

using ModelMath::pi;

void MeshBuilder::barrel(Float3 at, float r, float h) {
    withColor(Pal::wood, [&] { cylinder(at, 0.9f * r, 0.5f * h, 10, r, true, 0); });
    withColor(Pal::wood, [&] {
        cylinder({at.x, at.y + 0.5f * h, at.z}, r, 0.5f * h, 10, 0.9f * r, true, 0);
    });
    withColor(Pal::iron, [&] {
        for (const float f : {0.2f, 0.8f})
            cylinder({at.x, at.y + f * h - 0.006f, at.z}, 0.97f * r + 0.004f, 0.012f, 10, std::nullopt, false,
                     0);
    });
}

void MeshBuilder::crate(Float3 at, float s, float yaw) {
    with(Mat4::translation(at) * ModelMath::rotationY(yaw), [&] {
        withColor(Pal::woodLight, [&] { box({0, s / 2, 0}, {s, s, s}, 0.008f, 0); });
        withColor(Pal::wood * 0.8f, [&] {
            for (const Face face : allFaces)
                onFace(face, s / 2, s / 2, [&] {
                    box({0, s / 2, 0.003f}, {0.95f * s, 0.014f, 0.008f}, 0.002f, 0);
                    beam({-0.42f * s, 0.01f, 0.004f}, {0.42f * s, s - 0.01f, 0.004f}, 0.006f, 4);
                });
        });
    });
}

void MeshBuilder::logPile(Float3 at, int n, float yaw) {
    with(Mat4::translation(at) * ModelMath::rotationY(yaw), [&] {
        int placed = 0;
        for (int row = 0; row < 3; ++row) {
            const float half = static_cast<float>(2 - row) * 0.5f;
            const float y = 0.035f + 0.062f * static_cast<float>(row);
            for (int i = 0; i <= 2 - row && placed < n; ++i) {
                const float x = (static_cast<float>(i) - half) * 0.075f;
                const float b = rand(0.85f, 1.1f);
                withColor(Pal::bark * b, [&] {
                    with(Mat4::translation({x, y, -0.13f}) * ModelMath::rotationX(pi / 2), [&] {
                        cylinder({0, 0, 0}, 0.034f, 0.26f, 7, std::nullopt, true, 0);
                    });
                });
                withColor(Pal::woodLight, [&] {
                    with(Mat4::translation({x, y, 0.131f}) * ModelMath::rotationX(pi / 2), [&] {
                        cylinder({0, 0, 0}, 0.03f, 0.004f, 7, std::nullopt, true, 0);
                    });
                });
                ++placed;
            }
        }
    });
}

void MeshBuilder::plankStack(Float3 at, int n, float yaw) {
    with(Mat4::translation(at) * ModelMath::rotationY(yaw), [&] {
        for (int i = 0; i < n; ++i) {
            const float b = rand(0.9f, 1.08f);
            withColor(Pal::woodLight * b, [&] {
                const float dx = rand(-0.01f, 0.01f);
                box({dx, 0.012f + 0.024f * static_cast<float>(i), 0}, {0.3f, 0.02f, 0.07f}, 0.004f, 0);
            });
        }
    });
}

void MeshBuilder::stoneBlocks(Float3 at) {
    const Float3 blocks[3][2] = {{{-0.05f, 0.035f, 0.02f}, {0.07f, 0.07f, 0.063f}},
                                 {{0.05f, 0.0325f, -0.02f}, {0.065f, 0.065f, 0.0585f}},
                                 {{0, 0.095f, 0}, {0.06f, 0.06f, 0.054f}}};
    for (const auto& [offset, size] : blocks) {
        const float b = rand(0.9f, 1.1f);
        withColor(Pal::stone * b, [&] { box(at + offset, size, 0.01f, 0.004f); });
    }
}

void MeshBuilder::fence(Float3 from, Float3 to, int posts) {
    withColor(Pal::woodLight * 0.9f, [&] {
        // Without bays (posts 0 or below) no post is set: their positions would divide by zero.
        for (int i = 0; posts > 0 && i <= posts; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(posts);
            const Float3 p = from + (to - from) * t;
            box(p + Float3(0, 0.07f, 0), {0.025f, 0.14f, 0.025f}, 0.005f, 0.004f);
        }
        beam(from + Float3(0, 0.1f, 0), to + Float3(0, 0.1f, 0), 0.009f, 4);
        beam(from + Float3(0, 0.05f, 0), to + Float3(0, 0.05f, 0), 0.009f, 4);
    });
}

void MeshBuilder::flowerBox(float x, float y, float w) {
    static const Float3 flowers[4] = {Float3(230, 106, 90) / Float3(255, 255, 255),
                                      Float3(243, 210, 107) / Float3(255, 255, 255),
                                      Float3(233, 160, 200) / Float3(255, 255, 255), Float3(1, 1, 1)};
    withColor(Pal::wood, [&] { box({x, y, 0.05f}, {w, 0.04f, 0.06f}, 0.006f, 0); });
    if (!(w >= 0.03f)) return; // also rejects a negative or non-finite width
    const auto m = ModelMath::truncate(w / 0.03f);
    const float x0 = x - w / 2 + 0.015f;
    for (std::int64_t i = 0; i < m; ++i) {
        const float xi = x0 + 0.03f * static_cast<float>(i);
        withColor(Pal::leaf2, [&] {
            blob({xi, y + 0.03f, 0.055f}, {0.02f, 0.018f, 0.02f}, 0, 0.2f, false, 0.08f, 0);
        });
        const auto k = ModelMath::truncate(rand(0, 3.99f));
        const float dx = rand(-0.005f, 0.005f);
        withColor(flowers[k], [&] {
            blob({xi + dx, y + 0.045f, 0.06f}, {0.009f, 0.009f, 0.009f}, 0, 0.1f, false, 0.08f, 0);
        });
    }
}

void MeshBuilder::lantern(Float3 at) {
    withColor(Pal::iron, [&] { box(at + Float3(0, 0.05f, 0), {0.035f, 0.008f, 0.035f}, 0.002f, 0); });
    emissive = 1;
    withColor(Pal::glassLit, [&] { box(at + Float3(0, 0.025f, 0), {0.026f, 0.04f, 0.026f}, 0.004f, 0); });
    emissive = 0;
    withColor(Pal::iron, [&] { box(at, {0.03f, 0.008f, 0.03f}, 0.002f, 0); });
}

void MeshBuilder::pennant(Float3 at, float h, Float3 clothColor) {
    withColor(Pal::timber, [&] { cylinder(at, 0.012f, h, 6, std::nullopt, true, 0); });
    withColor(Pal::gold, [&] {
        blob(at + Float3(0, h + 0.012f, 0), {0.018f, 0.018f, 0.018f}, 0, 0, false, 0.08f, 0);
    });
    material = Material::cloth;
    Float3 c;
    withColor(clothColor, [&] {
        c = tint();
        tint();
    });
    const Float3 n = OMath::normalize({-0.02f, 0, 0.19f});
    struct Row {
        float length, y0, y1;
    };
    const Row rows[3] = {
        {0.2f, h - 0.01f, h - 0.05f}, {0.13f, h - 0.07f, h - 0.08f}, {0.2f, h - 0.13f, h - 0.12f}};
    const auto b0 = static_cast<std::uint32_t>(vertices.size());
    for (const Row& row : rows) {
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            const float xl = 0.01f + t * (row.length - 0.01f);
            const float yl = row.y0 + t * (row.y1 - row.y0);
            sway = (xl - 0.01f) / -0.19f;
            vertex({at.x + xl, at.y + yl, at.z + (xl - 0.01f) * 0.02f / 0.19f}, n, c);
        }
    }
    for (const std::uint32_t s : {0u, 7u})
        for (std::uint32_t j = 0; j <= 5; ++j) {
            const std::uint32_t a = b0 + s + j, b = a + 7;
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    sway = 0;
    material = Material::standard;
}

void MeshBuilder::grassClump(Float3 at, float r, Float3 col) {
    material = Material::grass;
    sway = 0.5f;
    for (int blade = 0; blade < 7; ++blade) {
        const float a = rand(0, 6.28f);
        const float d = rand(0, r);
        const Float3 p{at.x + d * ModelMath::cos(a), at.y, at.z + d * ModelMath::sin(a)};
        const float lx = rand(-0.035f, 0.035f);
        const float hb = rand(0.05f, 0.11f);
        const float lz = rand(-0.035f, 0.035f);
        const float b = rand(0.9f, 1.2f);
        const float cw = ModelMath::cos(a + 1.57f), sw = ModelMath::sin(a + 1.57f);
        const Float3 base = col * b * 0.85f;
        const std::uint32_t first = vertex({p.x - 0.012f * cw, at.y, p.z - 0.012f * sw}, {0, 1, 0}, base);
        vertex({p.x + 0.012f * cw, at.y, p.z + 0.012f * sw}, {0, 1, 0}, base);
        vertex({p.x + lx, at.y + hb, p.z + lz}, {0, 1, 0}, col * b * 1.15f);
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    sway = 0;
    material = Material::standard;
}

} // namespace om
