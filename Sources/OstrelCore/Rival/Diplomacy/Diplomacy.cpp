// Diplomacy: the relations that run out.
#include "OstrelCore/Rival/Diplomacy/Diplomacy.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <charconv>
#include <vector>

namespace om::Diplomacy {

std::optional<std::pair<std::int64_t, std::int64_t>> seatsOfKey(std::string_view key) {
    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('-', start);
        if (end == std::string_view::npos) end = key.size();
        const std::string_view piece = key.substr(start, end - start);
        if (!piece.empty()) {
            std::int64_t value = 0;
            const auto [at, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (error != std::errc() || at != piece.data() + piece.size()) return std::nullopt;
            numbers.push_back(value);
            if (numbers.size() > 2) return std::nullopt;
        }
        start = end + 1;
    }
    if (numbers.size() != 2) return std::nullopt;
    return std::pair{numbers[0], numbers[1]};
}

void update(Simulation& sim) {
    if (!sim.state.diplomacy) return;
    const std::int64_t now = sim.state.tick;
    for (auto& [key, relation] : sim.state.diplomacy->relations) {
        if (!relation.expiresTick || *relation.expiresTick > now) continue;
        const auto seats = seatsOfKey(key);
        if (!seats) continue;
        const bool wasTreaty = relation.status == DiploStatus::treaty;
        relation = DiploRelation{DiploStatus::peace, now, std::nullopt};
        sim.noteRelation(seats->first, seats->second,
                         wasTreaty ? "The treaty with %@ has run its course — the realms remain at peace"
                                   : "The war with %@ has ended — the realms are at peace",
                         false);
    }
}

} // namespace om::Diplomacy
