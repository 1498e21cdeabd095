// Names of the renderer kinds and modes, and the messages of the renderer error.
#include "OstrelPlatform/Render/RenderBackend.hpp"

namespace om {

namespace {
constexpr std::array<std::string_view, 4> kindNames{"metal", "direct3D12", "vulkan", "null"};
constexpr std::array<std::string_view, 3> modeNames{"device", "hostClear", "headless"};

std::string describe(const RenderBackendError::Case& c) {
    struct Describe {
        std::string operator()(const RenderBackendError::NotImplemented& e) const {
            return std::string(rawValue(e.kind)) + " renderer is not implemented yet";
        }
        std::string operator()(const RenderBackendError::Unavailable& e) const {
            return "renderer unavailable: " + e.reason;
        }
        std::string operator()(const RenderBackendError::UnknownMesh& e) const {
            return "unknown mesh #" + std::to_string(e.mesh.id);
        }
        std::string operator()(const RenderBackendError::InvalidMesh& e) const {
            return "invalid mesh: " + e.reason;
        }
    };
    return std::visit(Describe{}, c);
}
} // namespace

std::string_view rawValue(RenderBackendKind kind) { return kindNames[static_cast<std::size_t>(kind)]; }

std::optional<RenderBackendKind> renderBackendKindFromRaw(std::string_view raw) {
    for (const RenderBackendKind kind : allRenderBackendKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

std::string_view rawValue(RenderBackendMode mode) { return modeNames[static_cast<std::size_t>(mode)]; }

RenderBackendError::RenderBackendError(Case c) : value_(std::move(c)), description_(describe(value_)) {}

} // namespace om
