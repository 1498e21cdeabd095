// RoadLayerPass: one build of the road meshes. It holds the base builder, the corner shade cache, the
// detail chunks, the flag pads and the road exits while it lays, in order, the building aprons, every
// segment (ribbon, kerbs, steps and scatter, or a waterway's jetties and buoys), the flag pads with their
// kerb or pebble rings and the flag stones. Nothing outlives the pass but the meshes it hands back.
#pragma once

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Roads/RoadProfile.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace om {

// A hash of a tile that mixes both coordinates through every bit.
struct TileMixHash {
    std::size_t operator()(const Tile& t) const noexcept {
        return static_cast<std::size_t>(hash2(t.x, t.y, 0x5851f42d4c957f2dULL));
    }
};

// The hash of two integers and a seed in [0, 1), as a float.
inline float hash01f(std::int64_t a, std::int64_t b, std::uint64_t seed) {
    return static_cast<float>(hash01(a, b, seed));
}

class RoadLayerPass {
  public:
    using Stops = RoadProfile::Stops;

    explicit RoadLayerPass(const Simulation& sim);
    // The meshes of the chunks wanted (every chunk when want is empty), as RealmGround::roadChunks.
    std::vector<RealmGround::RoadChunkLayers> run(std::span<const RoadSegment> theirs,
                                                  std::span<const std::uint8_t> want);

    // ---- Road detail: pebbles, tufts, puddles, each into the chunk of its centre point ----
    // The detail chunks made so far, by the chunk laid into, then ascending by key.
    std::vector<const RoadDetailChunk*> chunks() const;
    void pebble(Float2 q, float r, float h, float lift, Float3 col, std::int64_t seed);
    void tuft(Float2 q, Float2 out, float h, float lift, Float3 col, std::int64_t seed);
    void puddle(Float2 c, Float2 along, float len, float wid, float lift, Float3 earth, bool wet,
                std::int64_t seed);

  private:
    // Where a road leaves a flag tile: its unit direction and half width.
    struct Exit {
        Float2 dir;
        float half = 0;
    };
    // The centre line of one segment and what its layers share.
    struct Segment {
        std::int64_t id = 0;
        RoadLevel level = RoadLevel::trail;
        Tile first, last;
        Stops stops;
        float half = 0;
        float lift = 0;
        std::vector<Float2> line;
        std::vector<Float2> normals;
        std::vector<float> along;
        float total = 0;
    };

    // ---- Shared helpers ----
    float ground(Float2 q) const { return RealmGround::roadGround(t_, q.x, q.y); }
    float relief(Float2 q) const;
    float meshHeight(Float2 q) const;
    RealmGround::CornerShade shade(Float2 q);
    Float3 groundNormal(Float2 q) const;
    std::uint32_t vert(MeshBuilder& mb, Float2 q, float lift, Float3 col, float code);
    // The same with the shade at q already known.
    std::uint32_t vert(MeshBuilder& mb, Float2 q, float lift, Float3 col, float code,
                       const RealmGround::CornerShade& s);
    static float noise(Float2 p, float s, std::uint64_t seed);
    // The detail builder of the current chunk for the chunk point p falls in.
    MeshBuilder& detail(Float2 p);
    // The index of the chunk tile t is laid into (tiles off the map go to the nearest chunk).
    std::size_t chunkOf(const Tile& t) const;
    // Makes the chunk of tile t the one laid into; false when that chunk is not wanted.
    bool enter(const Tile& t);
    // Hands the base builder back to the chunk it belongs to.
    void leave();
    bool leaving(const Tile& pad, Float2 p) const;

    // ---- Ribbons ----
    void centreLine(const RoadSegment& s);
    void lay(std::span<const Float2> line, std::span<const Float2> normals, const Stops& stops, float lift,
             std::optional<float> shoulderLift, float vergeLift, std::span<const float> sides,
             std::uint64_t seed, bool closed);
    void segmentRibbon();
    void flagPad(const Tile& tile, RoadLevel level);

    // ---- Scatter along segments and around pads ----
    void scatter();
    void pebbleRing(const Tile& tile, Float2 c, RoadLevel level);

    // ---- Kerbs and steps ----
    void face(MeshBuilder& mb, const std::array<Float3, 4>& q, Float3 col, float ao, Material material);
    void kerb(std::span<const Float2> line, std::span<const Float2> normals, bool closed, float d, float w,
              float top, float bottom, int split, Float3 col, std::int64_t seed,
              const std::function<bool(Float2)>& skip);
    void segmentKerbs();
    void kerbRing(const Tile& tile, Float2 c, RoadLevel level);
    void steps();

    // ---- Aprons, flag stones and jetties ----
    void aprons();
    void waterway(const RoadSegment& s);
    void flagStones();

    const Simulation& sim_;
    const Terrain& t_;
    MeshBuilder rb_{3};
    // The corner shades worked out so far, in blocks of 16 × 16 corners made on first use: a pass over a
    // few chunks touches only the memory near them.
    static constexpr std::int64_t shadeBlockSide = 16;
    struct ShadeBlock {
        std::array<RealmGround::CornerShade, shadeBlockSide * shadeBlockSide> shade;
        std::array<std::uint8_t, shadeBlockSide * shadeBlockSide> known{};
    };
    std::vector<std::unique_ptr<ShadeBlock>> shadeBlocks_;
    std::int64_t shadeColumns_ = 0;
    std::int64_t cw_ = 1, ch_ = 1;
    std::span<const std::uint8_t> want_;
    std::vector<std::optional<RealmGround::RoadChunkLayers>> chunks_;
    // Per chunk: the road tiles laid into it (for its detail) and the base vertices and indices its
    // segments and pads will need at most, from which its meshes are given room at once: growing them
    // step by step would copy them and touch fresh memory twice.
    struct Expected {
        std::size_t tiles = 0;
        std::size_t vertices = 0;
        std::size_t indices = 0;
    };
    std::vector<Expected> expected_;
    std::size_t current_ = 0;
    bool inChunk_ = false;
    std::unordered_map<Tile, RoadLevel, TileMixHash> pads_;
    std::unordered_map<Tile, std::vector<Exit>, TileMixHash> exits_;
    Segment seg_;
    std::vector<Float2> pts_;
    std::vector<Float2> scratchLine_, scratchNormals_;
};

// The four pebble colours.
inline const std::array<Float3, 4> stoneCols{{{156.0f / 255, 151.0f / 255, 140.0f / 255},
                                              {142.0f / 255, 128.0f / 255, 112.0f / 255},
                                              {168.0f / 255, 156.0f / 255, 136.0f / 255},
                                              {127.0f / 255, 122.0f / 255, 114.0f / 255}}};

} // namespace om
