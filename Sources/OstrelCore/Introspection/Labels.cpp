// Labels and durations: the same words for things and for time on every panel.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::Inspector {

std::string label(const Simulation& sim, EntityRef ref) {
    std::string text;
    appendLabel(text, sim, ref);
    return text;
}

void appendLabel(std::string& into, const Simulation& sim, EntityRef ref) {
    const WorldState& s = sim.state;
    const auto add = [&](const auto&... parts) { (appendPart(into, parts), ...); };
    switch (ref.kind) {
    case EntityRef::Kind::building:
        if (const Building* b = s.buildings.find(ref.id)) return add(b->displayName(), " #", ref.id);
        return add("Building #", ref.id, " (gone)");
    case EntityRef::Kind::worker:
        if (const Worker* w = s.workers.find(ref.id))
            return add(w->name, " (", name(w->profession), " #", ref.id, ")");
        return add("Worker #", ref.id, " (gone)");
    case EntityRef::Kind::item:
        if (const Item* i = s.items.find(ref.id)) return add(name(i->good), " #", ref.id);
        return add("Item #", ref.id, " (used)");
    case EntityRef::Kind::node:
        if (const RoadNode* n = s.nodes.find(ref.id)) return add(n->kindName(), " #", ref.id);
        return add("Node #", ref.id);
    case EntityRef::Kind::segment:
        if (const RoadSegment* r = s.segments.find(ref.id))
            return add(r->isWaterway() ? std::string_view("Waterway") : name(r->level), " #", ref.id);
        return add("Road #", ref.id);
    }
}

std::string duration(std::int64_t ticks) {
    const std::int64_t seconds = std::max<std::int64_t>(ticks, 0) / 20;
    if (seconds < 60) return cat(seconds, " s");
    return cat(seconds / 60, " min ", seconds % 60, " s");
}

std::string ago(const Simulation& sim, std::int64_t tick) {
    return cat(duration(sim.state.tick - tick), " ago");
}

} // namespace om::Inspector
