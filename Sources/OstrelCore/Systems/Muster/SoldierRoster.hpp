// SoldierRoster: the index of the realm's soldier workers, as a whole and by barracks, kept beside the
// world state so that soldier queries cost the soldiers and not every worker of the realm.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace om {

struct WorldState;

// Workers enter the roster when they first appear in the worker store with a soldier's job or a soldier
// kind's profession (neither is ever given to a worker later, and a soldier's barracks never changes);
// every read takes in the workers added since the last one and drops those that are gone or no longer
// soldiers, so a read always sees every earlier write.
class SoldierRoster {
  public:
    // The ids, ascending, of the workers whose job is soldier of any barracks or whose profession is a
    // soldier kind.
    const std::vector<std::int64_t>& everyone(const WorldState& state);
    // The ids, ascending, of the workers whose job is soldier of the barracks.
    const std::vector<std::int64_t>& of(const WorldState& state, std::int64_t barracks);

  private:
    void takeInNew(const WorldState& state);

    std::vector<std::int64_t> all_;
    std::map<std::int64_t, std::vector<std::int64_t>> byBarracks_;
    std::int64_t scannedTo_ = 1; // the first worker id not yet looked at
};

} // namespace om
