// RouteReader: route questions asked by a reader of the match (the inspector, the interface), answered
// from the tree the realm already holds or else worked out in the reader's own scratch, so that asking
// never changes what the realm's later ticks compute.
#pragma once

#include "OstrelCore/Pathfinding/RoadRouter.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Simulation;

class RouteReader {
  public:
    // The tree toward flag `dest`: the realm's own when it holds a fresh one, else this reader's. The
    // reference stays valid until the next question.
    const RoadRouter::Tree& tree(const Simulation& sim, std::int64_t dest, bool walking);
    // The same answers as the realm's router gives: the cost, +infinity when unreachable ...
    double distance(const Simulation& sim, std::int64_t from, std::int64_t to, bool walking);
    // ... the first segment of the goods route, none at the destination or without a route ...
    std::optional<std::int64_t> nextSegment(const Simulation& sim, std::int64_t from, std::int64_t to);
    // ... and the flags from `from` to `to` inclusive, none without a route.
    std::optional<std::vector<std::int64_t>> nodePath(const Simulation& sim, std::int64_t from,
                                                      std::int64_t to, bool walking);

  private:
    // A reader of several realms (the seats of one match) keeps a scratch router for each, as a
    // router's trees are keyed by its realm's versions, which another realm shares; one router for all
    // would work every tree out afresh at each change of realm.
    struct Scratch {
        std::uint64_t realm = 0; // the serial of the realm the router's trees belong to
        RoadRouter router;
    };
    static constexpr std::size_t keptRealms = 8; // past this many, the scratch starts afresh
    RoadRouter& scratch(const Simulation& sim);

    std::vector<Scratch> scratch_;
};

} // namespace om
