// EntityRef: its text form and whether it names a live thing of a realm.
#include "OstrelCore/Introspection/EntityRef.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"

#include <utility>

namespace om {

bool EntityRef::resolves(const WorldState& state) const {
    switch (kind) {
    case Kind::building:
        return state.buildings.contains(id);
    case Kind::worker:
        return state.workers.contains(id);
    case Kind::item:
        return state.items.contains(id);
    case Kind::node:
        return state.nodes.contains(id);
    case Kind::segment:
        return state.segments.contains(id);
    }
    return false;
}

json::Value json::Codec<EntityRef>::write(const EntityRef& ref) {
    json::Object payload;
    payload.emplace("_0", ref.id);
    json::Object object;
    const std::string_view kind = caseName(ref.kind);
    object.emplace(boost::json::string_view(kind.data(), kind.size()), std::move(payload));
    return object;
}

EntityRef json::Codec<EntityRef>::read(const json::Value& value) {
    static constexpr auto kinds = EnumTraits<EntityRef::Kind>::names;
    const auto [index, payload] = json::readOneKeyCase(value, kinds);
    EntityRef ref;
    ref.kind = enumAt<EntityRef::Kind>(index);
    try {
        ref.id = json::ObjectReader(*payload).required<std::int64_t>("_0");
    } catch (const json::DecodeError& e) {
        throw e.inside(kinds[index]);
    }
    return ref;
}

} // namespace om
