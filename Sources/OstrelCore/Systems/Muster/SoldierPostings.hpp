// SoldierPostings: the index of who serves where (tower → crew, hold → crew, lodge → posted,
// keep → garrison), kept beside the world state so that these questions cost the crew, not the realm.
#pragma once

#include "OstrelCore/Systems/Muster/SoldierState.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace om {

struct WorldState;

// Every answer equals a scan of the realm's soldiers (`Simulation::soldierIDs`) in ascending id: a worker's
// posts are taken in when he first appears in the store and again whenever `note` is told of a write that
// sets one; a read drops the ids that are gone or serve elsewhere now, so clearing a post needs no notice.
class SoldierPostings {
  public:
    // The workers whose soldier state has `tower`, `holds`, `lodge` or `keep` equal to the key,
    // ascending. A reference valid until the next read or note.
    const std::vector<std::int64_t>& tower(const WorldState& state, std::int64_t tower);
    const std::vector<std::int64_t>& hold(const WorldState& state, const TowerHold& hold);
    const std::vector<std::int64_t>& lodge(const WorldState& state, std::int64_t lodge);
    const std::vector<std::int64_t>& keep(const WorldState& state, std::int64_t keep);
    // Takes in the worker's posts after a write that set one of them.
    void note(const WorldState& state, std::int64_t worker);

  private:
    void takeInNew(const WorldState& state);
    void enter(std::int64_t worker, const SoldierState& soldier);

    std::map<std::int64_t, std::vector<std::int64_t>> towers_;
    std::map<TowerHold, std::vector<std::int64_t>> holds_;
    std::map<std::int64_t, std::vector<std::int64_t>> lodges_;
    std::map<std::int64_t, std::vector<std::int64_t>> keeps_;
    std::int64_t scannedTo_ = 1; // the first worker id not yet looked at
};

} // namespace om
