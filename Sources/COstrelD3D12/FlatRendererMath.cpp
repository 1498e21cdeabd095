// The flat renderer's arithmetic.
#include "COstrelD3D12/FlatRendererMath.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace om::FlatRendererMath {

bool isSoftwareAdapter(std::string_view adapterName) {
    return adapterName.find("Microsoft Basic Render") != std::string_view::npos ||
           adapterName.find("WARP") != std::string_view::npos;
}

std::uint32_t shadowEdge(std::uint32_t request, bool softwareAdapter) {
    std::uint32_t edge = 512;
    if (request > 2048)
        edge = 4096;
    else if (request > 1024)
        edge = 2048;
    else if (request > 512)
        edge = 1024;
    if (softwareAdapter && edge == 4096) edge = 2048;
    return edge;
}

float clampRenderScale(float scale) {
    if (!(scale >= 0.5f)) return 0.5f; // NaN too
    return scale > 1.0f ? 1.0f : scale;
}

TargetSize sceneTargetSize(std::uint32_t width, std::uint32_t height, float renderScale) {
    const float s = renderScale > 0 ? renderScale : 1.0f;
    const auto side = [s](std::uint32_t n) {
        const auto scaled = static_cast<std::uint32_t>(static_cast<float>(n) * s + 0.5f);
        return scaled == 0 ? 1u : scaled;
    };
    return {side(width), side(height)};
}

std::uint32_t rowPitch(std::uint32_t bytesPerRow) { return (bytesPerRow + 255u) & ~255u; }

std::optional<std::uint64_t> placeBlock(std::uint64_t& cursor, std::uint64_t bytes, std::uint32_t& dropped) {
    if (bytes > sceneBufferBytes || cursor > sceneBufferBytes - bytes) {
        ++dropped;
        return std::nullopt;
    }
    const std::uint64_t offset = cursor;
    cursor += (bytes + blockAlignment - 1) / blockAlignment * blockAlignment;
    return offset;
}

std::string failedText(std::string_view label, std::int32_t result) {
    char code[32];
    std::snprintf(code, sizeof code, "0x%08lX",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(result)));
    return std::string(label) + " failed (HRESULT " + code + ")";
}

void copyText(std::string_view text, char* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0) return;
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace om::FlatRendererMath
