// The rasterizer against a plain fill written straight from its rules, one row and one pixel at a time
// with no bands, strips, SIMD or early stops: random overlapping triangles in clip space, on surfaces
// whose sides are no multiple of four, must give the same bytes and the same count at every thread count.
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace om {
namespace {

struct Corner {
    float x, y, z; // clip space, w = 1
    Float3 color;
};

float unit(std::uint64_t& state) { // 0 … 1, from a SplitMix64 stream
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1 << 24);
}

std::uint32_t toByte(float v) {
    if (v >= 255) return 255;
    if (!(v > 0)) return 0;
    return static_cast<std::uint32_t>(v + 0.5f);
}

// Fills one triangle by the rules: screen positions, the area test, the pixel box, weights at each row's
// first pixel centre advanced by their x step (in screen coordinates for coverage, from vertex 0 for
// depth and colour), the strict depth test and the colours.
std::int64_t referenceFill(const Corner (&v)[3], std::int64_t width, std::int64_t height,
                           std::vector<std::uint32_t>& pixels, std::vector<float>& depth) {
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    float x[3], y[3], z[3], r[3], g[3], b[3];
    for (int i = 0; i < 3; ++i) {
        const float inv = 1 / 1.0f;
        x[i] = ((v[i].x * inv) * 0.5f + 0.5f) * W;
        y[i] = (0.5f - (v[i].y * inv) * 0.5f) * H;
        z[i] = v[i].z * inv;
        const Float3 lit = v[i].color * (1.0f + 0.42f); // sun straight above the normal, day ambient
        r[i] = 255 * lit.x, g[i] = 255 * lit.y, b[i] = 255 * lit.z;
    }
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (!std::isfinite(area) || std::fabs(area) <= 0.000001f) return 0;
    const float xmin = std::max(std::floor(std::min({x[0], x[1], x[2]})), 0.0f);
    const float xmax = std::min(std::ceil(std::max({x[0], x[1], x[2]})), W - 1);
    const float ymin = std::max(std::floor(std::min({y[0], y[1], y[2]})), 0.0f);
    const float ymax = std::min(std::ceil(std::max({y[0], y[1], y[2]})), H - 1);
    const float a[3] = {y[1] - y[2], y[2] - y[0], y[0] - y[1]};
    const float bb[3] = {x[2] - x[1], x[0] - x[2], x[1] - x[0]};
    const float c[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    std::int64_t written = 0;
    for (float row = ymin; row <= ymax; ++row) {
        float w[3], u[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            w[i] = ((a[i] * (xmin + 0.5f) + bb[i] * (row + 0.5f)) + c[i]) / area;
        for (int i = 1; i < 3; ++i)
            u[i] = (a[i] * ((xmin + 0.5f) - x[0]) + bb[i] * ((row + 0.5f) - y[0])) / area;
        const auto at0 = [&](const float(&v)[3]) {
            return (v[0] + u[1] * (v[1] - v[0])) + u[2] * (v[2] - v[0]);
        };
        for (float col = xmin; col <= xmax; ++col) {
            const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(col);
            const float d = at0(z);
            if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0 && d >= 0 && d <= 1 && d < depth[at]) {
                depth[at] = d;
                pixels[at] = 0xFF000000u | toByte(at0(r)) << 16 | toByte(at0(g)) << 8 | toByte(at0(b));
                ++written;
            }
            for (int i = 0; i < 3; ++i)
                w[i] += a[i] / area;
            u[1] += a[1] / area;
            u[2] += a[2] / area;
        }
    }
    return written;
}

TEST(RasterReference, RandomTrianglesMatchThePlainFill) {
    for (const auto& [width, height, count] : {std::tuple{37, 23, 60}, {130, 67, 400}, {203, 117, 300}}) {
        std::uint64_t seed = static_cast<std::uint64_t>(width * height);
        std::vector<Corner> corners;
        MeshData mesh;
        for (int t = 0; t < count; ++t) {
            // Mostly small triangles near a random centre, some spanning the view and beyond it.
            const float spread = t % 5 == 0 ? 1.6f : 0.25f * unit(seed);
            const float cx = 2.4f * unit(seed) - 1.2f, cy = 2.4f * unit(seed) - 1.2f;
            for (int k = 0; k < 3; ++k) {
                const Float3 p(cx + spread * (2 * unit(seed) - 1), cy + spread * (2 * unit(seed) - 1),
                               0.05f + 0.9f * unit(seed));
                const Float3 color(1.2f * unit(seed), unit(seed), 0.8f * unit(seed));
                corners.push_back({p.x, p.y, p.z, color});
                mesh.vertices.push_back(test::vertex(p, {0, 1, 0}, color));
                mesh.indices.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
            }
        }
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(width * height), 0xFF203040u);
        std::vector<float> depth(expected.size(), 1.0f);
        std::int64_t expectedCount = 0;
        for (std::size_t t = 0; t < corners.size(); t += 3)
            expectedCount +=
                referenceFill({corners[t], corners[t + 1], corners[t + 2]}, width, height, expected, depth);

        RenderFrame frame;
        frame.params.sunDir = {0, 1, 0, 1};
        frame.batches.push_back(
            {MeshHandle{1}, RenderPass::opaque, {DrawInstance{Mat4::identity(), {}, {}}}});
        for (const int threads : {1, 2, 3, 8}) {
            SoftRasterizer raster(threads);
            HostSurface surface(width, height);
            const std::int64_t n = raster.draw(
                frame, surface, [&](MeshHandle) { return &mesh; }, 0xFF203040u);
            EXPECT_EQ(n, expectedCount) << width << " × " << height << ", " << threads << " threads";
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), surface.pixels().begin()))
                << width << " × " << height << ", " << threads << " threads";
            EXPECT_TRUE(std::equal(depth.begin(), depth.end(), raster.depth().begin()))
                << width << " × " << height << ", " << threads << " threads";
        }
        EXPECT_GT(expectedCount, count) << width << " × " << height;
    }
}

} // namespace
} // namespace om
