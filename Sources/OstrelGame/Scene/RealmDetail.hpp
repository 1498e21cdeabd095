// RealmDetail: how much of the model library the realm scene draws: the full models, or the light set of
// eleven small models drawn as instances.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class RealmDetail : std::uint8_t { simple, full };

template <>
struct EnumTraits<RealmDetail> {
    static constexpr auto names = std::to_array<std::string_view>({"simple", "full"});
};

} // namespace om
