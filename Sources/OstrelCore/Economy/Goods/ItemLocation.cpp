// The saved form of item locations.
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"

namespace om::json {

Value Codec<ItemLocation>::write(const ItemLocation& location) {
    ObjectWriter payload(2);
    payload.field("_0", location.id);
    if (location.isBuilding()) payload.field("_1", location.slot);
    Object object;
    object.emplace(caseName(location.kind), payload.take());
    return object;
}

ItemLocation Codec<ItemLocation>::read(const Value& v) {
    const auto& names = EnumTraits<ItemLocation::Kind>::names;
    const auto [index, payload] = readOneKeyCase(v, names);
    const auto kind = enumAt<ItemLocation::Kind>(index);
    try {
        const ObjectReader reader(*payload);
        ItemLocation location{kind, reader.required<std::int64_t>("_0"), ItemSlot::input};
        if (location.isBuilding()) location.slot = reader.required<ItemSlot>("_1");
        return location;
    } catch (const DecodeError& e) {
        throw e.inside(names[index]);
    }
}

} // namespace om::json
