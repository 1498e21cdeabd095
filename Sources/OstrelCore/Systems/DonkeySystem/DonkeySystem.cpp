// The tick of the pack donkeys and the work of a donkey on its road: moving along it, loading goods at
// one end, setting them down at the other, waiting at the middle, and leaving a road that changed.
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace om::DonkeySystem {
namespace {

// Pace of a donkey on a waterway, in tiles per tick.
constexpr double waterwayStep = 0.0528;
// Tiles per tick at a level's speed factor of 1.
constexpr double baseStep = 0.044;
// The pace factor of a loaded donkey.
constexpr double loadedPace = 0.92;

std::string num(std::int64_t n) { return std::to_string(n); }

bool isEnd(const RoadSegment& s, std::int64_t flag) { return flag == s.a || flag == s.b; }

// Whether the donkey may go on working the segment: a paved or high road that still runs between
// the two flags of its leg.
bool stillWorks(const RoadSegment* s, const PackDonkey& d) {
    return s && walks(s->level) && d.from != d.to && isEnd(*s, d.from) && isEnd(*s, d.to);
}

// The donkey leaves its road for home, or stays on when it has no home to go to; false when it left.
bool headHome(Simulation& sim, PackDonkey& d) {
    startHome(sim, d);
    return walk(sim, d);
}

const std::string& roadChangedText() {
    static const std::string text = "the road changed under the pack donkey";
    return text;
}

// One tick of a donkey working segment `d.segment`; none when it left the roads.
std::optional<PackDonkey> work(Simulation& sim, PackDonkey d, bool night) {
    const std::int64_t t = sim.state.tick;
    const RoadSegment* s = sim.state.segments.find(d.segment);
    if (!stillWorks(s, d)) return strand(std::move(d), sim);

    const double len = static_cast<double>(s->length());
    const double end = d.isPosted() ? len / 2 : len;
    if (d.progress < end) {
        d.progress = std::min(d.progress + step(sim, *s, !d.load.empty()), end);
        d.pos = position(*s, d);
        return d;
    }

    if (!d.load.empty() && !unload(sim, d, s->id)) return d;
    if (night && (d.home || farmCount(sim) > 0)) {
        if (headHome(sim, d)) return d;
        return std::nullopt;
    }

    bool waiting = (d.id + t) % 3 != 0;
    if (!waiting && d.isPosted()) {
        if (!loadable(sim, *s, d.to).empty()) {
            d.post.reset();
            d.idleTicks = 0;
        } else if (!loadable(sim, *s, d.from).empty()) {
            std::swap(d.from, d.to);
            d.progress = len - d.progress;
            d.post.reset();
            d.idleTicks = 0;
        } else {
            waiting = true;
        }
    } else if (!waiting) {
        const std::int64_t at = d.to;
        const bool loaded = load(sim, d, *s, at);
        std::swap(d.from, d.to);
        d.progress = 0;
        if (loaded || !loadable(sim, *s, d.to).empty()) {
            d.idleTicks = 0;
        } else {
            d.post = true;
        }
    }

    if (waiting) {
        d.idleTicks += 1;
        if (d.idleTicks > idleTicks) {
            if (d.home || farmCount(sim) > 0) {
                if (headHome(sim, d)) return d;
                return std::nullopt;
            }
            sim.state.donkeyPool = sim.state.donkeyPool.value_or(0) + 1;
            return std::nullopt;
        }
    }
    return d;
}

} // namespace

void update(Simulation& sim) {
    const std::int64_t t = sim.state.tick;
    const bool night = RestSystem::isNight(t);
    takeInStrays(sim);
    if (night && !RestSystem::isNight(t - 1)) nightfall(sim);

    if (sim.state.donkeys && !sim.state.donkeys->empty()) {
        // The records stay in place while the tick runs, so that a donkey taking up a job sees the
        // lanes as they stood at the start of the tick; the survivors go into a reused list.
        std::vector<PackDonkey>& kept = sim.caches.keptDonkeys;
        kept.clear();
        const std::size_t count = sim.state.donkeys->size();
        for (std::size_t i = 0; i < count; ++i) {
            PackDonkey d = (*sim.state.donkeys)[i];
            d.prevPos = d.pos;
            if (d.goal) {
                if (walk(sim, d)) kept.push_back(std::move(d));
            } else if (auto stays = work(sim, std::move(d), night)) {
                kept.push_back(std::move(*stays));
            }
        }
        sim.state.donkeys->swap(kept);
    }

    if (t % 5 == 2 && ready(sim) > 0) dispatch(sim, night);
}

double step(const Simulation&, const RoadSegment& segment, bool loaded) {
    double pace = waterwayStep;
    if (!segment.isWaterway()) {
        pace = om::speed(segment.level);
        if (segment.oneWayFrom) pace *= RoadSegment::oneWaySpeedFactor;
        pace *= baseStep;
    }
    return loaded ? pace * loadedPace : pace;
}

Vec2 position(const RoadSegment& segment, const PackDonkey& donkey) {
    if (segment.tiles.empty()) return donkey.pos;
    const std::int64_t n = segment.length();
    // Held within the road; a progress that is no number (only from a damaged save) counts as 0.
    double p = donkey.progress > 0 ? donkey.progress : 0.0;
    if (p > static_cast<double>(n)) p = static_cast<double>(n);
    const std::int64_t i = std::min(static_cast<std::int64_t>(std::floor(p)), n);
    const std::int64_t j = std::min(i + 1, n);
    const bool fromA = donkey.from == segment.a;
    const Vec2 from = segment.lanePoint(fromA ? i : n - i, donkey.lane, laneWidth);
    const Vec2 to = segment.lanePoint(fromA ? j : n - j, donkey.lane, laneWidth);
    return from + (to - from) * (p - static_cast<double>(i));
}

std::vector<std::int64_t> loadable(const Simulation& sim, const RoadSegment& segment, std::int64_t at) {
    std::vector<std::int64_t> result;
    if (segment.oneWayFrom && *segment.oneWayFrom != at) return result;
    const RoadNode* flag = sim.state.nodes.find(at);
    if (!flag) return result;
    const RoadNode* far = sim.state.nodes.find(at == segment.a ? segment.b : segment.a);
    if (!far || far->removalPending.value_or(false)) return result;
    const std::int64_t room =
        Logistics::nodeCapacity - static_cast<std::int64_t>(far->items.size()) - far->incoming;
    if (room < 1) return result;

    std::vector<const Item*>& candidates = sim.caches.donkeyLoads;
    candidates.clear();
    for (const std::int64_t id : flag->items) {
        const Item* item = sim.state.items.find(id);
        if (!item || item->claimedBy || item->nextSegment != segment.id) continue;
        if (item->destination) {
            const Building* destination = sim.state.buildings.find(*item->destination);
            if (destination && destination->flagNode == at) continue;
        }
        candidates.push_back(item);
    }
    // Higher scores first, the flag's order among equals; a flag holds few goods, so an insertion sort
    // serves (and needs no buffer).
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const Item* moving = candidates[i];
        std::size_t j = i;
        for (; j > 0 && candidates[j - 1]->priorityScore < moving->priorityScore; --j)
            candidates[j] = candidates[j - 1];
        candidates[j] = moving;
    }
    const std::size_t n = std::min(candidates.size(), static_cast<std::size_t>(room));
    result.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        result.push_back(candidates[k]->id);
    return result;
}

bool load(Simulation& sim, PackDonkey& donkey, const RoadSegment& segment, std::int64_t at) {
    std::vector<std::int64_t> take = loadable(sim, segment, at);
    if (take.empty()) return false;
    if (static_cast<std::int64_t>(take.size()) > tripCapacity)
        take.resize(static_cast<std::size_t>(tripCapacity));
    const std::int64_t t = sim.state.tick;
    const std::int64_t far = segment.other(at);
    for (const std::int64_t id : take) {
        sim.removeFromNode(id, at);
        Item& item = *sim.state.items.find(id);
        item.location = ItemLocation::packed(donkey.id);
        item.claimedBy.reset();
        item.sinceTick = t;
        item.log(t, "Loaded on pack donkey #" + num(donkey.id) + " on road #" + num(segment.id) +
                        " toward node #" + num(far));
        if (RoadNode* flag = sim.state.nodes.find(far)) flag->incoming += 1;
    }
    donkey.load = std::move(take);
    return true;
}

bool unload(Simulation& sim, PackDonkey& donkey, std::int64_t segment) {
    const std::int64_t t = sim.state.tick;
    const std::int64_t at = donkey.to;
    const RoadNode* flag = sim.state.nodes.find(at);
    std::size_t done = 0;
    for (; done < donkey.load.size(); ++done) {
        const std::int64_t id = donkey.load[done];
        if (!sim.state.items.contains(id)) continue;
        if (flag && CarrierSystem::holdsItsFill(*flag)) break;
        sim.releaseReservation(at);
        sim.putAtNode(id, at);
        sim.state.items.find(id)->log(t,
                                      "Set down by pack donkey #" + num(donkey.id) + " at node #" + num(at));
    }
    donkey.load.erase(donkey.load.begin(), donkey.load.begin() + static_cast<std::ptrdiff_t>(done));
    if (!donkey.load.empty()) return false;
    if (RoadSegment* s = sim.state.segments.find(segment)) {
        s->trips += 1;
        s->traffic += 1.0;
    }
    return true;
}

std::optional<PackDonkey> strand(PackDonkey donkey, Simulation& sim) {
    const std::int64_t t = sim.state.tick;
    const bool toExists = sim.state.nodes.contains(donkey.to);
    const bool fromExists = sim.state.nodes.contains(donkey.from);
    for (const std::int64_t id : donkey.load) {
        if (!sim.state.items.contains(id)) continue;
        if (toExists) {
            sim.releaseReservation(donkey.to);
            sim.putAtNode(id, donkey.to);
            sim.state.items.find(id)->log(t,
                                          "Set down at node #" + num(donkey.to) + ": " + roadChangedText());
        } else if (fromExists) {
            sim.putAtNode(id, donkey.from);
            sim.state.items.find(id)->log(t,
                                          "Set down at node #" + num(donkey.from) + ": " + roadChangedText());
        } else if (sim.state.buildings.contains(sim.state.hall)) {
            sim.deliverIntoBuilding(id, sim.state.hall);
        } else {
            sim.setDownOrLose(id, sim.nearestFlag(donkey.pos), roadChangedText(),
                              "Lost: the road changed under the pack donkey and no flag was left");
        }
    }
    donkey.load.clear();

    if (!donkey.home && farmCount(sim) == 0) {
        sim.state.donkeyPool = sim.state.donkeyPool.value_or(0) + 1;
        return std::nullopt;
    }
    if (!toExists) donkey.to = donkey.from;
    donkey.progress = std::numeric_limits<double>::infinity();
    if (headHome(sim, donkey)) return donkey;
    return std::nullopt;
}

} // namespace om::DonkeySystem
