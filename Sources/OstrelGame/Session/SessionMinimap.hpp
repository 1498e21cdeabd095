// SessionMinimap: the minimap's picture, one pixel per tile showing explored land by terrain, plants and
// fields, own and foreign land, roads and flags of every realm, walls and the borders, painted at most
// every 40 ticks; and the jump of the camera to a point of the minimap disc. Main thread only.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class GameSession;
class Simulation;

class SessionMinimap {
  public:
    explicit SessionMinimap(GameSession& session) : session_(session) {}

    // The session's realm and its neighbours, painted again when the picture is older than 40 ticks.
    const std::vector<std::uint32_t>& image();
    static std::vector<std::uint32_t> paint(const Simulation& sim,
                                            const std::vector<const Simulation*>& others);
    static void paint(const Simulation& sim, const std::vector<const Simulation*>& others,
                      std::vector<std::uint32_t>& into);
    // Moves the camera to the place under a point of the minimap disc the last frame painted.
    void jump(Float2 point);
    // Whether a point lies on the minimap disc the last frame painted.
    bool onDisc(Float2 point) const;
    // A press on the large map's dimmed screen: one on the disc moves the camera to that place, as on the
    // small map; the large map closes either way.
    void pressLarge();

  private:
    struct Cache {
        std::int64_t tick = 0;
        std::vector<std::uint32_t> pixels;
    };
    GameSession& session_;
    std::optional<Cache> cache_;
};

} // namespace om
