// KeepService: the keep's service as the rest of the game sees it (worked out, never saved).
#pragma once

#include <cstdint>

namespace om {

struct KeepService {
    enum class Kind : std::uint8_t { grace, unfinished, unmanned, supplied, stopped };
    Kind kind = Kind::unfinished;
    std::int64_t until = 0; // the tick the grace ends; 0 for every other kind

    static constexpr KeepService grace(std::int64_t until) { return {Kind::grace, until}; }
    static constexpr KeepService of(Kind kind) { return {kind, 0}; }
    // The garrison is served: supplied, or in its grace.
    constexpr bool inService() const { return kind == Kind::grace || kind == Kind::supplied; }

    friend constexpr bool operator==(const KeepService&, const KeepService&) = default;
};

} // namespace om
