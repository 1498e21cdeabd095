// RoadRouter: cached shortest-path trees over a realm's flag graph, one per destination flag and
// kind (goods or walkers), answering route costs, first hops and flag paths. A tree is worked out from
// the road layout and the realm's noted road costs only, so that a cached tree, a fresh one and one
// worked out after loading are the same tree.
#pragma once

#include "OstrelCore/Pathfinding/MinHeap.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace om {

class Simulation;
struct RoadSegment;
struct RouteCosts;
struct WorldState;

class RoadRouter {
  public:
    // The road costs are noted every this many ticks (and at every layout change); a tree is reused
    // while the layout and the noted costs it was worked out from stand.
    static constexpr std::int64_t refreshTicks = 40;
    static constexpr double infinity = std::numeric_limits<double>::infinity();

    // One tree toward one destination flag: per flag id the cost to the destination and the first
    // segment to take (0 for none); entry 0 belongs to no flag.
    struct Tree {
        std::vector<double> dist;
        std::vector<std::int32_t> next;
        std::int64_t topology = 0;
        std::int64_t tick = 0; // the tick the road costs it was worked out from were noted at

        // Whether a flag id is an index of the tree (1 … number of node slots when built).
        bool holds(std::int64_t flag) const {
            return flag >= 1 && flag < static_cast<std::int64_t>(dist.size());
        }

      private:
        friend class RoadRouter;
        bool kept = false;         // stored in the cache and fit for reuse
        std::int64_t costs = 0;    // the serial of the noted road costs it was worked out from
        std::int64_t hall = 0;     // the flag of the hall carriers set out from when it was worked out
        std::size_t nodeSlots = 0; // the stores' sizes it was worked out for
        std::size_t segmentSlots = 0;
        // A cached tree is worked out only as far as its questions need: the search stops once the
        // flag asked about is settled and goes on from where it stopped at the next question, so that
        // its answers are those of the whole search.
        bool complete = false;
        MinHeap open;                      // the search's heap where it stopped
        std::vector<std::uint8_t> settled; // by flag id: taken from the heap, its cost and road final
        // By step of its kind's list: the far flag's cost as the search found it when it stepped over
        // there, before comparing; read only while `seenFits` says the list's layout is the one the
        // search stepped over.
        std::vector<double> seen;
        bool seenFits = false;
    };

    RoadRouter() = default;
    RoadRouter(const RoadRouter&) = delete;
    RoadRouter& operator=(const RoadRouter&) = delete;
    RoadRouter(RoadRouter&&) noexcept = default;
    RoadRouter& operator=(RoadRouter&&) noexcept = default;

    // The tree toward flag `dest` for walkers or for goods, cached or fresh: a function of the road
    // layout and the realm's noted road costs alone, whenever it is worked out. The reference stays
    // valid until the road graph or the noted costs change and another question is asked.
    const Tree& tree(std::int64_t dest, const Simulation& sim, bool walking);
    // The cost from one flag to another; +infinity when unreachable.
    double distance(std::int64_t from, std::int64_t to, const Simulation& sim, bool walking);
    // The first segment on the goods route between two flags; none when they are the same flag or
    // no route exists.
    std::optional<std::int64_t> nextSegment(std::int64_t from, std::int64_t to, const Simulation& sim);
    // The segments a good leaving `from` for `to` travels, hop by hop as `nextSegment` answers at each
    // flag, in order; up to where the route breaks off, and never more hops than the realm has roads.
    std::vector<std::int64_t> goodsRoute(std::int64_t from, std::int64_t to, const Simulation& sim);
    // The flag ids from `from` to `to` inclusive; none when no route exists.
    std::optional<std::vector<std::int64_t>> nodePath(std::int64_t from, std::int64_t to,
                                                      const Simulation& sim, bool walking);
    // The cost of sending a good lying at `from` over `segment` toward `to`, the segment's own cost as
    // it stands now; with `queued` the good is already counted among the segment's waiting goods. None
    // when the hop is not possible.
    std::optional<double> hopCost(std::int64_t segment, std::int64_t from, std::int64_t to,
                                  const Simulation& sim, bool queued);

    // For each flag of `dests`, whether a route leads to it from `from` (what std::isfinite of
    // distance(from, dest) answers), written to `reach` in the same order; no tree is worked out.
    void reachable(std::int64_t from, const std::vector<std::int64_t>& dests, const Simulation& sim,
                   bool walking, std::vector<std::uint8_t>& reach);

    // The same questions on a bare world state.
    const Tree& tree(std::int64_t dest, const WorldState& state, bool walking);
    double distance(std::int64_t from, std::int64_t to, const WorldState& state, bool walking);
    std::optional<std::int64_t> nextSegment(std::int64_t from, std::int64_t to, const WorldState& state);
    std::optional<std::vector<std::int64_t>> nodePath(std::int64_t from, std::int64_t to,
                                                      const WorldState& state, bool walking);
    std::optional<double> hopCost(std::int64_t segment, std::int64_t from, std::int64_t to,
                                  const WorldState& state, bool queued);

    // The cost of travelling one segment: length over speed, times the level's route factor, plus
    // its queue term, plus 25 when it has no carrier. A road without a carrier that no carrier can
    // walk to from the hall is no way for goods at all: they would wait at its end for good.
    static double segmentCost(const RoadSegment& segment);
    // The queue term of a segment's cost, from `waiting` when given, else the segment's count.
    static std::int64_t queuePenalty(const RoadSegment& segment, std::optional<std::int64_t> waiting);
    // The cost added for leaving a full flag over this segment: 6 on a high road, else 8.
    static std::int64_t jamPenalty(const RoadSegment& segment);
    // Notes the realm's road costs as they stand (carriers and waiting goods by road, the full flags)
    // into `costs`, raising its serial.
    static void noteCosts(const WorldState& state, RouteCosts& costs);

    // The tree toward `dest` the cache holds for the realm as it stands, worked out and fit for reuse;
    // null when there is none. Nothing is built, swept or counted.
    const Tree* held(std::int64_t dest, const WorldState& state, bool walking) const;
    // The flag ids along the tree from `from` to `to` inclusive, as nodePath answers them.
    static std::optional<std::vector<std::int64_t>> pathAlong(const Tree& tree, std::int64_t from,
                                                              std::int64_t to, const WorldState& state);

    // Drops every cached tree.
    void invalidate();
    // Trees stored into either cache since the router was made.
    std::int64_t treesBuilt() const { return treesBuilt_; }

  private:
    using Slots = std::vector<std::unique_ptr<Tree>>;

    // The flag graph as the searches walk it, laid out flat and rebuilt whenever the road layout
    // changes: per flag whether it lives and waits for removal, and its roads in their listed order
    // with their far ends; per segment the parts of its cost fixed by the layout.
    struct Graph {
        std::int64_t topology = std::numeric_limits<std::int64_t>::min();
        std::size_t nodeSlots = 0;
        std::size_t segmentSlots = 0;
        std::vector<std::uint8_t> flag;   // by flag id: 0 none, 1 live, 2 live and pending removal
        std::vector<std::uint32_t> first; // by flag id: where its roads start in the lists below
        std::vector<std::int64_t> road;   // per road end: the segment id
        std::vector<std::int64_t> far;    // per road end: the flag at the segment's other end
        std::vector<std::uint8_t>
            use; // per road end: bit 0 goods may come in from `far`, bit 1 walkers may use it
        std::vector<std::int64_t> owner;    // per road end: the flag it belongs to
        std::vector<std::uint32_t> inFirst; // by flag id: where the road ends naming it as `far` start
        std::vector<std::uint32_t> inEnd;   // those road ends, by far flag
        std::vector<std::uint32_t> inFill;  // scratch while listing them
        std::vector<std::int64_t> steps;    // by segment id: its length (0 for no live segment)
        std::vector<double> speed, factor;
        std::vector<std::uint8_t> high;
        // The hall's flag (0 without a hall) and, by segment id, whether a carrier can walk from there
        // to either end of the road (every road, without a hall).
        std::int64_t hallFlag = 0;
        std::vector<std::uint8_t> manned;
    };
    // One road end a search may step over toward its far flag, with what the step costs: the road's
    // cost, and the jam term added when the far flag was noted full (0 when it was not).
    struct Step {
        double cost = 0;
        double jam = 0;
        std::int32_t far = 0;
        std::int32_t road = 0;
    };
    // The steps of one kind of search (goods or walkers), by flag id in the graph's order; a flag the
    // search does not step on from has none.
    struct Steps {
        std::vector<std::uint32_t> first; // by flag id: where its steps start
        std::vector<Step> steps;
    };
    // The costs the searches read, worked out from the graph and the noted road costs: by segment id
    // its cost and its jam term (0 for no segment), by flag id whether it was noted full, and the steps
    // of both kinds of search.
    struct Costs {
        std::int64_t topology = std::numeric_limits<std::int64_t>::min();
        std::int64_t serial = -1;
        std::size_t nodeSlots = 0;
        std::size_t segmentSlots = 0;
        std::int64_t hallFlag = 0; // the graph's hall flag the closed roads were worked out for
        std::vector<double> cost;
        std::vector<std::uint8_t> jam;
        std::vector<std::uint8_t> full;
        std::vector<std::uint8_t> shut; // by segment id: closed to goods (no carrier, none can come)
        Steps goods, walk;
    };

    // The tree toward `dest`, worked out at least until `from` is settled (`wholeTree`: all of it; a
    // flag outside the tree: no further).
    static constexpr std::int64_t wholeTree = 0;
    const Tree& treeFor(std::int64_t dest, const WorldState& state, bool walking,
                        std::int64_t from = wholeTree);
    bool fresh(const Tree& tree, const WorldState& state) const;
    void sweepIfDue(const WorldState& state);
    void dropAll(Slots& slots, std::vector<std::int64_t>& live);
    std::unique_ptr<Tree> spareTree();
    void refreshGraph(const WorldState& state);
    void refreshCosts(const WorldState& state);
    void listSteps(Steps& steps, bool walking);
    // The search itself over the graph and costs as they stand: `start` readies it, `advance` runs it
    // until `until` is settled (out of the tree's range: to its end).
    void start(Tree& tree, std::int64_t dest, const WorldState& state);
    void advance(Tree& tree, bool walking, std::int64_t until);
    // After the layout or the noted costs changed: keeps the trees of a kind whose steps came out the
    // same (restamped), drops the others.
    void keepOrDrop(Slots& slots, std::vector<std::int64_t>& live, const Steps& now, Steps& before,
                    const WorldState& state);
    std::optional<double> hopCostIn(std::int64_t segment, std::int64_t from, std::int64_t to,
                                    const WorldState& state, bool queued);

    Graph graph_;
    Costs costs_;
    Steps goodsBefore_, walkBefore_; // the steps the cached trees of each kind were worked out over
    Slots goods_;                    // goods trees by destination flag id
    Slots walk_;                     // walkers' trees by destination flag id
    std::vector<std::int64_t> goodsLive_, walkLive_; // the destinations holding a tree
    std::vector<std::unique_ptr<Tree>> spare_;       // dropped trees whose storage is reused
    Tree unreachable_;                               // the answer for a destination that is no flag
    MinHeap heap_;
    std::vector<std::int64_t> reachQueue_; // scratch: the flags a reachability walk has still to leave
    std::vector<std::uint8_t> reachMark_;  // scratch: by flag id, reached by the walk
    std::int64_t treesBuilt_ = 0;
    // What the cache was last swept for.
    std::int64_t sweptTopology_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t sweptCosts_ = -1;
    std::size_t sweptNodes_ = 0;
    std::size_t sweptSegments_ = 0;
    std::int64_t sweptHall_ = 0;
};

} // namespace om
