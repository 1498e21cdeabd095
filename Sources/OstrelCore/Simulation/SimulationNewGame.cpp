// Making a new match: one valley, one founded realm per seat, the rivals linked to the world realm.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

namespace om {

std::unique_ptr<Simulation> Simulation::newGame(const GameRules& rules, bool ledger) {
    rules.validate();
    const std::int64_t side = tiles(rules.mapSize);
    const WorldGenerator generator{
        rules.seed, side, side, WorldLayout::forFactions(static_cast<std::int64_t>(rules.factions.size()))};
    const WorldGenerator::Result generated = generator.generate();
    const std::int64_t h = *rules.humanSlot();
    const auto startOf = [&](std::int64_t slot) { return generated.starts[static_cast<std::size_t>(slot)]; };

    // Every realm gets its own ledger, in place before its founding goods are made.
    const auto newLedger = [&]() { return ledger ? std::optional<ItemLedger>(ItemLedger{}) : std::nullopt; };
    auto world = std::make_unique<Simulation>(generated, rules.seed, startOf(h), std::nullopt, newLedger());

    const std::vector<std::int64_t> aiSlots = rules.aiSlots();
    std::vector<std::int64_t> rivalSlots;
    std::vector<std::unique_ptr<Simulation>> rivals;
    for (const std::int64_t slot : rules.otherSlots()) {
        const auto ai = std::find(aiSlots.begin(), aiSlots.end(), slot);
        const std::uint64_t rngSeed =
            ai != aiSlots.end()
                ? static_cast<std::uint64_t>(ai - aiSlots.begin()) + (rules.seed ^ 0x51DEC0DEULL)
                : static_cast<std::uint64_t>(slot) + (rules.seed ^ 0x5EA70001ULL);
        rivals.push_back(
            std::make_unique<Simulation>(generated, rules.seed, startOf(slot), rngSeed, newLedger()));
        rivalSlots.push_back(slot);
    }

    if (rules.tradeEnabled) {
        world->state.trade = TradeState{};
        for (const auto& rival : rivals)
            rival->state.trade = TradeState{};
    }
    if (rules.diplomacyEnabled) world->state.diplomacy = DiplomacyState{};
    const FactionSlot& human = rules.factions[static_cast<std::size_t>(h)];
    world->state.playerName = human.name;

    // A solo world is founded too: it gets its realm record and a hub without spokes.
    std::vector<Frontier::Founding> entries;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const std::int64_t slot = rivalSlots[i];
        const FactionSlot& faction = rules.factions[static_cast<std::size_t>(slot)];
        entries.push_back({std::move(rivals[i]),
                           faction.kind == FactionKind::ai ? faction.difficulty : std::nullopt, faction.name,
                           rules.isHumanOpponent(slot), faction.team, faction.colour});
    }
    Frontier::found(*world, human.team, human.colour, std::move(entries));
    return world;
}

std::unique_ptr<Simulation> Simulation::newGame(std::uint64_t seed, MapSize size,
                                                std::optional<RivalDifficulty> rival, bool ledger) {
    std::vector<FactionSlot> factions{FactionSlot::human()};
    if (rival) factions.push_back(FactionSlot::ai(*rival));
    return newGame(GameRules(seed, size, std::move(factions)), ledger);
}

} // namespace om
