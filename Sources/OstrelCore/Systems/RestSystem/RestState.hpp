// RestState: a settler's night rest under way: walking to bed, asleep, or walking back to work.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <string_view>

namespace om {

struct RestState {
    enum class Stage : std::uint8_t { toBed, asleep, backToWork };

    Stage stage = Stage::toBed;
    std::int64_t home = 0;     // the dwelling's building id
    std::int64_t wakeTick = 0; // when the sleeper gets up
    bool idle = false;         // the rest began while the settler had nothing to do

    friend bool operator==(const RestState&, const RestState&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("stage", &RestState::stage), json::field("home", &RestState::home),
                            json::field("wakeTick", &RestState::wakeTick),
                            json::field("idle", &RestState::idle)};
    }
};

template <>
struct EnumTraits<RestState::Stage> {
    static constexpr auto names = std::to_array<std::string_view>({"toBed", "asleep", "backToWork"});
};

} // namespace om
