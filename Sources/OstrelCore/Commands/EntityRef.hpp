// EntityRef: a reference to one thing of a realm by its kind and store id, as orders name it.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

struct EntityRef {
    enum class Kind : std::uint8_t { building, worker, item, node, segment };

    Kind kind = Kind::building;
    std::int64_t id = 0;

    friend bool operator==(const EntityRef&, const EntityRef&) = default;
};

template <>
struct EnumTraits<EntityRef::Kind> {
    static constexpr auto names =
        std::to_array<std::string_view>({"building", "worker", "item", "node", "segment"});
};

// Written as {"<kind>": {"_0": id}}.
template <>
struct json::Codec<EntityRef> {
    static Value write(const EntityRef& ref);
    static EntityRef read(const Value& value);
};

} // namespace om
