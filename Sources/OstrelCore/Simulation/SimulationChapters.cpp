// Opening the next civic chapter: its refusals and the goods handed over from the hall for it.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include <algorithm>

namespace om {

std::optional<std::string> Simulation::advanceChapter() {
    const std::optional<CivicChapter> opening = next(CivicChapters::current(*this));
    if (!opening) return "Every chapter is already open";
    if (!state.buildings.contains(state.hall)) return "No hall";

    const std::vector<GoodAmount>& price = CivicChapters::cost(*opening);
    if (const auto missing = CivicChapters::hallShortfall(*this, price); !missing.empty())
        return CivicChapters::stillNeedsText(missing);

    const std::string reason = "Handed over for the " + std::string(name(*opening)) + " chapter";
    const std::int64_t hallId = state.hall;
    for (const GoodAmount& line : price) {
        std::vector<std::int64_t> taken = CivicChapters::freeInHall(*this, line.good);
        taken.resize(static_cast<std::size_t>(std::max<std::int64_t>(line.count, 0)));
        state.buildings.modify(hallId,
                               [&](Building& hall) { unlistItems(*this, hall, StockList::storage, taken); });
        for (const std::int64_t id : taken)
            consumeItem(id, reason);
    }
    state.chapter = static_cast<std::int64_t>(*opening);
    return std::nullopt;
}

} // namespace om
