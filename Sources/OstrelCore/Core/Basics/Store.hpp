// Store: the container of one kind of entity. Ids are 1-based and never reused; lookups are
// direct, and iteration walks an ascending list of the live ids, so it costs what lives, not
// every id ever handed out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace om {

template <class T>
class Store {
  public:
    using Id = std::int64_t;

    Store() = default;
    Store(const Store& other) { *this = other; }
    Store(Store&&) noexcept = default;
    Store& operator=(Store&&) noexcept = default;
    // A copy into a store that held elements before reuses their storage: an element kept in the same
    // slot is assigned, so a repeated copy of a large store allocates little.
    Store& operator=(const Store& other) {
        if (this == &other) return *this;
        slots_.resize(other.slots_.size());
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const auto& from = other.slots_[i];
            auto& to = slots_[i];
            if (!from)
                to.reset();
            else if (to)
                *to = *from;
            else
                to = std::make_unique<T>(*from);
        }
        live_ = other.live_;
        count_ = other.count_;
        return *this;
    }

    // Hands out the next id; `make(id)` builds the element, so it can carry its own id.
    template <class Make>
    Id insert(Make&& make) {
        const Id id = nextID();
        slots_.push_back(std::make_unique<T>(make(id)));
        live_.push_back(id);
        ++count_;
        return id;
    }

    // The element under `id`, or null when the id names nothing.
    const T* find(Id id) const { return inRange(id) ? slots_[index(id)].get() : nullptr; }
    T* find(Id id) { return inRange(id) ? slots_[index(id)].get() : nullptr; }

    // A copy of the element under `id`, or none.
    std::optional<T> operator[](Id id) const {
        if (const T* value = find(id)) return *value;
        return std::nullopt;
    }

    bool contains(Id id) const { return find(id) != nullptr; }

    // Writes a slot: an element fills or replaces it, none empties it. Ids outside the handed-out
    // range are ignored.
    void set(Id id, std::optional<T> value) {
        if (!inRange(id)) return;
        auto& slot = slots_[index(id)];
        if (value) {
            if (slot) {
                *slot = std::move(*value);
            } else {
                slot = std::make_unique<T>(std::move(*value));
                live_.insert(std::lower_bound(live_.begin(), live_.end(), id), id);
                ++count_;
            }
        } else if (slot) {
            slot.reset();
            live_.erase(std::lower_bound(live_.begin(), live_.end(), id));
            --count_;
        }
    }

    void remove(Id id) { set(id, std::nullopt); }

    // Changes the element under `id` in place; false (and nothing called) when the id names nothing.
    template <class Change>
    bool modify(Id id, Change&& change) {
        T* value = find(id);
        if (!value) return false;
        change(*value);
        return true;
    }

    // The live ids in ascending order, as a list of their own (safe to change the store while walking it).
    std::vector<Id> ids() const { return live_; }
    // The live ids in ascending order, without a copy; invalidated by insertions and removals.
    const std::vector<Id>& liveIds() const { return live_; }

    std::vector<T> values() const {
        std::vector<T> result;
        result.reserve(live_.size());
        for (const Id id : live_)
            result.push_back(*slots_[index(id)]);
        return result;
    }

    // Calls `visit(id, element)` for every live element in ascending id order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const Id id : live_)
            visit(id, static_cast<const T&>(*slots_[index(id)]));
    }

    Id nextID() const { return static_cast<Id>(slots_.size()) + 1; }
    std::int64_t count() const { return count_; }
    std::size_t slotCount() const { return slots_.size(); }

    // Restores a store from its saved form: elements in id order (null for a hole) and the stored count.
    static Store fromSlots(std::vector<std::unique_ptr<T>> slots, std::int64_t count) {
        Store store;
        store.slots_ = std::move(slots);
        for (std::size_t i = 0; i < store.slots_.size(); ++i)
            if (store.slots_[i]) store.live_.push_back(static_cast<Id>(i) + 1);
        store.count_ = count;
        return store;
    }

  private:
    bool inRange(Id id) const { return id >= 1 && id <= static_cast<Id>(slots_.size()); }
    static std::size_t index(Id id) { return static_cast<std::size_t>(id - 1); }

    std::vector<std::unique_ptr<T>> slots_;
    std::vector<Id> live_;
    std::int64_t count_ = 0;
};

} // namespace om
