// SceneDoors: the door leaves of the full-detail path, which swing open while settlers walk through them
// and close shortly after. Keeps each door's opening from frame to frame, by door key.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelGame/Scene/DetailModels.hpp"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace om {

class Simulation;

class SceneDoors final {
  public:
    struct State {
        float open = 0;
        float holdUntil = 0;
    };
    // The buildings the moving settlers are entering or leaving, with their positions.
    struct Traffic {
        struct Entry {
            std::int64_t building = 0;
            std::int64_t worker = 0;
            Vec2 pos;
        };
        std::vector<Entry> entries; // by building id, each building's in worker id order
        std::span<const Entry> of(std::int64_t building) const;
    };
    static void traffic(const Simulation& sim, Traffic& out);

    // Opens and closes the doors of one building (door key + index) and adds its leaves, under the leaf
    // keys given (worked out from the spots when none are).
    void animate(InstanceGroups& groups, std::span<const DoorSpot> spots, std::int64_t key, Float3 base,
                 float yaw, std::span<const Traffic::Entry> traffic, float time, double dt, float highlight,
                 std::span<const std::string> leafKeys = {});

    // Each door's state by door key; a door never opened has none.
    const std::map<std::int64_t, State>& states() const { return states_; }
    std::map<std::int64_t, State>& states() { return states_; }
    // Forgets every door once more are kept than `limit`.
    void prune(std::size_t limit) {
        if (states_.size() > limit) states_.clear();
    }
    void clear() { states_.clear(); }

  private:
    std::map<std::int64_t, State> states_;
};

} // namespace om
