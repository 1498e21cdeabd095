// Validation of the match rules, the seat queries and the rule presets.
#include "OstrelCore/GameRules.hpp"

#include "OstrelCore/PlayerName.hpp"

#include <cstddef>

namespace om {

namespace {

std::string describe(GameRules::Invalid::Kind kind, std::int64_t n, MapSize size, MapSize minimum) {
    using Kind = GameRules::Invalid::Kind;
    const std::string number = std::to_string(n);
    // Only the per-realm refusals name a slot, and their n is a seat index, far from the 64-bit limit.
    const auto slot = [n] { return std::to_string(n + 1); };
    switch (kind) {
    case Kind::factionCount:
        return "A game needs 1 to " + std::to_string(GameRules::maxFactions) + " realms, not " + number + ".";
    case Kind::humans:
        return "A game needs one or two player realms, not " + number + ".";
    case Kind::aiWithoutDifficulty:
        return "AI realm " + slot() + " has no difficulty.";
    case Kind::mapTooSmall:
        return "A " + std::string(name(size)) + " map is too small for that many realms (at least " +
               std::string(name(minimum)) + ").";
    case Kind::badName:
        return "Realm " + slot() + " has a name that is blank, too long or holds hidden characters.";
    case Kind::badTeam:
        return "Realm " + slot() + " needs team 1 to 4, or no team.";
    case Kind::sameColour:
        return "Realm " + slot() + " shares its colour with another realm.";
    case Kind::localHumans:
        return "A local game needs exactly one human player. Use Host or Join to play together.";
    case Kind::oneTeam:
        return "Every realm is on one team. Put at least one AI realm on another team, or on none.";
    }
    return {};
}

std::int64_t humanCount(const std::vector<FactionSlot>& factions) {
    std::int64_t humans = 0;
    for (const FactionSlot& seat : factions)
        if (seat.kind == FactionKind::human) ++humans;
    return humans;
}

} // namespace

GameRules::Invalid::Invalid(Kind kind, std::int64_t number, MapSize size, MapSize minimum)
    : kind_(kind), number_(number), size_(size), minimum_(minimum),
      description_(describe(kind, number, size, minimum)) {}

void GameRules::validate() const {
    const auto count = static_cast<std::int64_t>(factions.size());
    if (count < 1 || count > maxFactions) throw Invalid::factionCount(count);

    const std::int64_t humans = humanCount(factions);
    if (humans < 1 || humans > 2) throw Invalid::humans(humans);

    for (std::int64_t slot = 0; slot < count; ++slot) {
        const FactionSlot& seat = factions[static_cast<std::size_t>(slot)];
        if (seat.kind == FactionKind::ai && !seat.difficulty) throw Invalid::aiWithoutDifficulty(slot);
    }
    for (std::int64_t slot = 0; slot < count; ++slot) {
        const FactionSlot& seat = factions[static_cast<std::size_t>(slot)];
        if (seat.name && PlayerName::clean(*seat.name, PlayerName::maxLength) != seat.name)
            throw Invalid::badName(slot);
    }
    for (std::int64_t slot = 0; slot < count; ++slot) {
        const FactionSlot& seat = factions[static_cast<std::size_t>(slot)];
        if (seat.team && (*seat.team < 1 || *seat.team > 4)) throw Invalid::badTeam(slot);
    }
    for (std::size_t slot = 0; slot < factions.size(); ++slot) {
        if (!factions[slot].colour) continue;
        for (std::size_t earlier = 0; earlier < slot; ++earlier)
            if (factions[earlier].colour == factions[slot].colour)
                throw Invalid::sameColour(static_cast<std::int64_t>(slot));
    }

    const FactionSlot& firstHuman = factions[static_cast<std::size_t>(*humanSlot())];
    if (firstHuman.team && !aiSlots().empty()) {
        bool oneTeam = true;
        for (const FactionSlot& seat : factions)
            oneTeam = oneTeam && seat.team == firstHuman.team;
        if (oneTeam) throw Invalid::oneTeam();
    }

    if (count >= 3) {
        const MapSize minimum = MapSizes::minimum(count);
        if (tiles(mapSize) < tiles(minimum)) throw Invalid::mapTooSmall(mapSize, minimum);
    }
}

void GameRules::validateLocal() const {
    validate();
    if (humanCount(factions) != 1) throw Invalid::localHumans();
}

std::optional<std::int64_t> GameRules::humanSlot() const {
    for (std::size_t slot = 0; slot < factions.size(); ++slot)
        if (factions[slot].kind == FactionKind::human) return static_cast<std::int64_t>(slot);
    return std::nullopt;
}

std::vector<std::int64_t> GameRules::aiSlots() const {
    std::vector<std::int64_t> slots;
    for (std::size_t slot = 0; slot < factions.size(); ++slot)
        if (factions[slot].kind == FactionKind::ai) slots.push_back(static_cast<std::int64_t>(slot));
    return slots;
}

std::vector<std::int64_t> GameRules::otherSlots() const {
    const std::optional<std::int64_t> human = humanSlot();
    std::vector<std::int64_t> slots;
    for (std::int64_t slot = 0; slot < static_cast<std::int64_t>(factions.size()); ++slot)
        if (slot != human) slots.push_back(slot);
    return slots;
}

bool GameRules::isHumanOpponent(std::int64_t slot) const {
    if (slot < 0 || slot >= static_cast<std::int64_t>(factions.size())) return false;
    const FactionSlot& seat = factions[static_cast<std::size_t>(slot)];
    const std::optional<std::int64_t> human = humanSlot();
    if (seat.kind != FactionKind::human || !human || slot == *human) return false;
    return seat.team != factions[static_cast<std::size_t>(*human)].team;
}

GameRules GameRules::classic1v1(std::uint64_t seed, RivalDifficulty difficulty) {
    return GameRules(seed, MapSize::large, {FactionSlot::human(), FactionSlot::ai(difficulty)});
}

GameRules GameRules::solo(std::uint64_t seed, MapSize size) {
    return GameRules(seed, size, {FactionSlot::human()});
}

GameRules GameRules::skirmish(std::uint64_t seed, const std::vector<RivalDifficulty>& opponents,
                              std::optional<MapSize> size) {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (const RivalDifficulty difficulty : opponents)
        seats.push_back(FactionSlot::ai(difficulty));
    const MapSize map = size.value_or(opponents.size() >= 4 ? MapSize::huge : MapSize::large);
    return GameRules(seed, map, std::move(seats));
}

} // namespace om
