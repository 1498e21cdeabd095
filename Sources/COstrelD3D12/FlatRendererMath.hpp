// The flat renderer's arithmetic, kept apart from Direct3D so that it is checked on every platform:
// shadow-map edges, scene-target sizes, row pitches, the placement of blocks in the per-frame buffer,
// ribbon vertex counts, the sync-interval clamp and the texts of failed calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace om::FlatRendererMath {

// The per-frame buffer: the frame constants at byte 0, the frame's blocks from byte 512 in 256-byte steps.
inline constexpr std::uint64_t sceneBufferBytes = 48ull << 20;
inline constexpr std::uint64_t firstBlockOffset = 512;
inline constexpr std::uint64_t blockAlignment = 256;
inline constexpr std::uint32_t constantFloats = 80;
inline constexpr std::uint32_t instanceBytes = 96;
inline constexpr std::uint32_t lineVertexBytes = 32;
inline constexpr std::uint32_t billboardBytes = 48;
inline constexpr std::uint32_t quadBytes = 48;

// Result codes of the flat interface.
inline constexpr std::int32_t resultOk = 0;
inline constexpr std::int32_t invalidArgument = static_cast<std::int32_t>(0x80070057u);
inline constexpr std::int32_t outOfMemory = static_cast<std::int32_t>(0x8007000Eu);
inline constexpr std::int32_t failure = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t unsupported = static_cast<std::int32_t>(0x887A0004u);

// Software adapters ("Microsoft Basic Render …", "WARP") never get a 4096 shadow map.
bool isSoftwareAdapter(std::string_view adapterName);
// The supported edge for a request: 512, 1024, 2048 or 4096 (2048 on a software adapter).
std::uint32_t shadowEdge(std::uint32_t request, bool softwareAdapter);
// The render scale as the renderer keeps it: 0.5 to 1.
float clampRenderScale(float scale);

struct TargetSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(TargetSize, TargetSize) = default;
};
// The scene targets at a render scale (0 or less counts as 1): each side rounded, at least 1.
TargetSize sceneTargetSize(std::uint32_t width, std::uint32_t height, float renderScale);

// Bytes per row of a buffer-to-texture copy: the row rounded up to a multiple of 256.
std::uint32_t rowPitch(std::uint32_t bytesPerRow);

// Places a block of `bytes` at the cursor: the offset where it goes, the cursor moved on by the block
// rounded up to 256; none when the block would end beyond the buffer, and `dropped` counts it.
std::optional<std::uint64_t> placeBlock(std::uint64_t& cursor, std::uint64_t bytes, std::uint32_t& dropped);

// Ribbons are a triangle list: the vertex count rounded down to a multiple of 3.
constexpr std::uint32_t ribbonVertices(std::uint32_t vertices) { return vertices - vertices % 3; }

// A present's sync interval: negative counts as 0, above 4 as 4.
constexpr std::uint32_t syncInterval(std::int32_t vsync) {
    return vsync < 0 ? 0u : vsync > 4 ? 4u : static_cast<std::uint32_t>(vsync);
}

// "<label> failed (HRESULT 0x8007000E)".
std::string failedText(std::string_view label, std::int32_t result);
// Copies the text into a buffer of `capacity` bytes, cut to fit, always terminated; nothing for none.
void copyText(std::string_view text, char* buffer, std::size_t capacity);

} // namespace om::FlatRendererMath
