// Kerbstones along paved and high roads and around their flag pads, and steps across steep stretches.
#include "OstrelModels/Roads/RoadLayerPass.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <cmath>

namespace om {

namespace {

using ModelMath::twoPi;

struct KerbSpec {
    float d, w, top;
    Float3 col;
};

// The kerb of a paved or high road; trails and roads have none.
KerbSpec kerbSpec(RoadLevel level) {
    if (level == RoadLevel::highRoad)
        return {0.262f, 0.044f, 0.02f, Float3(147, 140, 128) / Float3(255, 255, 255)};
    return {0.2f, 0.034f, 0.012f, Float3(154, 148, 136) / Float3(255, 255, 255)};
}

} // namespace

void RoadLayerPass::face(MeshBuilder& mb, const std::array<Float3, 4>& q, Float3 col, float ao,
                         Material material) {
    Float3 n = OMath::normalize(OMath::cross(q[1] - q[0], q[2] - q[0]));
    if (n.y < -0.2f) n = -n;
    const auto v = static_cast<std::uint32_t>(mb.vertices.size());
    for (const Float3& p : q)
        mb.vertices.push_back({p, n, Float4(col, 1), {ao, 0, 0, materialCode(material)}});
    mb.indices.insert(mb.indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
}

void RoadLayerPass::kerb(std::span<const Float2> line, std::span<const Float2> normals, bool closed, float d,
                         float w, float top, float bottom, int split, Float3 col, std::int64_t seed,
                         const std::function<bool(Float2)>& skip) {
    const std::size_t N = line.size();
    const std::size_t spans = closed ? N : N - 1;
    for (std::size_t i = 0; i < spans; ++i) {
        const Float2 a = line[i], b = line[(i + 1) % N];
        const Float2 na = normals[i], nb = normals[(i + 1) % N];
        for (int j = 0; j < split; ++j) {
            const float t0 = (static_cast<float>(j) + 0.06f) / static_cast<float>(split);
            const float t1 = (static_cast<float>(j) + 0.94f) / static_cast<float>(split);
            const Float2 q0 = a + (b - a) * t0, q1 = a + (b - a) * t1;
            const Float2 u0 = OMath::normalize(na + (nb - na) * t0),
                         u1 = OMath::normalize(na + (nb - na) * t1);
            if (skip && skip((q0 + q1) * 0.5f + (u0 + u1) * 0.5f * (d + 0.5f * w))) continue;
            const Float2 i0 = q0 + u0 * d, i1 = q1 + u1 * d;
            const Float2 o0 = q0 + u0 * (d + w), o1 = q1 + u1 * (d + w);
            const Float2 step = q1 - q0;
            if (!closed && OMath::dot(o1 - o0, step) < 0.65f * OMath::dot(step, step)) continue;
            const auto si = static_cast<std::int64_t>(i);
            const float r = hash01f(7 * si + j, seed, 503), r2 = hash01f(j, si + seed, 505);
            const float tone = 0.9f + 0.16f * r;
            const Float3 c = col * tone * Float3(1.03f - 0.06f * r2, 1, 0.96f + 0.07f * r2);
            const float yt = top + (r - 0.5f) * 0.004f;
            // The top and foot of the block at its four corners, each corner's ground read once.
            struct Corner {
                Float3 top, foot;
            };
            const auto corner = [&](Float2 q, float drop) {
                const float g = ground(q);
                return Corner{{q.x, g + yt - drop, q.y}, {q.x, g + 0.06f * relief(q) + bottom, q.y}};
            };
            const Corner ci0 = corner(i0, 0), ci1 = corner(i1, 0), co0 = corner(o0, 0.003f),
                         co1 = corner(o1, 0.003f);
            const Float3 I0 = ci0.top, I1 = ci1.top, O0 = co0.top, O1 = co1.top;
            face(rb_, {I0, I1, O1, O0}, c * 1.06f, 1, Material::standard);
            face(rb_, {ci0.foot, ci1.foot, I1, I0}, c * 0.86f, 0.8f, Material::standard);
            face(rb_, {co0.foot, co1.foot, O1, O0}, c * 0.9f, 0.8f, Material::standard);
            face(rb_, {ci0.foot, co0.foot, O0, I0}, c * 0.8f, 0.8f, Material::standard);
            face(rb_, {ci1.foot, co1.foot, O1, I1}, c * 0.8f, 0.8f, Material::standard);
        }
    }
}

void RoadLayerPass::segmentKerbs() {
    const KerbSpec k = kerbSpec(seg_.level);
    const auto clear = [&](const Tile& end) {
        const auto it = pads_.find(end);
        return it != pads_.end() && it->second == RoadLevel::highRoad ? 0.42f : 0.34f;
    };
    const float r0 = clear(seg_.first), r1 = clear(seg_.last);
    scratchLine_.clear();
    scratchNormals_.clear();
    for (std::size_t i = 0; i < seg_.line.size(); ++i)
        if (seg_.along[i] > r0 && seg_.along[i] < seg_.total - r1) {
            scratchLine_.push_back(seg_.line[i]);
            scratchNormals_.push_back(seg_.normals[i]);
        }
    if (scratchLine_.size() < 2) return;
    // The left side takes the normals turned over, the right side turns them back.
    for (const float s : {-1.0f, 1.0f}) {
        for (Float2& n : scratchNormals_)
            n = -n;
        kerb(scratchLine_, scratchNormals_, false, k.d, k.w, seg_.lift + k.top, 0.008f, 2, k.col,
             seg_.id * 2 + (s > 0 ? 1 : 0), nullptr);
    }
}

void RoadLayerPass::kerbRing(const Tile& tile, Float2 c, RoadLevel level) {
    const KerbSpec k = kerbSpec(level);
    std::array<Float2, 16> line, ring;
    for (std::size_t i = 0; i < 16; ++i) {
        line[i] = c;
        const float a = twoPi * static_cast<float>(i) / 16;
        ring[i] = {ModelMath::cos(a), ModelMath::sin(a)};
    }
    const float d = RoadProfile::profile(level, true)[1].d;
    const float top = 0.0226f + 0.002f * static_cast<float>(level) + k.top;
    kerb(line, ring, true, d, k.w, top, 0.008f, 1, k.col, tile.x * 131 + tile.y,
         [&](Float2 p) { return leaving(tile, p); });
}

void RoadLayerPass::steps() {
    const std::vector<Float2>& line = seg_.line;
    const bool timber = seg_.level <= RoadLevel::road;
    const float half = seg_.half;
    float run = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Float2 a = line[i], b = line[i + 1];
        const float len = OMath::length(b - a);
        run += len;
        const float at = seg_.along[i + 1];
        if (!(at > 0.4f && at < seg_.total - 0.4f)) continue;
        if (!(len > 0.0001f && std::fabs(meshHeight(b) - meshHeight(a)) / len > 0.18f && run >= 0.3f))
            continue;
        const Float2 across = Float2(-(b.y - a.y), b.x - a.x) * (1 / len);
        const float top =
            std::max({ground(b), ground(b + across * 0.82f * half), ground(b - across * 0.82f * half)});
        const float tone = hash01f(static_cast<std::int64_t>(i) + 1, seg_.id, 77);
        const Mat4 turn = ModelMath::rotationY(ModelMath::atan2(across.x, across.y));
        const Float3 saved = rb_.color;
        if (timber) {
            rb_.color = Float3(117, 87, 58) / Float3(255, 255, 255) * (tone * 0.14f + 0.92f);
            rb_.with(Mat4::translation({b.x, top + 0.024f, b.y}) * turn, [&] {
                rb_.box({0, 0, 0}, {0.035f, 0.024f, 1.64f * half}, 0.006f);
                for (const float side : {1.0f, -1.0f})
                    rb_.withColor(Float3(94, 69, 48) / Float3(255, 255, 255), [&] {
                        rb_.cylinder({0.03f, -0.022f, side * 0.86f * half}, 0.008f, 0.062f, 4);
                    });
            });
        } else {
            rb_.color = Float3(159, 153, 140) / Float3(255, 255, 255) * (tone * 0.12f + 0.92f);
            rb_.with(Mat4::translation({b.x, top + seg_.lift + 0.006f, b.y}) * turn, [&] {
                rb_.box({0, 0, 0}, {0.07f, 0.022f, 2 * half}, 0.008f);
            });
        }
        rb_.color = saved;
        run = 0;
    }
}

} // namespace om
