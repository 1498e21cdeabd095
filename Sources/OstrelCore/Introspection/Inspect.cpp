// The one entry to the inspector: a reference handed to the card of its kind.
#include "OstrelCore/Introspection/Inspector.hpp"

namespace om::Inspector {

std::optional<InspectorModel> inspect(const Simulation& sim, RouteReader& routes, EntityRef ref) {
    switch (ref.kind) {
    case EntityRef::Kind::building:
        return inspectBuilding(sim, routes, ref.id);
    case EntityRef::Kind::worker:
        return inspectWorker(sim, ref.id);
    case EntityRef::Kind::item:
        return inspectItem(sim, routes, ref.id);
    case EntityRef::Kind::node:
        return inspectNode(sim, routes, ref.id);
    case EntityRef::Kind::segment:
        return inspectSegment(sim, ref.id);
    }
    return std::nullopt;
}

bool inspect(const Simulation& sim, RouteReader& routes, EntityRef ref, InspectorModel& into) {
    if (ref.kind == EntityRef::Kind::building) return inspectBuilding(sim, routes, ref.id, into);
    std::optional<InspectorModel> model = inspect(sim, routes, ref);
    if (!model) return false;
    into = std::move(*model);
    return true;
}

} // namespace om::Inspector
