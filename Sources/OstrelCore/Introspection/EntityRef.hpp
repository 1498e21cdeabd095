// EntityRef: a reference to one thing of a realm by its kind and store id, as orders, the selection
// and the inspector's links name it; a value that stays valid after the thing is gone.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace om {

struct WorldState;

struct EntityRef {
    enum class Kind : std::uint8_t { building, worker, item, node, segment };

    Kind kind = Kind::building;
    std::int64_t id = 0;

    static constexpr EntityRef building(std::int64_t id) { return {Kind::building, id}; }
    static constexpr EntityRef worker(std::int64_t id) { return {Kind::worker, id}; }
    static constexpr EntityRef item(std::int64_t id) { return {Kind::item, id}; }
    static constexpr EntityRef node(std::int64_t id) { return {Kind::node, id}; }
    static constexpr EntityRef segment(std::int64_t id) { return {Kind::segment, id}; }

    // Whether the reference names a live thing of the realm: 1 ≤ id ≤ the store's slot count and the
    // slot is occupied. Ids from a peer or a save are checked here before any use.
    bool resolves(const WorldState& state) const;

    friend constexpr bool operator==(const EntityRef&, const EntityRef&) = default;
};

template <>
struct EnumTraits<EntityRef::Kind> {
    static constexpr auto names =
        std::to_array<std::string_view>({"building", "worker", "item", "node", "segment"});
};

// Written as {"<kind>": {"_0": id}}; read back with exactly one case key (other keys ignored) and the
// id as a 64-bit integer, which is not range-checked: an id that names nothing simply resolves to
// nothing.
template <>
struct json::Codec<EntityRef> {
    static Value write(const EntityRef& ref);
    static EntityRef read(const Value& value);
};

} // namespace om

// The kind's position, then the id, combined as two machine words.
template <>
struct std::hash<om::EntityRef> {
    std::size_t operator()(const om::EntityRef& ref) const noexcept {
        const auto kind = static_cast<std::size_t>(ref.kind);
        const auto id = static_cast<std::size_t>(static_cast<std::uint64_t>(ref.id));
        return (kind * 0x9e3779b97f4a7c15ULL) ^ (id + 0x7f4a7c159e3779b9ULL + (kind << 6) + (kind >> 2));
    }
};
