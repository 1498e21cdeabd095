// UndoEntry: one recent placement that can still be taken back: the roads one road order laid, or one
// building; kept by the running realm only, never saved.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace om {

struct UndoEntry {
    struct Roads {
        std::vector<std::int64_t> segments; // in the order they were laid
        friend bool operator==(const Roads&, const Roads&) = default;
    };
    struct Building {
        std::int64_t id = 0;
        friend bool operator==(const Building&, const Building&) = default;
    };
    using Kind = std::variant<Roads, Building>;

    Kind kind;
    std::int64_t tick = 0; // when it was recorded
    std::string label;     // "Place Woodcutter's Lodge", "Build road"

    friend bool operator==(const UndoEntry&, const UndoEntry&) = default;
};

} // namespace om
