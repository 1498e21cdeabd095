// SceneRoads: the simple path's road mesh of the local realm and of the roads it has seen of the other
// realms drawn in full (waterways left out), with the networks' signature it was built at.
#pragma once

#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace om {

class Simulation;

class SceneRoads final {
  public:
    static constexpr std::uint64_t noSignature = 0xFFFFFFFFFFFFFFFFull;

    // Rebuilds and uploads the mesh as "roads" when the networks' signature changed. A renderer error
    // leaves the new signature stored and no mesh.
    void sync(RenderBackend& renderer, const Simulation& sim, std::span<const Simulation* const> realms);
    // Releases the mesh, which stays recorded until forgotten.
    void release(RenderBackend& renderer) const {
        if (mesh_) renderer.releaseMesh(*mesh_);
    }
    // Forgets the mesh and the signature.
    void forget() {
        mesh_.reset();
        signature_ = noSignature;
    }
    std::optional<MeshHandle> mesh() const { return mesh_; }
    std::uint64_t signature() const { return signature_; }

  private:
    std::optional<MeshHandle> mesh_;
    std::uint64_t signature_ = noSignature;
};

} // namespace om
