// The farm: a red, board-clad barn with a wide cross-braced double door on its east face, hay bales, a
// fence and a stone trough; thatched with a hay loft opening, or, enlarged, shingled with four dormers,
// a cupola and timbered gable edges. `make` turns it so that the barn door faces the front.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

namespace {

const Float3 barnRed = rgb(162, 73, 58);

// Red boards across a barn face of width w with white corner boards.
void barnCladding(MeshBuilder& b, float w, float base, float h) {
    ModelLoops::boards(w, [&](float x) {
        const float k = b.rand(0.85f, 1.08f);
        b.withColor(rgb(178, 80, 63) * k, [&] {
            b.box({x, base + h / 2, 0.01f}, {0.065f, h, 0.016f}, 0.004f, 0.003f);
        });
    });
    b.withColor(Pal::plaster, [&] {
        b.box({0.02f - w / 2, base + h / 2, 0.02f}, {0.04f, h, 0.024f}, 0.005f, 0);
        b.box({w / 2 - 0.02f, base + h / 2, 0.02f}, {0.04f, h, 0.024f}, 0.005f, 0);
    });
}

} // namespace

ModelDef farm(bool upgraded) {
    ModelDef def(108, upgraded ? 52000 : 14500);
    MeshBuilder& b = *def.builder;
    constexpr float halfW = 0.5f, halfD = 0.62f, base = 0.05f, H = 0.46f, y0 = base + H;
    b.with(Mat4::translation({-0.18f, 0, -0.1f}), [&] {
        b.stonePlinth(0.52f, 0.64f, 0.05f);
        b.walls(halfW, halfD, H, barnRed, base);
        for (const Face face : allFaces) {
            const float w = face == Face::south || face == Face::north ? 1.0f : 1.24f;
            b.onFace(face, halfW, halfD, [&] { barnCladding(b, w, base, H); });
        }
        b.onFace(Face::east, halfW, halfD, [&] {
            b.door(0.05f, base, 0.42f, 0.36f, Pal::plaster, false, true, DoorBrace::cross, barnRed);
        });
        b.onFace(Face::south, halfW, halfD, [&] { b.window(0.15f, 0.35f, 0.1f, 0.09f, true, Pal::plaster); });
        const float rise = upgraded ? 0.6f : 0.46f;
        b.with(ModelMath::rotationY(ModelMath::pi / 2), [&] {
            b.gableEnds(halfD, halfW, y0, rise, rgb(154, 68, 54), upgraded);
            b.with(Mat4::translation({0, y0, 0}), [&] {
                if (!upgraded) {
                    b.thatchGable(1.24f, 1.0f, 0.46f, 0.08f, Pal::thatch);
                    return;
                }
                b.shingledGable(1.24f, 1.0f, 0.6f, 0.08f, Pal::roofRed, 6, 0.022f, 0.012f);
                for (const float slope : {0.0f, ModelMath::pi}) {
                    b.with(ModelMath::rotationY(slope), [&] {
                        b.dormer(-0.3f, halfW, 0.08f, 0.6f, 0.18f, Pal::roofRed, Pal::plaster);
                        b.dormer(0.3f, halfW, 0.08f, 0.6f, 0.18f, Pal::roofRed, Pal::plaster);
                    });
                }
                b.cupola({0, 0.61f, 0}, 0.12f, 0.1f, Pal::roofRed * 0.85f, Pal::woodLight);
            });
        });
        if (!upgraded) {
            b.onFace(Face::east, halfW, halfD, [&] {
                b.withColor(Pal::glass, [&] {
                    b.box({0, y0 + 0.16f, 0.01f}, {0.14f, 0.12f, 0.01f}, 0.003f, 0);
                });
                b.withColor(Pal::wheat, [&] {
                    b.blob({0, y0 + 0.12f, 0.02f}, {0.06f, 0.03f, 0.02f}, 0, 0.3f, false, 0.08f, 0);
                });
            });
        }
    });
    for (const Float2 at : {Float2{0.5f, 0.45f}, Float2{0.62f, 0.3f}, Float2{0.55f, 0.3f}}) {
        const float k = b.rand(0.9f, 1.05f);
        b.withColor(Pal::wheat * k, [&] {
            b.with(Mat4::translation({at.x, 0.08f, at.y}) * ModelMath::rotationZ(ModelMath::pi / 2), [&] {
                b.cylinder({0, -0.07f, 0}, 0.08f, 0.14f, 10, std::nullopt, true, 0.05f);
            });
        });
    }
    b.fence({-0.75f, 0, 0.72f}, {0.2f, 0, 0.72f}, 6);
    b.withColor(rgb(138, 138, 130), [&] {
        b.cylinder({0.42f, 0, 0.64f}, 0.07f, 0.12f, 10, std::nullopt, true, 0);
    });
    return def;
}

} // namespace om::BuildingModels
