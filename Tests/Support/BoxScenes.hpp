// Render scenes for the rasterizer's tests and benchmarks: a lit box mesh, a camera, a field of boxes
// and a frame hash.
#pragma once

#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace om::test {

// One flat-shaded vertex.
inline RenderVertex vertex(Float3 p, Float3 n, Float3 color, Float4 params = {1, 0, 0, 0}) {
    return {p, n, Float4(color, 1), params};
}

// A unit cube centred on the origin: 24 vertices with face normals, 36 indices, a colour per face.
inline MeshData boxMesh(Float4 params = {1, 0, 0, 0}) {
    const Float3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Float3 colours[6] = {{0.8f, 0.3f, 0.2f}, {0.2f, 0.7f, 0.3f}, {0.9f, 0.9f, 0.8f},
                               {0.3f, 0.3f, 0.3f}, {0.2f, 0.4f, 0.9f}, {0.7f, 0.6f, 0.1f}};
    MeshData mesh;
    for (int f = 0; f < 6; ++f) {
        const Float3 n = normals[f];
        // Two axes across the face.
        const Float3 u = n.x != 0 ? Float3(0, 1, 0) : Float3(1, 0, 0);
        const Float3 v = OMath::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            mesh.vertices.push_back(vertex((n + u * a + v * b) * 0.5f, n, colours[f], params));
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(base + i);
    }
    return mesh;
}

inline DrawInstance placed(Float3 at, Float3 size, Float4 tint = {1, 1, 1, 0}) {
    return {Mat4::translation(at) * Mat4::scale(size), tint, {}};
}

// A daylight frame looking at the origin from eye, with a perspective of 0.9 rad.
inline RenderFrame cameraFrame(std::int64_t width, std::int64_t height, Float3 eye,
                               Float3 target = {0, 0, 0}) {
    RenderFrame frame;
    frame.viewportWidth = width;
    frame.viewportHeight = height;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    frame.params.view = Mat4::lookAt(eye, target, {0, 1, 0});
    frame.params.viewProj = Mat4::perspective(0.9f, aspect, 0.5f, 400) * frame.params.view;
    frame.params.cameraPos = Float4(eye, 1);
    frame.params.sunDir = {0.4f, 1, 0.3f, 1.1f};
    frame.params.sunColor = {1, 0.95f, 0.9f, 1};
    frame.params.fogColor = {0.6f, 0.7f, 0.8f, 0.004f};
    return frame;
}

// FNV-1a over the pixels' bytes, little-endian.
inline std::uint64_t frameHash(std::span<const std::uint32_t> pixels) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::uint32_t p : pixels)
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (p >> shift) & 0xffu;
            h *= 0x100000001b3ULL;
        }
    return h;
}

} // namespace om::test

namespace om::test {

// A wall of `count` small turned boxes in three layers filling a width × height view, drawn from the
// farthest layer to the nearest so that nearer boxes overwrite: the rasterizer's busy frame.
inline RenderFrame boxWallFrame(MeshHandle box, std::int64_t count, std::int64_t width, std::int64_t height) {
    RenderFrame frame = cameraFrame(width, height, {0, 0, 30});
    frame.params.fogColor.w = 0.01f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 turn = Mat4::rotationY(0.6f) * Mat4::rotationX(0.45f);
    DrawBatch batch{box, RenderPass::opaque, {}};
    batch.instances.reserve(static_cast<std::size_t>(count));
    constexpr int layers = 3;
    for (int layer = 0; layer < layers; ++layer) {
        const std::int64_t n = count / layers + (layer < count % layers ? 1 : 0);
        const auto cols = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n) * aspect)));
        const std::int64_t rows = (n + cols - 1) / cols;
        const float depth = -4.0f * static_cast<float>(layers - 1 - layer);
        const float halfH = (30 - depth) * 0.4831f, halfW = halfH * aspect; // tan(0.45)
        const float cellW = 2 * halfW / static_cast<float>(cols),
                    cellH = 2 * halfH / static_cast<float>(rows);
        const float size = 0.8f * std::min(cellW, cellH);
        for (std::int64_t i = 0; i < n; ++i) {
            const float x = -halfW + cellW * (static_cast<float>(i % cols) + 0.5f);
            const float y = -halfH + cellH * (static_cast<float>(i / cols) + 0.5f);
            const Float4 tint(0.5f + 0.5f * static_cast<float>(i % 7) / 7, 0.8f, 0.6f,
                              static_cast<float>(i & 1));
            batch.instances.push_back(
                {Mat4::translation({x, y, depth}) * turn * Mat4::scale({size, size, size}), tint, {}});
        }
    }
    frame.batches.push_back(std::move(batch));
    return frame;
}

} // namespace om::test
