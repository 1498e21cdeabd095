// The lobby model: seat normalisation, the seat operations of the new-game screen, the rules a
// setup makes, and the saved form of seats and setups.
#include "OstrelCore/NewGameSetup.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/PlayerName.hpp"

#include <algorithm>
#include <utility>

namespace om {

namespace {

// Seat 0 is human; every seat that differs from the seat held before at its index and is not
// closed moves off colours held by unchanged open seats and by earlier changed seats.
void normalise(std::vector<LobbySlot>& seats, const std::vector<LobbySlot>& before) {
    seats[0].kind = LobbySlot::Kind::human;

    std::vector<bool> changed(seats.size());
    for (std::size_t i = 0; i < seats.size(); ++i)
        changed[i] = i >= before.size() || seats[i] != before[i];

    std::set<RealmColour> taken;
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (!changed[i] && seats[i].kind != LobbySlot::Kind::closed) taken.insert(seats[i].colour);

    constexpr auto colours = allCases<RealmColour>();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (!changed[i] || seats[i].kind == LobbySlot::Kind::closed) continue;
        const std::size_t start = enumIndex(seats[i].colour);
        for (std::size_t step = 0; step < colours.size(); ++step) {
            const RealmColour colour = colours[(start + step) % colours.size()];
            if (!taken.contains(colour)) {
                seats[i].colour = colour;
                break;
            }
        }
        taken.insert(seats[i].colour);
    }
}

} // namespace

std::string_view rawValue(LobbySlot::Kind kind) {
    switch (kind) {
    case LobbySlot::Kind::human:
        return "Human";
    case LobbySlot::Kind::ai:
        return "AI";
    case LobbySlot::Kind::closed:
        return "Closed";
    }
    return {};
}

NewGameSetup::NewGameSetup() {
    constexpr auto colours = allCases<RealmColour>();
    slots_.reserve(maxSlots);
    for (std::size_t i = 0; i < maxSlots; ++i) {
        const auto kind = i == 0   ? LobbySlot::Kind::human
                          : i == 1 ? LobbySlot::Kind::ai
                                   : LobbySlot::Kind::closed;
        slots_.emplace_back(kind, colours[i]);
    }
}

void NewGameSetup::setSlots(std::vector<LobbySlot> slots) {
    if (slots.empty()) return;
    normalise(slots, slots_);
    slots_ = std::move(slots);
    if (tiles(mapSize) < tiles(minimumMapSize())) mapSize = minimumMapSize();
}

void NewGameSetup::setSlot(std::size_t index, const LobbySlot& slot) {
    if (index >= slots_.size()) return;
    std::vector<LobbySlot> seats = slots_;
    seats[index] = slot;
    setSlots(std::move(seats));
}

MapSize NewGameSetup::minimumMapSize() const {
    const auto open = std::count_if(slots_.begin(), slots_.end(), [](const LobbySlot& seat) {
        return seat.kind != LobbySlot::Kind::closed;
    });
    return MapSizes::minimum(static_cast<std::int64_t>(open));
}

std::vector<RivalDifficulty> NewGameSetup::opponents() const {
    std::vector<RivalDifficulty> levels;
    for (const LobbySlot& seat : slots_)
        if (seat.kind == LobbySlot::Kind::ai) levels.push_back(seat.difficulty);
    return levels;
}

void NewGameSetup::setOpponentCount(std::int64_t n) {
    std::vector<LobbySlot> seats = slots_;
    for (std::size_t i = 1; i < seats.size(); ++i) {
        if (seats[i].kind == LobbySlot::Kind::human) continue;
        if (n > 0) {
            seats[i].kind = LobbySlot::Kind::ai;
            --n;
        } else {
            seats[i].kind = LobbySlot::Kind::closed;
        }
    }
    setSlots(std::move(seats));
}

void NewGameSetup::reserveJoinSeat() {
    if (slots_.size() < 2) return;
    std::vector<LobbySlot> seats = slots_;
    seats[1].kind = LobbySlot::Kind::human;
    seats[0].team.reset();
    seats[1].team.reset();
    setSlots(std::move(seats));
}

void NewGameSetup::useLocalSeats() {
    std::vector<LobbySlot> seats = slots_;
    for (std::size_t i = 1; i < seats.size(); ++i)
        if (seats[i].kind == LobbySlot::Kind::human) seats[i].kind = LobbySlot::Kind::ai;
    setSlots(std::move(seats));
}

std::vector<LobbySlot::Kind> NewGameSetup::slotKinds(std::size_t slot, bool hosting) {
    if (slot == 0 || (slot == 1 && hosting)) return {LobbySlot::Kind::human};
    return {LobbySlot::Kind::ai, LobbySlot::Kind::closed};
}

std::set<RealmColour> NewGameSetup::coloursTaken(std::size_t except) const {
    std::set<RealmColour> colours;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (i != except && slots_[i].kind != LobbySlot::Kind::closed) colours.insert(slots_[i].colour);
    return colours;
}

GameRules NewGameSetup::rules(std::uint64_t seed) const {
    std::vector<FactionSlot> seats;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const LobbySlot& seat = slots_[i];
        if (seat.kind == LobbySlot::Kind::closed) continue;
        FactionSlot faction;
        faction.kind = seat.kind == LobbySlot::Kind::ai ? FactionKind::ai : FactionKind::human;
        if (seat.kind == LobbySlot::Kind::ai) faction.difficulty = seat.difficulty;
        faction.name = PlayerName::clean(i == 0 ? playerName : seat.name, PlayerName::maxLength);
        faction.colour = seat.colour;
        faction.team = seat.team;
        seats.push_back(std::move(faction));
    }
    GameRules rules(seed, mapSize, std::move(seats));
    rules.tradeEnabled = tradeEnabled;
    rules.diplomacyEnabled = diplomacyEnabled;
    return rules;
}

std::optional<std::string> NewGameSetup::validationMessage() const {
    try {
        rules(0).validate();
    } catch (const GameRules::Invalid& error) {
        return error.description();
    }
    return std::nullopt;
}

const std::vector<GoodAmount>& NewGameSetup::startingTools() {
    static const std::vector<GoodAmount> tools{
        {Good::axe, 4},    {Good::saw, 2},    {Good::pickaxe, 5}, {Good::hammer, 5},
        {Good::scythe, 3}, {Good::shears, 2}, {Good::cleaver, 2}, {Good::tools, 6},
    };
    return tools;
}

namespace json {

Value Codec<LobbySlot::Kind>::write(LobbySlot::Kind kind) {
    const std::string_view raw = rawValue(kind);
    return Value(boost::json::string_view(raw.data(), raw.size()));
}

LobbySlot::Kind Codec<LobbySlot::Kind>::read(const Value& v) {
    const std::string raw = Codec<std::string>::read(v);
    for (const LobbySlot::Kind kind : allCases<LobbySlot::Kind>())
        if (rawValue(kind) == raw) return kind;
    throw DecodeError("Cannot initialize from invalid raw value \"" + raw + "\".");
}

Value Codec<NewGameSetup>::write(const NewGameSetup& setup) {
    ObjectWriter writer(5);
    writer.field("mapSize", setup.mapSize)
        .field("slots", setup.slots_)
        .field("tradeEnabled", setup.tradeEnabled)
        .field("diplomacyEnabled", setup.diplomacyEnabled)
        .field("playerName", setup.playerName);
    return writer.take();
}

NewGameSetup Codec<NewGameSetup>::read(const Value& v) {
    const ObjectReader reader(v);
    NewGameSetup setup;
    setup.mapSize = reader.required<MapSize>("mapSize");
    // The seat count is checked before any seat is read.
    if (const Value* seats = reader.object().if_contains("slots"); seats && seats->is_array()) {
        const std::size_t count = seats->get_array().size();
        if (count < 1 || count > NewGameSetup::maxSlots)
            throw DecodeError("A lobby needs 1 to " + std::to_string(NewGameSetup::maxSlots) +
                              " seats, not " + std::to_string(count) + ".")
                .inside("slots");
    }
    setup.slots_ = reader.required<std::vector<LobbySlot>>("slots");
    setup.tradeEnabled = reader.required<bool>("tradeEnabled");
    setup.diplomacyEnabled = reader.required<bool>("diplomacyEnabled");
    setup.playerName = reader.required<std::string>("playerName");
    return setup;
}

} // namespace json
} // namespace om
