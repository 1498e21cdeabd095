// A renderer that only records: which meshes it handed out and how often each was released; it can be
// told to refuse the n-th mesh.
#pragma once

#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace om::testing {

class RecordingBackend final : public RenderBackend {
  public:
    const RenderBackendInfo& info() const override { return info_; }
    MeshHandle makeMesh(MeshData data, std::string_view name) override {
        ++calls;
        if (refuseCall && calls == *refuseCall) throw RenderBackendError::invalidMesh("refused");
        const MeshHandle h{++next_};
        names[h.id] = std::string(name);
        triangles[h.id] = static_cast<std::int64_t>(data.indices.size() / 3);
        return h;
    }
    void releaseMesh(MeshHandle mesh) override { ++released[mesh.id]; }
    RenderStats render(const RenderFrame& frame) override {
        return countFrame(frame, [&](MeshHandle h) -> std::optional<std::int64_t> {
            const auto it = triangles.find(h.id);
            if (it == triangles.end()) return std::nullopt;
            return it->second;
        });
    }

    // Every handed-out mesh released exactly once, and nothing else released.
    bool everyMeshReleasedOnce() const {
        if (released.size() != names.size()) return false;
        for (const auto& [id, n] : released)
            if (n != 1 || !names.contains(id)) return false;
        return true;
    }
    std::int64_t live() const {
        std::int64_t n = 0;
        for (const auto& [id, name] : names)
            if (!released.contains(id)) ++n;
        return n;
    }

    std::int64_t calls = 0;
    std::optional<std::int64_t> refuseCall;
    std::map<std::int64_t, std::string> names;
    std::map<std::int64_t, std::int64_t> triangles;
    std::map<std::int64_t, int> released;

  private:
    RenderBackendInfo info_;
    std::int64_t next_ = 0;
};

} // namespace om::testing
