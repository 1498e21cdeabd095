// The footprint a realm shows in the others' foreign masks.
#include "OstrelCore/Rival/Frontier/ForeignFootprint.hpp"

#include "OstrelCore/Simulation/WorldState.hpp"

#include <atomic>

namespace om {
namespace {

// Stamps are unique across every realm in the process, so a mask can tell one footprint from another.
std::int64_t nextStamp() {
    static std::atomic<std::int64_t> last{0};
    return ++last;
}

} // namespace

const std::vector<std::uint8_t>& ForeignFootprint::of(const WorldState& s) {
    const std::int64_t topology = s.topologyVersion;
    const std::int64_t walls = s.wallVersion.value_or(0);
    if (stamp_ != 0 && topology == topology_ && walls == walls_) return bits_;
    topology_ = topology;
    walls_ = walls;
    const std::size_t n = s.owned.size();
    bool changed = stamp_ == 0;
    if (s.buildingAt.size() != n) {
        changed = changed || !bits_.empty();
        bits_.clear();
    } else {
        changed = changed || bits_.size() != n;
        bits_.resize(n);
        const std::vector<std::uint8_t>* built = s.walls && s.walls->size() == n ? &*s.walls : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t bits = s.owned[i] ? 1 : 0;
            if (s.buildingAt[i] != 0 || (built && ((*built)[i] & 0x10) != 0)) bits |= 2;
            changed = changed || bits_[i] != bits;
            bits_[i] = bits;
        }
    }
    if (changed) stamp_ = nextStamp();
    return bits_;
}

} // namespace om
