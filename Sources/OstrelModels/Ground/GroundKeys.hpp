// GroundKeys: the change keys of the ground and road meshes as the scene asks them every frame. The texts
// are written into buffers kept here, and each rival's part of the road key (the segments of it the local
// realm has seen) is kept until that rival's road topology changes or the local explored count passes a
// multiple of 24, so that a frame that changes nothing allocates nothing.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace om {

class GroundKeys {
  public:
    // The key of the ground mesh (RealmGround::terrainKey).
    const std::string& terrainKey(const Simulation& sim);
    // The key of the road meshes (RealmGround::roadKey); theirs() then holds the foreign segments it was
    // made from: those of the realm's rivals.
    const std::string& roadKey(const Simulation& sim);
    // The same with the segments of the given other realms: those a scene draws beside the local realm (a
    // seat of a shared match other than the world's has no rivals of its own, yet sees the others' roads).
    const std::string& roadKey(const Simulation& sim, std::span<const Simulation* const> others);
    std::span<const RoadSegment> theirs() const { return theirs_; }

  private:
    // One rival's part of the road key, kept while what it was worked out from stands.
    struct RivalPart {
        const Simulation* realm = nullptr;
        std::int64_t topologyVersion = -1;
        std::int64_t exploredStep = -1;
        std::size_t exploredSize = 0;
        std::vector<RoadSegment> kept;
        std::string text;
    };

    // Brings the part of rival r up to date; true when it was worked out again.
    bool refresh(RivalPart& part, const Simulation& local, const Simulation& r);

    std::string terrainText_;
    std::string roadText_;
    std::vector<RivalPart> rivals_;
    std::vector<RoadSegment> theirs_;
    std::vector<const Simulation*> others_; // the rivals, for roadKey(sim)
};

} // namespace om
