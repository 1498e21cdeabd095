// The saved form of item locations.
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextReader.hpp"

#include <array>
#include <optional>
#include <utility>

namespace om::json {

namespace {

constexpr auto& itemLocationKinds = EnumTraits<ItemLocation::Kind>::names;

// The location of the kind at `index`, from its payload's id ("_0") and, for a building, its slot ("_1"):
// `members()` gives where the two are (null for a missing key), or throws when the payload is no object.
template <class Members>
ItemLocation itemLocationOf(std::size_t index, const Members& members) {
    try {
        const auto [id, slot] = members();
        ItemLocation location{enumAt<ItemLocation::Kind>(index),
                              ObjectReader::requiredAt<std::int64_t>("_0", id), ItemSlot::input};
        if (location.isBuilding()) location.slot = ObjectReader::requiredAt<ItemSlot>("_1", slot);
        return location;
    } catch (const DecodeError& e) {
        throw e.inside(itemLocationKinds[index]);
    }
}

std::pair<const Value*, const Value*> itemLocationMembers(const Value& payload) {
    const Object& object = expectObject(payload);
    return {object.if_contains("_0"), object.if_contains("_1")};
}

// A payload as the text holds it: its id and slot, or the whole of it when it is no object.
struct ItemLocationPayload {
    std::optional<Value> id;
    std::optional<Value> slot;
    std::optional<Value> whole;
};

void readItemLocationPayload(TextReader& in, ItemLocationPayload& payload) {
    static constexpr std::array<std::string_view, 2> memberNames{"_0", "_1"};
    payload = {};
    if (in.peek() != TextReader::Kind::object) {
        payload.whole = in.value();
        return;
    }
    if (!in.beginObject()) return;
    std::size_t expected = 0;
    do {
        const std::size_t index = in.fieldKey(memberNames, expected);
        if (index == memberNames.size()) {
            in.skip();
            continue;
        }
        std::optional<Value>& member = index == 0 ? payload.id : payload.slot;
        if (member) in.repeatedKey();
        member = in.value();
        expected = index + 1;
    } while (in.nextMember());
}

} // namespace

Value Codec<ItemLocation>::write(const ItemLocation& location) {
    ObjectWriter payload(2);
    payload.field("_0", location.id);
    if (location.isBuilding()) payload.field("_1", location.slot);
    Object object;
    object.emplace(caseName(location.kind), payload.take());
    return object;
}

ItemLocation Codec<ItemLocation>::read(const Value& v) {
    const auto [index, payload] = readOneKeyCase(v, itemLocationKinds);
    return itemLocationOf(index, [&] { return itemLocationMembers(*payload); });
}

void Codec<ItemLocation>::readFromText(TextReader& in, ItemLocation& location) {
    if (in.peek() != TextReader::Kind::object) (void)read(in.sample()); // throws the type error
    // Every key is read before the payload is looked at, so that a second case is found first, as the
    // tree's reading finds it.
    std::size_t found = itemLocationKinds.size();
    std::size_t matches = 0;
    ItemLocationPayload payload;
    if (in.beginObject()) {
        std::array<bool, itemLocationKinds.size()> seen{};
        do {
            const std::size_t index = in.fieldKey(itemLocationKinds, 0);
            if (index == itemLocationKinds.size()) {
                in.skip();
                continue;
            }
            if (seen[index]) in.repeatedKey();
            seen[index] = true;
            found = index;
            ++matches;
            readItemLocationPayload(in, payload);
        } while (in.nextMember());
    }
    if (matches != 1) throw DecodeError(std::string(oneKeyMessage));
    location = itemLocationOf(found, [&] {
        if (payload.whole) return itemLocationMembers(*payload.whole);
        return std::pair<const Value*, const Value*>{payload.id ? &*payload.id : nullptr,
                                                     payload.slot ? &*payload.slot : nullptr};
    });
}

} // namespace om::json
