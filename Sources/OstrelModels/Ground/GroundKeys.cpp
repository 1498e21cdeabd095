// The ground and road change keys, written into kept buffers.
#include "OstrelModels/Ground/GroundKeys.hpp"

#include "OstrelModels/Ground/RealmGround.hpp"

#include <charconv>

namespace om {

namespace {

template <class Int>
void appendNumber(std::string& out, Int value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Whether the local realm has seen any tile of a segment of a realm whose map is w tiles wide.
bool seen(const RoadSegment& segment, const std::vector<bool>& explored, std::int64_t w) {
    for (const Tile& t : segment.tiles) {
        const std::int64_t i = t.y * w + t.x;
        if (i >= 0 && i < static_cast<std::int64_t>(explored.size()) && explored[static_cast<std::size_t>(i)])
            return true;
    }
    return false;
}

} // namespace

const std::string& GroundKeys::terrainKey(const Simulation& sim) {
    const WorldState& s = sim.state;
    std::uint64_t h = 0; // wrapping; printed as the signed value
    s.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.construction || b.territoryRadius() <= 0) return;
        h = static_cast<std::uint64_t>(id) + 31 * h + 7 * static_cast<std::uint64_t>(b.level);
    });
    terrainText_.clear();
    appendNumber(terrainText_, s.terrain.seed);
    terrainText_ += '-';
    appendNumber(terrainText_, static_cast<std::int64_t>(h));
    terrainText_ += '-';
    appendNumber(terrainText_, s.exploredCount / 24);
    terrainText_ += '-';
    appendNumber(terrainText_, s.terrainVersion.value_or(0));
    return terrainText_;
}

bool GroundKeys::refresh(RivalPart& part, const Simulation& local, const Simulation& r) {
    const WorldState& ls = local.state;
    const std::int64_t step = ls.exploredCount / 24;
    if (part.realm == &r && part.topologyVersion == r.state.topologyVersion && part.exploredStep == step &&
        part.exploredSize == ls.explored.size())
        return false;
    part.realm = &r;
    part.topologyVersion = r.state.topologyVersion;
    part.exploredStep = step;
    part.exploredSize = ls.explored.size();
    part.kept.clear();
    part.text.clear();
    if (r.state.owned.size() != ls.explored.size()) return true;
    const std::int64_t w = r.state.terrain.width;
    r.state.segments.forEach([&](std::int64_t, const RoadSegment& seg) {
        if (seen(seg, ls.explored, w)) part.kept.push_back(seg);
    });
    part.text += '|';
    appendNumber(part.text, r.state.topologyVersion);
    part.text += '-';
    appendNumber(part.text, static_cast<std::int64_t>(part.kept.size()));
    part.text += '-';
    appendNumber(part.text, step);
    return true;
}

const std::string& GroundKeys::roadKey(const Simulation& sim) {
    others_.clear();
    for (const auto& rival : sim.rivals)
        others_.push_back(rival.get());
    return roadKey(sim, others_);
}

const std::string& GroundKeys::roadKey(const Simulation& sim, std::span<const Simulation* const> others) {
    const WorldState& s = sim.state;
    roadText_.clear();
    appendNumber(roadText_, s.topologyVersion);
    roadText_ += ':';
    appendNumber(roadText_, s.counters.buildingsCompleted);
    roadText_ += ':';
    appendNumber(roadText_, s.terrainVersion.value_or(0));
    s.segments.forEach([&](std::int64_t, const RoadSegment& seg) {
        roadText_ += ',';
        appendNumber(roadText_, static_cast<int>(seg.level));
    });

    bool changed = rivals_.size() != others.size();
    if (changed) rivals_.resize(others.size());
    for (std::size_t i = 0; i < others.size(); ++i) {
        changed = refresh(rivals_[i], sim, *others[i]) || changed;
        roadText_ += rivals_[i].text;
    }
    if (changed) {
        theirs_.clear();
        for (const RivalPart& part : rivals_)
            theirs_.insert(theirs_.end(), part.kept.begin(), part.kept.end());
    }
    return roadText_;
}

namespace RealmGround {

std::string terrainKey(const Simulation& sim) { return GroundKeys().terrainKey(sim); }

std::pair<std::string, std::vector<RoadSegment>> roadKey(const Simulation& sim) {
    GroundKeys keys;
    std::string key = keys.roadKey(sim);
    return {std::move(key), {keys.theirs().begin(), keys.theirs().end()}};
}

} // namespace RealmGround
} // namespace om
