// BringUpScene: the small test scene of --bring-up: a green ground quad and brown boxes for the
// buildings and blue ones for the settlers of a generated 64 × 64 world, under a sun and fog that run
// through a day every 20 seconds of frame time.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <memory>

namespace om {

class BringUpScene {
  public:
    explicit BringUpScene(std::uint64_t seed);

    struct Fog {
        Float3 color;
        float night = 0; // 0 by day, 1 at night
    };

    // Uploads the ground and the box; an upload error goes on at once.
    void upload(RenderBackend& backend);
    void release(RenderBackend& backend);
    // Steps the world `ticks` times (0 keeps it frozen).
    void step(std::int64_t ticks);
    // The frame at `time` seconds for a drawable size; its storage is kept for the next frame.
    const RenderFrame& frame(double time, std::int64_t width, std::int64_t height);

    const Simulation& sim() const { return *sim_; }
    MeshHandle ground() const { return ground_; }
    MeshHandle box() const { return box_; }
    float dayLength() const { return dayLength_; }

    // The fog colour and the night amount at `time` in a day of `dayLength` seconds.
    static Fog fog(double time, float dayLength);
    static MeshData quad(float width, float depth, Float4 color);
    // A unit box standing on the ground: −0.5 … 0.5 in x and z, 0 … 1 in y.
    static MeshData box(Float4 color);

  private:
    std::unique_ptr<Simulation> sim_;
    MeshHandle ground_;
    MeshHandle box_;
    float dayLength_ = 20;
    RenderFrame frame_;
};

} // namespace om
