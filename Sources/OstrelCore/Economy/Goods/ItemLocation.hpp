// Where an item is: at a flag, in a worker's hands, on a pack donkey, or in one of a building's lists.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>

namespace om {

// Which list of a building holds an item.
enum class ItemSlot : std::uint8_t { input, output, storage };

template <>
struct EnumTraits<ItemSlot> {
    static constexpr auto names = std::to_array<std::string_view>({"input", "output", "storage"});
};

struct ItemLocation {
    enum class Kind : std::uint8_t { node, carried, packed, building };

    Kind kind = Kind::node;
    std::int64_t id = 0;             // the flag, worker, donkey or building
    ItemSlot slot = ItemSlot::input; // meaningful for `building` only

    static constexpr ItemLocation node(std::int64_t flag) { return {Kind::node, flag, ItemSlot::input}; }
    static constexpr ItemLocation carried(std::int64_t worker) {
        return {Kind::carried, worker, ItemSlot::input};
    }
    static constexpr ItemLocation packed(std::int64_t donkey) {
        return {Kind::packed, donkey, ItemSlot::input};
    }
    static constexpr ItemLocation building(std::int64_t building, ItemSlot slot) {
        return {Kind::building, building, slot};
    }

    constexpr bool isNode() const { return kind == Kind::node; }
    constexpr bool isCarried() const { return kind == Kind::carried; }
    constexpr bool isPacked() const { return kind == Kind::packed; }
    constexpr bool isBuilding() const { return kind == Kind::building; }

    friend constexpr bool operator==(const ItemLocation& a, const ItemLocation& b) {
        return a.kind == b.kind && a.id == b.id && (a.kind != Kind::building || a.slot == b.slot);
    }
};

template <>
struct EnumTraits<ItemLocation::Kind> {
    static constexpr auto names = std::to_array<std::string_view>({"node", "carried", "packed", "building"});
};

namespace json {

class TextReader;

// {"node": {"_0": id}}, …, {"building": {"_0": id, "_1": slot}}.
template <>
struct Codec<ItemLocation> {
    static Value write(const ItemLocation& location);
    static ItemLocation read(const Value& v);
    // Reads it straight from text (TextDecoder.hpp), with the errors `read` gives for the tree.
    static void readFromText(TextReader& in, ItemLocation& location);
};

} // namespace json
} // namespace om
