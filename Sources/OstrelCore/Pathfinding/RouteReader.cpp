// Route questions of readers: the realm's held tree read in place, or a tree of the reader's own.
#include "OstrelCore/Pathfinding/RouteReader.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

const RoadRouter::Tree& RouteReader::tree(const Simulation& sim, std::int64_t dest, bool walking) {
    if (const RoadRouter::Tree* held = sim.caches.router.held(dest, sim.state, walking)) return *held;
    return scratch(sim).tree(dest, sim.state, walking);
}

RoadRouter& RouteReader::scratch(const Simulation& sim) {
    for (Scratch& kept : scratch_)
        if (kept.realm == sim.serial()) return kept.router;
    if (scratch_.size() == keptRealms) scratch_.clear();
    return scratch_.emplace_back(Scratch{sim.serial(), RoadRouter{}}).router;
}

double RouteReader::distance(const Simulation& sim, std::int64_t from, std::int64_t to, bool walking) {
    const RoadRouter::Tree& t = tree(sim, to, walking);
    return t.holds(from) ? t.dist[static_cast<std::size_t>(from)] : RoadRouter::infinity;
}

std::optional<std::int64_t> RouteReader::nextSegment(const Simulation& sim, std::int64_t from,
                                                     std::int64_t to) {
    if (from == to) return std::nullopt;
    const RoadRouter::Tree& t = tree(sim, to, false);
    if (!t.holds(from) || t.next[static_cast<std::size_t>(from)] == 0) return std::nullopt;
    return t.next[static_cast<std::size_t>(from)];
}

std::optional<std::vector<std::int64_t>> RouteReader::nodePath(const Simulation& sim, std::int64_t from,
                                                               std::int64_t to, bool walking) {
    if (from == to) return std::vector<std::int64_t>{from};
    return RoadRouter::pathAlong(tree(sim, to, walking), from, to, sim.state);
}

} // namespace om
