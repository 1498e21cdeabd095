// The saved form of a Store: its slots in id order, null for a hole, and its count.
#pragma once

#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextReader.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om::json {

// One slot of a store as it is read: an element, or none for a hole (null). A hole costs one pointer,
// however large an element is, so a file of many holes cannot ask for much memory.
template <class T>
struct SavedSlot {
    std::unique_ptr<T> value;
};

template <class T>
struct Codec<SavedSlot<T>> {
    static Value write(const SavedSlot<T>& slot) {
        return slot.value ? Codec<T>::write(*slot.value) : Value(nullptr);
    }
    static SavedSlot<T> read(const Value& v) {
        if (v.is_null()) return {};
        return {std::make_unique<T>(Codec<T>::read(v))};
    }
    static void readFromText(TextReader& in, SavedSlot<T>& slot) {
        if (in.peek() == TextReader::Kind::null) {
            in.scalar();
            slot.value.reset();
            return;
        }
        slot.value = std::make_unique<T>();
        readText(in, *slot.value);
    }
};

// The saved form of a store as it is read: its slots and its count.
template <class T>
struct SavedStore {
    std::vector<SavedSlot<T>> slots;
    std::int64_t count = 0;

    static constexpr auto jsonFields() {
        return Fields{field("slots", &SavedStore::slots), field("count", &SavedStore::count)};
    }
};

// {"slots": [element or null, …], "count": n}; a count that differs from the number of elements is
// refused, since systems trust it.
template <class T>
struct Codec<Store<T>> {
    using SavedForm = SavedStore<T>;

    static Value write(const Store<T>& store) {
        Array slots;
        slots.reserve(store.slotCount());
        for (std::int64_t id = 1; id < store.nextID(); ++id) {
            const T* value = store.find(id);
            slots.push_back(value ? Codec<T>::write(*value) : Value(nullptr));
        }
        Object object;
        object.reserve(2);
        object.emplace("slots", std::move(slots));
        object.emplace("count", store.count());
        return object;
    }
    static Store<T> read(const Value& v) { return fromSaved(RecordCodec<SavedForm>::read(v)); }
    static Store<T> fromSaved(SavedForm&& saved) {
        const auto live = std::count_if(saved.slots.begin(), saved.slots.end(),
                                        [](const auto& slot) { return slot.value != nullptr; });
        if (saved.count != static_cast<std::int64_t>(live))
            throw DecodeError("The count " + std::to_string(saved.count) + " does not match the " +
                              std::to_string(live) + " entries.")
                .inside("count");
        std::vector<std::unique_ptr<T>> slots;
        slots.reserve(saved.slots.size());
        for (SavedSlot<T>& slot : saved.slots)
            slots.push_back(std::move(slot.value));
        return Store<T>::fromSlots(std::move(slots), saved.count);
    }
};

} // namespace om::json
