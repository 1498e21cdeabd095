// Making a seat order from a typed command text.
#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"

#include "OstrelCore/PlayerName.hpp"

#include <utility>

namespace om {

std::optional<SeatOrder> SeatOrder::make(std::int64_t seat, std::int64_t tick, std::int64_t seq,
                                         std::string_view text, std::int64_t limit) {
    std::optional<std::string> cleaned = PlayerName::clean(text, limit);
    if (!cleaned) return std::nullopt;
    return SeatOrder{seat, tick, seq, std::move(*cleaned)};
}

} // namespace om
