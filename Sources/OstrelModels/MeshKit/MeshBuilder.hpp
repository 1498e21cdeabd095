// MeshBuilder: the object every model is written against. It appends vertices and triangles under a
// transform stack with a current colour, material and shading values, from its own seeded random stream;
// the primitives, blobs and architectural parts are its operations (their sources sit beside this file
// and under Parts/).
#pragma once

#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"
#include "OstrelModels/MeshKit/Palette.hpp"
#include "OstrelModels/Parts/DoorLeafSpec.hpp"
#include "OstrelPlatform/Render/MeshData.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace om {

// The per-vertex material codes the shaders branch on. Code 7 (water) is no case: the realm scene writes
// it itself.
enum class Material : std::uint8_t {
    standard,
    foliage,
    cloth,
    ground,
    grass,
    shingle,
    thatch,
    skin,
    figureCloth,
    leather,
    metal
};

// The code written into a vertex.
float materialCode(Material m);
// The case of a code, none for 7 or any value not in the table.
std::optional<Material> materialFromCode(float code);

class MeshBuilder {
  public:
    // The scale of builders created on this thread while it is not 1 (set by a building model for the
    // length of one build); one per thread, as models are also built off the main thread.
    static constinit thread_local float baseScale;

    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    SplitMix64 rng;
    Float3 color{1, 1, 1};
    float variation = 0.06f;
    float ao = 1;
    float sway = 0;
    float emissive = 0;
    Material material = Material::standard;
    bool groundAO = true;
    std::vector<DoorSpot> doors;

    explicit MeshBuilder(std::uint64_t seed);

    // ---- Builder (state, stack, draws, vertices and polygons) ----
    const Mat4& transform() const { return stack_.back().m; }
    std::size_t stackDepth() const { return stack_.size(); }
    // Makes transform × m the current transform.
    void push(const Mat4& m);
    // Removes the current transform; the base entry is never removed.
    void pop();
    template <class F>
    void with(const Mat4& m, F&& body) {
        push(m);
        body();
        pop();
    }
    template <class F>
    void withColor(Float3 c, F&& body) {
        const Float3 saved = color;
        color = c;
        body();
        color = saved;
    }
    template <class F>
    void shingled(F&& body) {
        const Material saved = material;
        material = Material::shingle;
        body();
        material = saved;
    }

    // One draw: (hi − lo) × t + lo with t the stream's next double rounded to float.
    float rand(float lo, float hi);
    // The current colour shifted brighter or darker and warmer or cooler (two draws).
    Float3 tint();
    // Appends one vertex under the current transform and returns its index.
    std::uint32_t vertex(Float3 p, Float3 n, Float3 c, std::optional<float> occlusion = std::nullopt);
    // A flat convex polygon fanned from its first point (absent colour: one tint); fewer than 3 points
    // draw nothing.
    void poly(std::span<const Float3> points, std::optional<Float3> c = std::nullopt);
    void poly(std::initializer_list<Float3> points, std::optional<Float3> c = std::nullopt) {
        poly(std::span<const Float3>(points.begin(), points.size()), c);
    }
    void quad(Float3 a, Float3 b, Float3 c, Float3 d, std::optional<Float3> col = std::nullopt) {
        poly({a, b, c, d}, col);
    }
    // poly, reversed when needed so that its front faces the side of `facing`.
    void polyFacing(std::span<const Float3> points, Float3 facing, std::optional<Float3> c = std::nullopt);
    void polyFacing(std::initializer_list<Float3> points, Float3 facing,
                    std::optional<Float3> c = std::nullopt) {
        polyFacing(std::span<const Float3>(points.begin(), points.size()), facing, c);
    }
    // A triangular gable wall of the given width and rise at depth z, facing +z when facing > 0, else −z.
    void gableEnd(float width, float rise, float z, float facing);
    // A copy of the vertices and indices as they stand.
    MeshData meshData() const { return {vertices, indices}; }
    // The vertices and indices, moved out; the builder is left empty of geometry.
    MeshData takeMeshData();

    // ---- Solid primitives ----
    void box(Float3 center, Float3 size, float bevel = 0.012f, float jitter = 0);
    void cylinder(Float3 base, float radius, float height, int segments = 8,
                  std::optional<float> topRadius = std::nullopt, bool caps = true, float wobble = 0);
    void beam(Float3 a, Float3 b, float radius, int segments = 6,
              std::optional<float> topRadius = std::nullopt);
    void cone(Float3 base, float radius, float height, int segments = 8, float wobble = 0.1f,
              float droop = 0);
    void skirt(Float3 base, float radius, float height, int spikes = 14, float droop = 0.08f);

    // ---- Blobs and icosphere ----
    struct Icosphere {
        std::vector<Float3> vertices;
        std::vector<std::array<std::uint32_t, 3>> faces;
    };
    // The unit icosphere subdivided `level` times; its triangles face the centre.
    static Icosphere icosphere(int level);
    void blob(Float3 center, Float3 radii, int detail = 1, float noise = 0.18f, bool flatBottom = false,
              float colorNoise = 0.08f, float seedOffset = 0);

    // ---- Gable roofs (ridge along x at height rise, eaves at y = 0) ----
    void shingledGable(float width, float depth, float rise, float overhang, Float3 rowColor, int rows = 6,
                       float thickness = 0.022f, float sag = 0.012f);
    void thatchGable(float width, float depth, float rise, float overhang, Float3 col);

    // ---- Profile roofs (a (z, y) polyline extruded along x) ----
    void profileRoof(float halfW, std::span<const Float2> profile, Float3 color, bool thatch = false,
                     float thickness = 0.024f);
    void profileEnds(float halfW, float halfD, float base, std::span<const Float2> profile, Float3 color);
    static std::array<Float2, 5> gambrel(float halfD, float y, float knee, float rise, float overhang);

    // ---- Wall faces, windows and doors (face coordinates) ----
    static Mat4 faceFrame(Face face, float halfW, float halfD);
    template <class F>
    void onFace(Face face, float halfW, float halfD, F&& body) {
        with(faceFrame(face, halfW, halfD), body);
    }
    void window(float x, float y, float w, float h, bool shutters = true,
                Float3 shutterColor = Float3(94, 127, 85) / Float3(255, 255, 255));
    void door(float x, float base, float w, float h, Float3 doorColor = Pal::wood, bool arch = false,
              bool isDouble = false, DoorBrace brace = DoorBrace::none, Float3 braceColor = Pal::timber);
    // Records the leaf or leaves of an opening in `doors`; draws nothing.
    void doorLeaves(float x, float base, float w, float h, float z, Float3 leafColor, bool arch = false,
                    bool isDouble = false, DoorBrace brace = DoorBrace::none,
                    Float3 braceColor = Pal::timber);
    void doorway(float x, float base, float w, float h);
    // The mesh of one leaf in its hinge frame.
    void doorLeaf(const DoorLeafSpec& spec);

    // ---- Walls and masonry ----
    struct Gap {
        float x, w;
    };
    void walls(float halfW, float halfD, float h, Float3 wallColor, float base = 0);
    void timberFrame(float w, float h, int posts, bool braces, std::optional<Gap> gap = std::nullopt);
    void logWalls(float halfW, float halfD, float h);
    void stonePlinth(float halfW, float halfD, float h);
    void stoneWalls(float halfW, float halfD, float h, Float3 tone = Pal::stone);

    // ---- Towers, kilns and crow steps ----
    void bottleKiln(Float3 at, float r, float h, Float3 tone);
    void roundWalls(Float3 at, float radius, float h, Float3 wallColor, int segments = 10, int posts = 0);
    // Runs body in a frame on the surface of a round wall, +z pointing out at the given angle.
    template <class F>
    void onRound(Float3 at, float radius, float angle, F&& body) {
        with(Mat4::translation(at) * ModelMath::rotationY(ModelMath::pi / 2 - angle) *
                 Mat4::translation({0, 0, radius - 0.004f}),
             body);
    }
    void crowSteps(float halfW, float halfD, float y, float rise, int steps = 4, Float3 tone = Pal::stone);
    // Returns the top point (at.x, at.y + h, at.z).
    Float3 taperedTower(Float3 at, float base, float top, float h, Float3 tone);

    // ---- Chimneys, dormers, hoods and round towers ----
    void chimney(Float3 at, float h, float w = 0.1f);
    // The dormer's wall colour (plaster by default) comes last here, after the roof colour.
    void dormer(float x, float hd, float overhang, float rise, float w, Float3 roof,
                Float3 wall = Pal::plaster);
    void doorHood(float x, float y, float w, Float3 roof, float depth = 0.12f);
    // Returns the nominal apex of the roof cone on the tower's axis.
    Float3 roundTower(Float3 at, float r, float h, Float3 roof);

    // ---- Yard props ----
    void barrel(Float3 at, float r = 0.06f, float h = 0.14f);
    void crate(Float3 at, float s = 0.1f, float yaw = 0);
    void logPile(Float3 at, int n = 6, float yaw = 0);
    void plankStack(Float3 at, int n = 5, float yaw = 0);
    void stoneBlocks(Float3 at);
    void fence(Float3 from, Float3 to, int posts);
    void flowerBox(float x, float y, float w);
    void lantern(Float3 at);
    void pennant(Float3 at, float h, Float3 clothColor);
    void grassClump(Float3 at, float r, Float3 col = Pal::leaf2);

    // ---- Hip, flat and cone roofs and cupolas ----
    void hipRoof(float halfW, float halfD, float rise, float overhang, Float3 roofColor,
                 std::optional<float> ridge = std::nullopt, bool thatch = false);
    void cupola(Float3 at, float w, float h, Float3 roof, Float3 body = Pal::woodLight);
    void flatRoof(float halfW, float halfD, float y, float parapet = 0.05f, Float3 tone = Pal::stone,
                  bool crenels = false);
    // Returns the nominal top point (at.x, at.y + height, at.z).
    Float3 coneRoof(Float3 at, float radius, float height, Float3 roofColor, bool thatch = false,
                    int segments = 14, std::optional<Float3> finial = std::nullopt);

    // ---- Gable ends and small fragments of building models ----
    // The two triangular end walls of a pitched roof whose ridge runs along x (at x = ±halfW, from y up
    // by rise, depth ±halfD), west first, each with a shaded inner face; with `timber`, rafters and a
    // king post along each.
    void gableEnds(float halfW, float halfD, float y, float rise, Float3 color, bool timber);
    // A four-sided shingled spire under m, in the current colour.
    void shingledSpire(const Mat4& m, float radius, float height, float wobble);
    // A roll 0.05 long of radius 0.02 centred on the origin of m along its y axis, in the current colour.
    void centredRoll(const Mat4& m);
    // An upright disc facing +z, its back face at p, in the colour.
    void emblemDisc(Float3 color, Float3 p, float radius, float thickness, int segments);

    // ---- Boarding and jetty joists (face coordinates) ----
    void boarding(float w, float h, float base, Float3 tone);
    void jettyJoists(float w, float y, float depth);

  private:
    struct Frame {
        Mat4 m;
        Float3 n0, n1, n2; // the cofactor columns of the upper 3×3, negated under a mirroring transform
    };
    static Frame makeFrame(const Mat4& m);
    void polyWithNormal(std::span<const Float3> points, Float3 normal, Float3 c);

    std::vector<Frame> stack_;
};

} // namespace om
