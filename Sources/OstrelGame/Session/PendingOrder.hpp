// PendingOrder: the order that waits for the player's confirmation: the demolition of a building, war on the
// neighbour at a position, or the next chapter. At most one is shown at a time, the demolition first.
#pragma once

#include <cstdint>
#include <optional>

namespace om {

struct PendingOrder {
    std::optional<std::int64_t> demolish{}; // the building's id
    std::optional<std::int64_t> war{};      // the neighbour's position
    bool advance = false;

    bool waiting() const { return demolish || war || advance; }
    void drop() {
        demolish.reset();
        war.reset();
        advance = false;
    }
};

} // namespace om
