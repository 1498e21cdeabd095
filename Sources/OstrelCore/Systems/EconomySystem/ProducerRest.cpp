// The marks of the goods whose makers rest, and the rest set and lifted after each dispatch.
#include "OstrelCore/Systems/EconomySystem/ProducerRest.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <string>
#include <string_view>

namespace om::ProducerRest {
namespace {

constexpr std::string_view restingText = "Resting — ";

struct Mark {
    Good good;
    std::int64_t above;
};

// The marks sit above every stock the realm saves up on purpose: a building's cost with the next
// chapter's share (20 planks, 15 stone, 12 bricks, 6 cloth and mead) and the AI's floors (10 planks and
// 15 stone beyond a cost, 20 grain before a new mill, a dozen kegs of beer). Timber and stone are marked
// higher still, as a realm builds in bursts. Food is marked high: the people eat from the stores, and a
// bakery rests only on a full larder.
constexpr std::array marks{
    Mark{Good::log, 48},     Mark{Good::plank, 64},   Mark{Good::stone, 64},  Mark{Good::grain, 24},
    Mark{Good::flour, 16},   Mark{Good::water, 16},   Mark{Good::bread, 48},  Mark{Good::fish, 48},
    Mark{Good::pig, 8},      Mark{Good::meat, 48},    Mark{Good::cheese, 48}, Mark{Good::coal, 16},
    Mark{Good::ironOre, 16}, Mark{Good::goldOre, 16}, Mark{Good::iron, 16},   Mark{Good::clay, 16},
    Mark{Good::bricks, 24},  Mark{Good::honey, 8},    Mark{Good::mead, 12},   Mark{Good::wool, 8},
    Mark{Good::cloth, 12},   Mark{Good::fruit, 24},   Mark{Good::cider, 12},  Mark{Good::milk, 8},
    Mark{Good::pottery, 12}, Mark{Good::beer, 16},
};

constexpr std::array<std::int64_t, enumCount<Good>> byGood = [] {
    std::array<std::int64_t, enumCount<Good>> table{};
    table.fill(-1);
    for (const Mark& m : marks)
        table[static_cast<std::size_t>(m.good)] = m.above;
    return table;
}();

} // namespace

std::optional<std::int64_t> mark(Good good) {
    const std::int64_t above = byGood[static_cast<std::size_t>(good)];
    if (above < 0) return std::nullopt;
    return above;
}

std::optional<Good> restsFor(const Building& building) {
    if (!building.isConstructed() || building.isWorkStopped() || building.workers.empty())
        return std::nullopt;
    const BuildingSpec& spec = building.spec();
    if (!spec.production.isProducer() || !spec.output || !spec.outputChoices.empty()) return std::nullopt;
    if (!mark(*spec.output)) return std::nullopt;
    return spec.output;
}

bool isResting(const Building& building) {
    return building.status.kind == BuildingStatus::Kind::idle &&
           building.status.detail.starts_with(restingText);
}

void update(Simulation& sim, const StockCounts::ByGood& stored, const Asked& asked) {
    // An AI realm's brain decides for itself when its workplaces rest (it stops a brewery with beer
    // stocked, puts tools by, pulls down spare wells), against stock floors of its own.
    if (sim.state.brain) return;
    std::string& text = sim.caches.text;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        Building& b = *sim.state.buildings.find(id);
        const std::optional<Good> good = restsFor(b);
        if (!good) continue;
        const auto k = static_cast<std::size_t>(*good);
        const bool rest = stored[k] > byGood[k] && !asked[k];
        if (rest == isResting(b)) continue;
        if (!rest) {
            // The worker's next step inside starts a cycle and says how it goes.
            b.status.set(BuildingStatus::Kind::working, "");
            continue;
        }
        Text::assign(text, restingText, "more than ", byGood[k], " ");
        AsciiText::appendLowerCase(text, plural(*good));
        Text::appendPiece(text, " in store, and nobody asks for more");
        b.status.set(BuildingStatus::Kind::idle, text);
    }
}

} // namespace om::ProducerRest
