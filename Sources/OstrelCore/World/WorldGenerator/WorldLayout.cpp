// The saved form of world layouts.
#include "OstrelCore/World/WorldGenerator/WorldLayout.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"

namespace om::json {

Value Codec<WorldLayout>::write(const WorldLayout& layout) {
    ObjectWriter payload(1);
    if (layout.kind == WorldLayout::Kind::ring) payload.field("_0", layout.count);
    Object object;
    object.emplace(caseName(layout.kind), payload.take());
    return object;
}

WorldLayout Codec<WorldLayout>::read(const Value& v) {
    const auto& names = EnumTraits<WorldLayout::Kind>::names;
    const auto [index, payload] = readOneKeyCase(v, names);
    const auto kind = enumAt<WorldLayout::Kind>(index);
    try {
        const ObjectReader reader(*payload);
        if (kind == WorldLayout::Kind::ring) return WorldLayout::ring(reader.required<std::int64_t>("_0"));
        return WorldLayout{kind, 0};
    } catch (const DecodeError& e) {
        throw e.inside(names[index]);
    }
}

} // namespace om::json
