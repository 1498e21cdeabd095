// The saved form of a Store: its slots in id order, null for a hole, and its count.
#pragma once

#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace om::json {

// {"slots": [element or null, …], "count": n}; the count is read back as stored.
template <class T>
struct Codec<Store<T>> {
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
    static Store<T> read(const Value& v) {
        const ObjectReader reader(v);
        auto slots = reader.required<std::vector<std::optional<T>>>("slots");
        const auto count = reader.required<std::int64_t>("count");
        return Store<T>::fromSlots(std::move(slots), count);
    }
};

} // namespace om::json
