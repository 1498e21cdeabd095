// The saved form of building statuses.
#include "OstrelCore/Buildings/BuildingStatus.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"

namespace om::json {

Value Codec<BuildingStatus>::write(const BuildingStatus& status) {
    ObjectWriter payload(1);
    if (status.kind != BuildingStatus::Kind::working) payload.field("_0", status.detail);
    Object object;
    object.emplace(caseName(status.kind), payload.take());
    return object;
}

BuildingStatus Codec<BuildingStatus>::read(const Value& v) {
    const auto& names = EnumTraits<BuildingStatus::Kind>::names;
    const auto [index, payload] = readOneKeyCase(v, names);
    const auto kind = enumAt<BuildingStatus::Kind>(index);
    try {
        const ObjectReader reader(*payload);
        if (kind == BuildingStatus::Kind::working) return BuildingStatus::working();
        return {kind, reader.required<std::string>("_0")};
    } catch (const DecodeError& e) {
        throw e.inside(names[index]);
    }
}

} // namespace om::json
