// The build suggestions: chain successors of a building just placed or finished and producers of the
// goods a workplace's recipe is short of, filtered by menu, chapter, recent picks and a free site.
#include "OstrelGame/Session/BuildRecommendations.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace om {

namespace {

constexpr std::size_t goodCount = EnumTraits<Good>::names.size();

bool contains(const std::vector<Good>& goods, Good g) {
    return std::find(goods.begin(), goods.end(), g) != goods.end();
}

constexpr std::array<Facing, 6> allFacings{Facing::south, Facing::southEast, Facing::northEast,
                                           Facing::north, Facing::northWest, Facing::southWest};

} // namespace

const std::vector<BuildingType>& BuildRecommendations::successors(BuildingType type) {
    static const std::array<std::vector<BuildingType>, enumCount<BuildingType>> made = [] {
        std::array<std::vector<BuildingType>, enumCount<BuildingType>> all;
        for (const BuildingType from : allCases<BuildingType>()) {
            const std::vector<Good> outputs = MatchView::buildingSpec(from).outputs();
            for (const BuildingType t : MatchView::buildableTypes()) {
                if (t == from) continue;
                const std::vector<Good> accepted = MatchView::buildingSpec(t).acceptedInputs();
                if (std::any_of(outputs.begin(), outputs.end(),
                                [&](Good g) { return contains(accepted, g); }))
                    all[enumIndex(from)].push_back(t);
            }
        }
        return all;
    }();
    return made[enumIndex(type)];
}

const std::vector<BuildingType>& BuildRecommendations::producers(Good good) {
    static const std::array<std::vector<BuildingType>, enumCount<Good>> made = [] {
        std::array<std::vector<BuildingType>, enumCount<Good>> all;
        for (const BuildingType t : MatchView::buildableTypes())
            for (const Good g : MatchView::buildingSpec(t).outputs())
                if (std::vector<BuildingType>& makers = all[enumIndex(g)];
                    makers.empty() || makers.back() != t)
                    makers.push_back(t);
        return all;
    }();
    return made[enumIndex(good)];
}

bool BuildRecommendations::hasSite(const Simulation& sim, BuildingType type) {
    const WorldState& s = sim.state;
    const std::int64_t w = s.terrain.width, h = s.terrain.height;
    const bool mine = isMine(type);
    for (std::int64_t y = 0; y < h; ++y) {
        for (std::int64_t x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            if (i >= s.owned.size() || !s.owned[i]) continue;
            if (s.buildingAt[i] != 0 || s.nodeAt[i] != 0 || s.roadAt[i] != 0) continue;
            if (s.flora[i].blocksConstruction()) continue;
            const Tile t{x, y};
            for (const Facing f : allFacings) {
                if (!sim.checkPlacement(type, t, f)) return true;
                if (mine) break;
            }
        }
    }
    return false;
}

void BuildRecommendations::use(BuildingType type, double now) {
    dismissed[type] = now + window;
    std::erase_if(suggestions, [type](const BuildRecommendation& r) { return r.type == type; });
}

void BuildRecommendations::refresh(const Simulation& sim, double now) {
    if (realm != &sim) {
        suggestions.clear();
        follow.reset();
        dismissed.clear();
        nextRefresh = 0;
        realm = &sim;
        buildings.clear();
        for (const std::int64_t id : sim.state.buildings.liveIds())
            buildings[id] = sim.state.buildings.find(id)->isConstructed();
    }
    if (now < nextRefresh) return;
    nextRefresh = now + refreshPeriod;

    const Store<Building>& store = sim.state.buildings;
    const std::vector<std::int64_t>& ids = store.liveIds();
    for (const std::int64_t id : ids) {
        const Building& b = *store.find(id);
        const auto known = buildings.find(id);
        if (known == buildings.end() || (!known->second && b.isConstructed())) {
            follow = std::pair{b.type, now + window};
            dismissed[b.type] = now + window;
        }
    }
    buildings.clear();
    for (const std::int64_t id : ids)
        buildings[id] = store.find(id)->isConstructed();

    const auto standing = [&](BuildingType t) {
        return std::any_of(ids.begin(), ids.end(),
                           [&](std::int64_t id) { return store.find(id)->type == t; });
    };

    std::vector<BuildRecommendation> candidates;
    if (follow && now < follow->second) {
        const std::vector<Good> outputs = MatchView::buildingSpec(follow->first).outputs();
        for (const BuildingType s : successors(follow->first)) {
            if (standing(s)) continue;
            const std::vector<Good> accepted = MatchView::buildingSpec(s).acceptedInputs();
            const auto good =
                std::find_if(outputs.begin(), outputs.end(), [&](Good g) { return contains(accepted, g); });
            candidates.push_back({s, "Uses " + AsciiText::lowerCase(plural(*good))});
        }
    }

    std::array<std::int64_t, goodCount> stock{};
    for (const std::int64_t id : sim.state.items.liveIds())
        ++stock[static_cast<std::size_t>(sim.state.items.find(id)->good)];

    for (const std::int64_t id : ids) {
        const Building& b = *store.find(id);
        if (b.isWorkStopped()) continue;
        for (const Ingredient& line : MatchView::buildingSpec(b.type).recipe) {
            if (line.goods.empty()) continue;
            std::int64_t have = 0;
            for (const Good g : line.goods)
                have += stock[static_cast<std::size_t>(g)];
            if (have >= line.count) continue;
            std::vector<BuildingType> makers;
            for (const Good g : line.goods)
                for (const BuildingType p : producers(g))
                    makers.push_back(p);
            const auto isMaker = [&](BuildingType t) {
                return std::find(makers.begin(), makers.end(), t) != makers.end();
            };
            const bool makerBuilding = std::any_of(ids.begin(), ids.end(), [&](std::int64_t o) {
                const Building& other = *store.find(o);
                return !other.isConstructed() && isMaker(other.type);
            });
            if (makerBuilding) continue;
            if (!b.isConstructed() && std::any_of(ids.begin(), ids.end(), [&](std::int64_t o) {
                    const Building& other = *store.find(o);
                    return isMaker(other.type) && !other.isWorkStopped();
                }))
                continue;
            for (const Good g : line.goods)
                for (const BuildingType p : producers(g))
                    candidates.push_back({p, std::string(name(g)) + " short"});
        }
    }

    suggestions.clear();
    std::set<BuildingType> seen;
    const std::span<const BuildingType> menu = sim.buildMenu();
    for (BuildRecommendation& c : candidates) {
        if (!seen.insert(c.type).second) continue;
        if (const auto d = dismissed.find(c.type); d != dismissed.end() && now < d->second) continue;
        if (std::find(menu.begin(), menu.end(), c.type) == menu.end()) continue;
        if (!MatchView::isUnlocked(sim, c.type)) continue;
        if (!hasSite(sim, c.type)) continue;
        suggestions.push_back(std::move(c));
        if (suggestions.size() >= maxSuggestions) break;
    }
}

} // namespace om
